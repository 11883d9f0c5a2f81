// CircularSaw: a powered saw. While its activation input is above 0 its blade turns 25 degrees a
// physics step and cuts what stays in its trigger: a human takes 70 at most once every
// kHumanHitSteps physics steps, a breakable 100 every step; hard materials throw sparks and flesh
// throws juice of its own colour. "Active" switches it on and off (the device base's toggle).
//
// Its physics step replaces the device base's: links from a saw carry nothing.
#pragma once

#include <vector>

#include "devices/mechanic.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;
class Collider;
class ParticleSystem;

class CircularSaw : public Mechanic {
 public:
  static constexpr float kSpeed = 25;       // degrees per physics step while on
  static constexpr float kSpinDown = 0.1f;  // speed lost per physics step while off
  static constexpr float kHumanDamage = 70;
  static constexpr float kBreakableDamage = 100;
  static constexpr int kHumanHitSteps = 5;   // physics steps between two hits on a human
  static constexpr int kIsolatedLayer = 31;  // no collisions: the saw does nothing

  // ---- data, in declaration order ("template": the template sets it) ----
  std::vector<AudioClip> cutSounds;  // template: the short cut when something comes off
  Ref<ParticleSystem> sawParticles;  // template: the sparks
  Template juiceParticles;           // template
  Ref<ParticleSystem> localJuiceParticles;
  Ref<AudioSource> cutSource, cutShortSource, loopSource;  // template
  Ref<Collider> bladeCollider;                             // template: the turning blade's collider
  Ref<SceneObject> blade;                                  // template: the turning blade
  float speed = 0;                                         // degrees per physics step
  // Human-hit cool-down: 1 after a hit, lowered by 1 / kHumanHitSteps each step; a float
  // remainder of the subtraction counts as run out, so the cool-down is exactly kHumanHitSteps.
  float hitTicker = 0;

  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;

 private:
  bool Cutting() const;
  void Sparks(Vec2 at);
  void Juice(Collider& other, Vec2 at);
};

}  // namespace kb
