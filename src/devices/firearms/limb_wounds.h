// What projectiles do to a human's limb (a collider whose object carries a HumanController).
#pragma once

#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace kb {

class Collider;

// A bullet wound at `point`, its blood turned by `rotation`. False when the collider is no limb.
bool WoundLimb(const Collider& collider, Vec2 point, float damage, Quat rotation);
// A wound without blood (a laser's burn). False when the collider is no limb.
bool BurnLimb(const Collider& collider, Vec2 point, float damage, Color color);

}  // namespace kb
