// Rocket: the launched rocket flies straight along its heading at a constant speed, its fins
// spinning, until its explosive ends it; far outside the map it is removed.
// RocketLauncher: plays the launch effect at every throw of its object's ItemThrower.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Body;
class ParticleSystem;

class Rocket : public Component {
 public:
  static constexpr float kSpeed = 25;                  // world units per second
  static constexpr float kRadiansPerDegree = 0.0175f;  // the flight's own factor, close to pi/180
  static constexpr float kWingSpinPerStep = 5;         // degrees about x per physics step
  static constexpr float kWingSpinPeriod = 90;         // the fins look the same every quarter turn

  Ref<SceneObject> wings;  // optional: spins about its x axis
  Ref<Body> rigbody;       // found on first use

  void OnPhysicsStep() override;
};

class RocketLauncher : public Component {
 public:
  Ref<ParticleSystem> partSystem;  // the launch blast at the tube's end

  void OnStart() override;
  void Shoot();
};

}  // namespace kb
