// Propeller: pushes along its own x axis while on (slot 1 "force", N at scale 1, times the
// activation value) and spins its blades up. Hidden slot 2 is the spin, 0 to 5: it rises by 0.1 a
// step while on and falls by 0.03 while off, turns the blades and drives the wash of their area
// effectors. The blades' triggers are live only while on: they cut what they touch (every step),
// spraying chips of soft materials. On the no-collision layer the blades neither push nor cut.
#pragma once

#include <vector>

#include "devices/mechanic.h"
#include "platform/audio/audio_clip.h"

namespace kb {

class AreaEffector;
class AudioSource;
class Body;
class Collider;
class ParticleSystem;

class Propeller : public Mechanic {
 public:
  static constexpr int kForceSlot = 1;
  static constexpr int kSpinSlot = 2;
  static constexpr float kMaxSpin = 5;
  static constexpr float kSpinUp = 0.1f;       // per step while on
  static constexpr float kSpinDown = 0.03f;    // per step while off
  static constexpr float kWashPerSpin = 1000;  // N of the blades' effectors per unit of spin
  static constexpr float kCutDamage = 100;     // per step of contact
  static constexpr int kNoCollisionLayer = 31;

  Ref<AudioSource> audioSource;          // the motor's hum
  Ref<AudioSource> cutAudioSource;       // grinding while a blade bites
  Ref<AudioSource> cutShortAudioSource;  // one chop as a blade lets go
  std::vector<AudioClip> cutSounds;
  Ref<Body> rigbody;
  Ref<SceneObject> bladeContainer;  // spun about its x axis, which draws as the blades' blur
  Ref<SceneObject> indicator;
  Ref<Collider> upBlade, downBlade;  // triggers
  Ref<AreaEffector> upBladeEffector, downBladeEffector;
  Ref<ParticleSystem> upParticleSystem, downParticleSystem;

  // Whether a collider of this physics material throws chips when cut: wood, hide, earth, snow...
  static bool Chips(const Collider& collider);

  void AddInputData() override;
  void GetOutputData() override;
  void OnFrame() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;

 private:
  float Spin() const;
  void SetSpin(float spin);
  void SetBlades(bool on);
  bool OnNoCollisionLayer() const;
  // The chips' system of the side of the propeller that `p` lies on.
  ParticleSystem* SideOf(Vec2 p) const;

  float bladeAngle_ = 0;  // degrees about x, 0 to 90
};

}  // namespace kb
