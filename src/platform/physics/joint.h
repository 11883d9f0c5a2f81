// Joints: constraints between the body on the joint's own object and a connected body (or the world).
//
// A joint is configured field by field after Add and made before the next physics step. Unset values
// come from the pose at that moment: with autoConfigureConnectedAnchor the connected anchor is the
// own anchor's current world point, and lengths and weld or hinge reference angles are the current
// ones. Anchors are in the two objects' local spaces (scale included), so scaling or mirroring a body
// keeps them on the same material points. A joint whose body dies goes inert; a self-joint is refused.
//
// Breaking: after each step a joint whose reaction exceeds breakForce (N) or breakTorque (N m) raises
// OnJointBreak(joint) on the components of its object (after triggers and contacts), then is destroyed.
#pragma once

#include <limits>

#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/solver_state.h"
#include "platform/scene/component.h"

namespace kb {

class Body;

namespace physics_detail {
struct JointBuild;
}

class Joint : public Component {
 public:
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

  Ref<Body> connectedBody;  // empty: the joint holds to the world
  Vec2 anchor{0};           // own object's local space
  Vec2 connectedAnchor{0};  // connected object's local space (world space without a body)
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;  // whether the two bodies still collide with each other
  float breakForce = kUnbreakable;
  float breakTorque = kUnbreakable;

  // The body the joint belongs to (its object's), or nullptr.
  Body* OwnBody() const;
  // Whether the solver joint exists now (false before the first step and once inert or broken).
  bool IsMade() const;
  // Reaction on the connected body over the last step: N and N m.
  Vec2 ReactionForce() const;
  float ReactionTorque() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend struct Physics::Impl;
  // Resolves unset values from the current pose, the first time only.
  virtual void Configure(physics_detail::JointBuild&) {}
  // Makes the solver joint from the build's bodies and frames.
  virtual void Make(physics_detail::JointBuild& build) = 0;
  // Pushes fields that may change every step (motors, limits, targets) into the made joint.
  virtual void Update(physics_detail::JointBuild&) {}
  // Whether a changed field requires making the joint again.
  virtual bool NeedsRemake() const { return false; }

  ResetOnCopy<physics_detail::StatePtr<physics_detail::JointState>> state_;
};

}  // namespace kb
