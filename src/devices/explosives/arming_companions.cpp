/*
 * Sets explosives off from physics callbacks: a hard contact calls the detonator directly, a
 * trigger entry sends a message to its own object.
 */
#include "devices/explosives/arming_companions.h"

#include "devices/explosives/detonator.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tag.h"

namespace kb {

void DetonateOnImpact::OnContactBegin(const Contact& contact) {
  if (isDetonated || !(glm::length(contact.relativeVelocity) > detonateForce)) return;
  Detonator* fuse = detonator.Get();
  // Leaves isDetonated false, so a later contact can still fire once a detonator is set.
  if (!fuse) return;
  isDetonated = true;
  fuse->Detonate(Vec2(Object().Position()));
}

void LandMineDetonate::OnTriggerBegin(Collider& other) {
  static const Tag water("Water");
  if (other.Object().tag == water) return;
  Object().Send("Active", {}, true);
}

}  // namespace kb
