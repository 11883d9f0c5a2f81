// FlyControl: the steering of a fin. Each physics step a torque turns the body's facing (+x, or -x
// when mirrored) into its direction of flight, harder the faster it flies, damped by its spin.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class Body;

class FlyControl : public Component {
 public:
  static constexpr float kMaxTorque = 100;  // N m, before forceMultiplier
  static constexpr float kSpeedSquaredDivisor = 600;
  static constexpr float kSpinDivisor = 50;      // degrees per second of spin that cancel 1 degree
  static constexpr float kFullFromSpeed = 0.5f;  // world units per second at which it steers fully

  float forceMultiplier = 1;
  Ref<Body> rigBody;  // its own body, taken before the first frame

  // The steering torque, before forceMultiplier, for a body of `mass` kg turned `rotation` degrees,
  // spinning at `spin` degrees per second and moving at `velocity`.
  static float Torque(float mass, float rotation, bool mirrored, float spin, Vec2 velocity);

  void OnStart() override;
  void OnPhysicsStep() override;
};

}  // namespace kb
