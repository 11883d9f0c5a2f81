/*
 * Steers an arrow along its flight and fixes it to what its point is driven into. While `stuck` is
 * false, the physics step turns the body to follow its velocity and contacts are tested for
 * sticking. Stick sets the flag and adds the joint kept in `hold`; the breaking of that joint
 * clears the flag, so the cycle can start again.
 */
#include "devices/launchers/arrow.h"

#include <cmath>

#include "core/global_setting.h"
#include "core/material_code.h"
#include "devices/projectile_bounds.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {

namespace {
constexpr float kHitVolume = 0.7f;
}  // namespace

void Arrow::OnStart() {
  if (!rigbody) rigbody = Object().Get<Body>();
}

void Arrow::OnPhysicsStep() {
  SceneObject& self = Object();
  if (FarOutsideMap(Vec2(self.Position()))) {
    World::Get().Destroy(self.Self());
    return;
  }
  Body* body = rigbody.Get();
  if (stuck || !body) return;
  Vec2 v = body->Velocity();
  // Below this speed the arrow keeps whatever rotation physics gives it.
  if (glm::length(v) < kSteerSpeed) return;
  // The point leads: a mirrored arrow's point is along its -x.
  float heading = glm::degrees(std::atan2(v.y, v.x)) + (self.IsMirrored() ? 180 : 0);
  // A mirrored arrow flying along -x has heading 180 + 180 = 360, the same as angle 0, where its
  // point already faces -x.
  body->MoveRotation(heading);
}

bool Arrow::AtPoint(Vec2 worldPoint) const {
  Vec3 local = Object().InverseTransformPoint(Vec3(worldPoint, 0));
  // With length 0.86 the point begins at 0.86 * (0.5 - 0.3) = 0.172, and the tip is at 0.43. There
  // is no mirrored case here: local space is expected to put the point at +x either way.
  return local.x > length * (0.5f - kPointShare);
}

void Arrow::OnContactBegin(const Contact& contact) {
  if (stuck) return;
  const Collider* other = contact.otherCollider.Get();
  if (!other || other->isTrigger || !MaterialInFilter(*other, kStickFilter)) return;
  // Only speed along the shaft counts: 12 units per second at 60 degrees to it gives 6, under the
  // 9 needed, so the arrow glances off.
  Vec2 shaft = Vec2(Object().TransformDirection(Vec3(Object().IsMirrored() ? -1 : 1, 0, 0)));
  // Driven in point first: the arrow moves along its shaft, towards what it struck.
  if (glm::dot(contact.relativeVelocity, shaft) < kStickSpeed || !AtPoint(contact.point)) return;
  Stick(contact);
}

void Arrow::Stick(const Contact& contact) {
  stuck = true;
  FixedJoint& joint = Object().Add<FixedJoint>();
  joint.connectedBody = contact.otherBody;  // none: the ground holds it
  joint.breakForce = kHoldForce;
  hold = joint;
  if (Body* body = rigbody.Get()) body->SetVelocity(Vec2(0));
  // Only limbs take damage, and they take it at each sticking, so an arrow pulled out can wound
  // again.
  if (const Collider* other = contact.otherCollider.Get())
    if (HumanController* limb = other->Object().Get<HumanController>())
      limb->Hit(Vec3(contact.point, 0), damage, RotationZ(Object().Angle()));
  if (hitSound) GlobalSetting::PlaySound(hitSound, kHitVolume, {}, contact.point);
}

void Arrow::OnJointBreak(Joint& joint) {
  // Another joint breaking on the arrow must not release it, hence the comparison with `hold`.
  if (&joint == hold.Get()) stuck = false;  // pulled out: it can fly and stick again
}

}  // namespace kb
