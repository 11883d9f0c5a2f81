#include "devices/firearms/limb_wounds.h"

// TEMPORARY until the human lands on main: see /tmp/limb_wounds.real.cpp
namespace kb {
bool WoundLimb(const Collider&, Vec2, float, Quat) { return false; }
bool BurnLimb(const Collider&, Vec2, float, Color) { return false; }
}  // namespace kb
