// The collider skin: an object's box and polygon colliders sit kColliderSkin world units inside the
// outline of its template at any scale, so that touching objects look touching. Outer sizes are kept
// in the colliders' local units; the skin is divided by the world scale to get local units.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {

class SceneObject;

inline constexpr float kColliderSkin = 0.02f;      // world units between outline and collider
inline constexpr float kMinColliderSide = 0.003f;  // world units: a box side never gets thinner

// The colliders the skin applies to: the object's own boxes (polygons) in component order, then
// those of `childColliders` whose type is exactly box (polygon). Circles and capsules never resize.
struct ColliderLists {
  std::vector<BoxCollider*> boxes;
  std::vector<PolygonCollider*> polygons;
};
ColliderLists CollectSizedColliders(const SceneObject& object, std::span<const Ref<Collider>> childColliders);

// `world` units along x and y as local units at this world scale; empty (after a warning naming
// `who`) when a scale component is zero or not finite.
std::optional<Vec2> WorldToLocal(float world, Vec3 worldScale, const SceneObject& who);

// A polygon point moved along its direction from the local origin by `amount` local units per axis
// (negative moves inwards). A point at the origin has no direction and stays.
Vec2 AlongDirection(Vec2 point, Vec2 amount);

}  // namespace kb
