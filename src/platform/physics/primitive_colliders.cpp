/*
 * Builds the outlines of the simple shapes from circles and convex rectangles, centred on the
 * origin without reading the collider's offset. Each builder checks its dimensions first and
 * returns false with a warning, leaving the outline untouched, if one is zero, negative or not
 * finite.
 */
#include "platform/physics/primitive_colliders.h"

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {
bool PositiveSize(Vec2 size, const Collider& c, const char* type) {
  if (IsFinite(size) && size.x > 0 && size.y > 0) return true;
  Log::Warningf("Physics: {} on \"{}\" has size ({}, {}); it needs a positive finite size", type,
                c.Object().name, size.x, size.y);
  return false;
}

std::vector<Vec2> Rectangle(Vec2 center, Vec2 half) {
  return {center + Vec2(-half.x, -half.y), center + Vec2(half.x, -half.y), center + Vec2(half.x, half.y),
          center + Vec2(-half.x, half.y)};
}
}  // namespace

bool BoxCollider::BuildOutline(ColliderOutline& out) const {
  if (!PositiveSize(size, *this, "BoxCollider")) return false;
  out.convexPieces.push_back(Rectangle(Vec2(0), size / 2.0f));
  return true;
}

bool CircleCollider::BuildOutline(ColliderOutline& out) const {
  if (!std::isfinite(radius) || radius <= 0) {
    Log::Warningf("Physics: CircleCollider on \"{}\" has radius {}; it needs a positive finite radius",
                  Object().name, radius);
    return false;
  }
  out.circles.push_back({Vec2(0), radius});
  return true;
}

bool CapsuleCollider::BuildOutline(ColliderOutline& out) const {
  if (!PositiveSize(size, *this, "CapsuleCollider")) return false;
  // Work along the capsule's length as x, then turn it back if vertical.
  bool vertical = direction == Direction::Vertical;
  float length = vertical ? size.y : size.x;
  float width = vertical ? size.x : size.y;
  // Taking the smaller side keeps the caps inside the extent. A vertical 0.5 by 1 capsule has
  // radius 0.25 and cap centres at y -0.25 and 0.25, joined by a 0.5 by 0.5 rectangle. A vertical
  // 2 by 1 one has radius 0.5 and both caps at the centre, so the rectangle, which would have no
  // length, is left out.
  float radius = std::min(width, length) / 2;
  float between = length / 2 - radius;  // from the centre to each cap's centre
  auto axis = [vertical](float along, float across) {
    return vertical ? Vec2(across, along) : Vec2(along, across);
  };
  out.circles.push_back({axis(-between, 0), radius});
  out.circles.push_back({axis(between, 0), radius});
  if (between > 0) {
    Vec2 half = axis(between, radius);
    out.convexPieces.push_back(Rectangle(Vec2(0), glm::abs(half)));
  }
  return true;
}

}  // namespace kb
