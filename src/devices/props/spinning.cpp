/*
 * Holds a body at a fixed spin and keeps a list of static colliders whose collision with its box
 * is switched off. The contact callbacks add to the list; the physics step asks which entries
 * still overlap the box, and drops the rest after switching their collision back on.
 */
#include "devices/props/spinning.h"

#include <algorithm>

#include "core/global_setting.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {

void Spinning::OnStart() {
  rigbody2D = Get<Body>();
  coll = Get<BoxCollider>();
}

void Spinning::OnPhysicsStep() {
  if (rigbody2D) rigbody2D->SetAngularVelocity(kAngularVelocity);
  if (!coll) return;
  const std::vector<Ref<Collider>> overlapping =
      Physics::Get().OverlapCollider(*coll, GlobalSetting::contactFilter);
  // Every static collider no longer overlapped collides with the blade again; the entries of
  // objects that were destroyed go too, their ignore pairs with them.
  std::vector<Ref<Collider>> kept;
  for (const Ref<Collider>& passed : colliders) {
    if (!passed) continue;
    if (std::find(overlapping.begin(), overlapping.end(), passed) != overlapping.end())
      kept.push_back(passed);
    else
      Physics::Get().IgnoreCollision(*coll, *passed, false);
  }
  colliders = std::move(kept);
}

void Spinning::OnContactBegin(const Contact& contact) {
  PassThrough(contact);
}

void Spinning::OnContactStay(const Contact& contact) {
  PassThrough(contact);
}

void Spinning::PassThrough(const Contact& contact) {
  if (!coll || !contact.otherCollider) return;
  // Looked up on the touched collider's own object: without a Body there, the pair goes on
  // colliding.
  const Body* other = contact.otherCollider->Object().Get<Body>();
  if (!other || other->Type() != BodyType::Static) return;
  // A second entry for the same collider does no harm: both meet the same overlap test and leave
  // together.
  colliders.push_back(contact.otherCollider);
  Physics::Get().IgnoreCollision(*coll, *contact.otherCollider, true);
}

}  // namespace kb
