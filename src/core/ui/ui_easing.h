// Shared pieces of the UI kit's animations: the clock they run on, the smoothstep ease and the
// equality the panels use to decide that an animation has arrived.
#pragma once

#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace kb::kit {

// Two values count as equal when the square of their distance is below this (0.00001 apart).
inline constexpr float kEqualSquaredDistance = 1e-10f;

// Unscaled seconds since start: panels keep moving while the world is paused.
double UnscaledNow();
// 3u^2 - 2u^3 of u = elapsed / duration, clamped to [0, 1]. A duration that is not a positive
// finite number ends at once (u = 1), so a bad setting cannot leave a panel stuck half way.
float SmoothStepSince(double startedAt, float duration);

bool SameValue(Vec2 a, Vec2 b);
bool SameValue(Vec3 a, Vec3 b);
bool SameValue(const Color& a, const Color& b);

}  // namespace kb::kit
