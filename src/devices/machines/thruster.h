// Thruster: a rocket motor that pushes along its own up while on, with a hot exhaust that scorches
// what stands in it and warms the thruster itself.
//
// Slot 1 "force" is the thrust in N at scale 1; it grows with the machine's area (|sx x sy|) and
// with the activation value, so a link carrying 0.5 gives half thrust.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class AreaEffector;
class AudioSource;
class Body;
class Collider;
class ParticleSystem;
class Properties;

class Thruster : public Mechanic {
 public:
  static constexpr int kForceSlot = 1;
  static constexpr float kExhaustShare = 1.f / 15;  // the exhaust's push on others, of the thrust
  static constexpr float kSelfHeating = 0.1f;       // degrees per step while on
  static constexpr float kHumanBurn = 0.3f;         // burn damage per step in the exhaust
  static constexpr float kObjectBurn = 0.005f;      // fire's scale per step in the exhaust
  static constexpr float kExhaustHeat = 0.3f;       // degrees per step in the exhaust

  Ref<ParticleSystem> thrustEffect;
  Ref<AudioSource> audioSource;
  Ref<Body> rigbody;
  Ref<Collider> forceCollider;  // the exhaust's trigger, enabled only while on
  Ref<AreaEffector> effector;   // on the exhaust; blows along the thruster's down
  Ref<Properties> localProperties;

  void OnCreate() override;
  void AddInputData() override;
  void GetOutputData() override;
  void OnFrame() override;
  void OnTriggerStay(Collider& other) override;

 private:
  void Fire();
  void Idle();
};

}  // namespace kb
