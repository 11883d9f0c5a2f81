/*
 * Computes a wing's lift from its motion and applies it each physics step, looking for a body
 * again while it has none.
 */
#include "devices/props/aerodynamic.h"

#include <algorithm>
#include <cmath>

#include "core/rigid_body_data.h"
#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"

namespace kb {

float Aerodynamic::Lift(Vec2 velocity, Vec2 right) {
  const float speedSquared = glm::dot(velocity, velocity);
  // Speed 2 straight along `right` gives 2 x 4 = 8; speed 3 gives 27, cut to 20. Because of abs,
  // flying backwards lifts too.
  return std::clamp(std::abs(glm::dot(velocity, right) * speedSquared), 0.f, kMaxLift);
}

void Aerodynamic::OnStart() {
  rigBody = Get<Body>();
}

void Aerodynamic::OnPhysicsStep() {
  if (!rigBody) {
    if (!rigidBodyData) rigidBodyData = Get<RigidBodyData>();
    // Tried only once no RigidBodyData is found; lift resumes on the step after the body turns up.
    if (!rigidBodyData) rigBody = Get<Body>();
    return;
  }
  const SceneObject& wing = Object();
  const Vec2 right(wing.TransformDirection(Vec3(1, 0, 0)));
  const Vec2 up(wing.TransformDirection(Vec3(0, 1, 0)));
  const Vec3 scale = wing.LocalScale();
  const float lift = Lift(rigBody->Velocity(), right);
  rigBody->AddForce(up * lift * muliplier * std::abs(scale.x * scale.y));
}

}  // namespace kb
