/*
 * Carries one joint through the life of its visual. At the start a stored far anchor is put back
 * on the joint; while a distance or spring joint lives, each frame stores its anchor and length
 * again for the next such start. Stored anchors are in the frame of the joint's own object, but a
 * joint takes them in its connected body's frame, so two helpers that undo each other convert
 * through world space. The frame code destroys just the visual, and OnDestroy then clears the
 * record and the joint.
 */
#include "interaction/joints/constraint_remover.h"

#include "core/global_setting.h"
#include "core/properties.h"
#include "interaction/joints/constraint_line_renderer.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

// Null means the joint has no connected body, and its connected anchor is then in world
// coordinates.
SceneObject* BodyObject(const Joint& joint) {
  return joint.connectedBody ? &joint.connectedBody->Object() : nullptr;
}

// A point in the frame of the joint's own object, carried into the frame of its connected body.
Vec2 IntoConnectedFrame(const Joint& joint, Vec3 local) {
  // With unrotated, unscaled objects at (2, 0) and (5, 0), local (1, 0) is world (3, 0) and comes
  // back as (-2, 0).
  const Vec3 world = joint.Object().TransformPoint(local);
  SceneObject* far = BodyObject(joint);
  return Vec2(far ? far->InverseTransformPoint(world) : world);
}

// The joint's connected anchor carried into the frame of its own object.
Vec3 ConnectedAnchorLocal(const Joint& joint) {
  SceneObject* far = BodyObject(joint);
  const Vec3 world =
      far ? far->TransformPoint(Vec3(joint.connectedAnchor, 0)) : Vec3(joint.connectedAnchor, 0);
  return joint.Object().InverseTransformPoint(world);
}

}  // namespace

void ConstraintRemover::OnStart() {
  // Zero counts as nothing stored, so the joint keeps the anchor its maker gave it.
  if (constraintLocalPos != Vec3(0)) ApplyLocalPos();
  Joint* const order[] = {distanceJoint.Get(), fixedJoint.Get(), springJoint.Get(), hingeJoint.Get()};
  for (Joint* joint : order) {
    if (!joint) continue;
    visualJoint = Ref<Joint>(*joint);
    connectedBody = BodyObject(*joint) ? BodyObject(*joint)->Self() : Ref<SceneObject>();
    // A hinge keeps the flag its maker chose, since a pin to the world sets it to true.
    if (joint != hingeJoint.Get()) joint->enableCollision = false;
  }
}

void ConstraintRemover::ApplyLocalPos() {
  if (DistanceJoint* joint = distanceJoint.Get()) {
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = IntoConnectedFrame(*joint, constraintLocalPos);
    if (auto* rope = Get<RopeRender>()) {
      rope->localPos3 = joint->connectedAnchor;
      // OnFrame writes the renderer's startDist into the joint, so without this the stored length
      // would be lost.
      rope->startDist = dist;
    }
    if (auto* rod = Get<FixedRopeRender>()) rod->localPos3 = joint->connectedAnchor;
  }
  if (FixedJoint* joint = fixedJoint.Get()) {
    auto* line = Get<FixedRopeRender>();
    // A weld's line end is moved here just for welds to the world body; the weld's own anchors are
    // left alone.
    if (line && BodyObject(*joint) == GlobalSetting::defaultConstraintBody.Get())
      line->localPos3 = IntoConnectedFrame(*joint, constraintLocalPos);
    joint->enableCollision = false;
  }
  if (SpringJoint* joint = springJoint.Get()) {
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = IntoConnectedFrame(*joint, constraintLocalPos);
    if (auto* spring = Get<FixedSpringRender>()) {
      spring->localPos3 = joint->connectedAnchor;
      spring->startDist = dist;
    }
    joint->enableCollision = false;
  }
}

bool ConstraintRemover::KeepsNothing(Joint* joint) {
  // A joint that broke is gone; one whose far body died has no connected body.
  if (joint && joint->connectedBody) return false;
  World::Get().Destroy(ObjectRef());
  return true;
}

// `length` may be null when `joint` is, because KeepsNothing returns before it is read.
bool ConstraintRemover::KeepLength(Joint* joint, float* length, float wanted, bool hasWanted) {
  if (KeepsNothing(joint)) return false;
  constraintLocalPos = ConnectedAnchorLocal(*joint);
  // Read before the new length is written: with the joint at 3 and 2 wanted, `dist` is 3 now and 2
  // in the next frame.
  dist = *length;
  joint->enableCollision = true;
  if (hasWanted) *length = wanted;
  return true;
}

void ConstraintRemover::OnFrame() {
  switch (index) {
    case kDistance: {
      DistanceJoint* joint = distanceJoint.Get();
      const auto* rope = Get<RopeRender>();
      const auto* rod = Get<FixedRopeRender>();
      // Without a renderer the 0 is ignored, as hasWanted is then false and the joint keeps its
      // length.
      const float wanted = rope ? rope->startDist : rod ? rod->startDist : 0;
      KeepLength(joint, joint ? &joint->distance : nullptr, wanted, rope || rod);
      break;
    }
    case kFixed:
      KeepsNothing(fixedJoint.Get());
      break;
    case kSpring: {
      SpringJoint* joint = springJoint.Get();
      const auto* spring = Get<FixedSpringRender>();
      KeepLength(joint, joint ? &joint->distance : nullptr, spring ? spring->startDist : 0, spring);
      break;
    }
    case kHinge:
      KeepsNothing(hingeJoint.Get());
      break;
    default:
      break;
  }
}

void ConstraintRemover::OnDestroy() {
  // The record goes first, while the joint it is looked up by still exists.
  SceneObject* parent = Object().ParentPtr();
  if (parent && visualJoint)
    if (Properties* properties = parent->Get<Properties>()) properties->RemoveConstraint(*visualJoint);
  Joint* const order[] = {distanceJoint.Get(), hingeJoint.Get(), fixedJoint.Get(), springJoint.Get()};
  for (Joint* joint : order)
    if (joint) World::Get().Destroy(Ref<Component>(*joint));
}

}  // namespace kb
