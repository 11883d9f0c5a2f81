/*
 * Steers a fin by torque: OnPhysicsStep reads the body's state, Torque computes from its arguments
 * alone, and the result is scaled and applied.
 */
#include "devices/props/fly_control.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"

namespace kb {

float FlyControl::Torque(float mass, float rotation, bool mirrored, float spin, Vec2 velocity) {
  const float heading = std::atan2(velocity.y, velocity.x) * kRadToDeg;
  const float facing = mirrored ? rotation - 180 : rotation;
  const float delta = WrapAngle(heading - facing);
  const float speedSquared = glm::dot(velocity, velocity);
  // Grip is 0 at rest, so the meaningless heading of a zero velocity turns nothing; the spin
  // damping fades with it.
  const float grip = Clamp01(std::sqrt(speedSquared) / kFullFromSpeed);
  // Mass 2, speed 10, delta 30 and spin 50 give 0.5 x 2 x 1 x (100 / 600 x 30 - 1) = 4.
  const float torque =
      0.5f * mass * grip * (speedSquared / kSpeedSquaredDivisor * delta - spin / kSpinDivisor);
  return std::clamp(torque, -kMaxTorque, kMaxTorque);
}

void FlyControl::OnStart() {
  rigBody = Get<Body>();
}

void FlyControl::OnPhysicsStep() {
  if (!rigBody) return;
  const SceneObject& fin = Object();
  const float torque = Torque(rigBody->Mass(), rigBody->Pose().angle, fin.LocalScale().x < 0,
                              rigBody->AngularVelocity(), rigBody->Velocity());
  rigBody->AddTorque(torque * forceMultiplier);
}

}  // namespace kb
