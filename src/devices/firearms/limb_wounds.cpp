/*
 * Finds the HumanController on the collider's own object and passes the wound on at z = 0; the
 * result says whether a limb was found, not how much it suffered.
 */
#include "devices/firearms/limb_wounds.h"

#include "living/human_controller.h"
#include "platform/physics/collider.h"

namespace kb {

bool WoundLimb(const Collider& collider, Vec2 point, float damage, Quat rotation) {
  auto* limb = collider.Object().Get<HumanController>();
  if (!limb) return false;
  limb->Hit(Vec3(point, 0), damage, rotation);
  return true;
}

bool BurnLimb(const Collider& collider, Vec2 point, float damage, Color color) {
  auto* limb = collider.Object().Get<HumanController>();
  if (!limb) return false;
  limb->HitCustomColor(Vec3(point, 0), damage, color);
  return true;
}

}  // namespace kb
