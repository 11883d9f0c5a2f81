// Where a projectile that hits nothing stops: far outside the map it can never come back, so it is
// removed instead of flying on for ever.
#pragma once

#include "platform/math/vec.h"

namespace kb {

// World units beyond the map's edges (x, y from 0 to the camera's limits) that still count as near.
inline constexpr float kProjectileMargin = 200;

// True once `position` lies more than kProjectileMargin outside the map. Without a touch
// controller to give the map's size, the map is taken to reach 1000 units each way.
bool FarOutsideMap(Vec2 position);

}  // namespace kb
