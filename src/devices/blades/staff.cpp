/*
 * Holds the staff's own temperature steady each physics step and, on a hard enough blow, chills
 * the objects around it.
 */
#include "devices/blades/staff.h"

#include "core/properties.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics.h"

namespace kb {

void Staff::OnPhysicsStep() {
  if (Properties* own = localProperties.Get()) own->temperature = kOwnTemperature;
}

void Staff::OnContactBegin(const Contact& contact) {
  if (glm::length(contact.relativeVelocity) <= kFreezeSpeed) return;
  Vec3 at = Object().Position();
  if (freezeEffect) World::Get().Instantiate(freezeEffect, at);
  for (const Ref<Collider>& collider : Physics::Get().OverlapCircle(Vec2(at), kFreezeRadius)) {
    if (!collider) continue;
    Properties* target = collider->Object().Get<Properties>();
    // A part without Properties passes the cold to its root. Several parts may reach the same
    // root, which merely sets the same value again.
    if (!target) target = collider->Object().Root().Get<Properties>();
    if (!target || &target->Object() == &Object()) continue;
    target->temperature = kFrozenTemperature;
  }
}

}  // namespace kb
