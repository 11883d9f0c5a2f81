/*
 * Collects the colliders a skin applies to and supplies the arithmetic for it; the per-axis result
 * of WorldToLocal has the form AlongDirection takes as its amount.
 */
#include "core/collider_sizing.h"

#include <typeinfo>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

ColliderLists CollectSizedColliders(const SceneObject& object,
                                    std::span<const Ref<Collider>> childColliders) {
  ColliderLists lists;
  lists.boxes = object.GetAll<BoxCollider>();
  lists.polygons = object.GetAll<PolygonCollider>();
  for (const Ref<Collider>& ref : childColliders) {
    Collider* c = ref.Get();
    if (!c) continue;
    // The exact type test also makes the static_cast valid; a class derived from BoxCollider is
    // left out.
    if (typeid(*c) == typeid(BoxCollider)) lists.boxes.push_back(static_cast<BoxCollider*>(c));
    if (typeid(*c) == typeid(PolygonCollider)) lists.polygons.push_back(static_cast<PolygonCollider*>(c));
  }
  return lists;
}

std::optional<Vec2> WorldToLocal(float world, Vec3 worldScale, const SceneObject& who) {
  // A mirrored object has a negative scale; abs keeps the sign of `world`: 0.02 at scale (-2, 4)
  // gives (0.01, 0.005).
  Vec2 scale = glm::abs(Vec2(worldScale));
  if (!IsFinite(scale) || scale.x == 0 || scale.y == 0) {
    Log::Warningf("Colliders of \"{}\" keep their size: world scale ({}, {}) is degenerate", who.name,
                  worldScale.x, worldScale.y);
    return std::nullopt;
  }
  return Vec2(world) / scale;
}

Vec2 AlongDirection(Vec2 point, Vec2 amount) {
  float length = glm::length(point);
  // Negated so that a NaN length is caught too. Point (3, 4) with amount (-0.1, -0.1) has length 5
  // and becomes (2.94, 3.92).
  if (!(length > 0) || !std::isfinite(length)) return point;
  return point + point / length * amount;
}

}  // namespace kb
