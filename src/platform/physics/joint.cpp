/*
 * Registers joints with the physics world and reads their reactions; OnEnable creates only the
 * state, and the solver joint comes with the next sync, so until then the readings are zero.
 */
#include "platform/physics/joint.h"

#include "platform/physics/physics_detail.h"
#include "platform/scene/world.h"

namespace kb {

void Joint::OnEnable() {
  Physics::Get().GetImpl().AddJoint(*this);
}

void Joint::OnDisable() {
  Physics::Get().GetImpl().RemoveJoint(*this);
}

Body* Joint::OwnBody() const {
  return Object().Get<Body>();
}

bool Joint::IsMade() const {
  return state_.value && state_.value->joint;
}

Vec2 Joint::ReactionForce() const {
  if (!IsMade()) return Vec2(0);
  // The solver stores impulses; the inverse step turns them into newtons.
  return physics_detail::FromB2(state_.value->joint->GetReactionForce(1 / Time::kPhysicsStep));
}

float Joint::ReactionTorque() const {
  if (!IsMade()) return 0;
  return state_.value->joint->GetReactionTorque(1 / Time::kPhysicsStep);
}

}  // namespace kb
