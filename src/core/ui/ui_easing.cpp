/*
 * Measures eased progress from a start time on the world's unscaled clock, and compares vectors
 * and colours within a small distance.
 */
#include "core/ui/ui_easing.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"

namespace kb::kit {

double UnscaledNow() {
  return World::Get().time.unscaledTime;
}

float SmoothStepSince(double startedAt, float duration) {
  float u = 1;
  if (std::isfinite(duration) && duration > 0)
    u = std::clamp(static_cast<float>((UnscaledNow() - startedAt) / duration), 0.0f, 1.0f);
  // At u = 0.5 this is 0.25 * 2 = 0.5. The slope is zero at both ends, so motion starts and stops
  // softly.
  return u * u * (3 - 2 * u);
}

bool SameValue(Vec2 a, Vec2 b) {
  return glm::dot(a - b, a - b) < kEqualSquaredDistance;
}
bool SameValue(Vec3 a, Vec3 b) {
  return glm::dot(a - b, a - b) < kEqualSquaredDistance;
}
bool SameValue(const Color& a, const Color& b) {
  Vec4 d = a.ToVec4() - b.ToVec4();
  return glm::dot(d, d) < kEqualSquaredDistance;
}

}  // namespace kb::kit
