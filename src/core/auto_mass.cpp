/*
 * Weighs an object by its colliders. CalculateMass sums area times density in local units, then
 * applies the object's scale and the fixed addition before handing the result to the body. The
 * area helpers cover capsules and polygons, and getMassByMaterial turns an area into a mass
 * through the collider's material letter. CustomMassCenter is separate and only moves the body's
 * centre of mass.
 */
#include "core/auto_mass.h"

#include <cmath>

#include "core/collider_sizing.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "platform/scene/log.h"

namespace kb {

namespace {
// Added back to each box side, over the world scale: very nearly the skin that Properties takes
// off, so that a box weighs what its outline encloses.
constexpr float kBoxSkinAllowance = 0.0191855f;  // world units
constexpr float kPi = 3.1415927f;

// A rectangle between two half circles: a horizontal capsule of size 2 x 1 gives (2 - 1) * 1 + pi
// * 0.25, about 1.785.
float CapsuleArea(const CapsuleCollider& capsule) {
  bool horizontal = capsule.direction == CapsuleCollider::Direction::Horizontal;
  float diameter = horizontal ? capsule.size.y : capsule.size.x;
  float length = horizontal ? capsule.size.x : capsule.size.y;
  return (length - diameter) * diameter + kPi * (diameter / 2) * (diameter / 2);
}

// The shoelace formula over the first path; indices wrap.
float PolygonArea(const PolygonCollider& polygon) {
  if (polygon.paths.empty()) return 0;
  const std::vector<Vec2>& p = polygon.paths[0];
  size_t n = p.size();
  double sum = 0;
  // Adding n - 1 instead of subtracting 1 keeps the unsigned index from wrapping below zero at i =
  // 0. The unit square sums to -2 or 2 depending on its winding, hence the absolute value of the
  // half: 1.
  for (size_t i = 0; i < n; i++) sum += double(p[i].x) * (p[(i + n - 1) % n].y - p[(i + 1) % n].y);
  return static_cast<float>(std::abs(sum / 2));
}
}  // namespace

float AutoMass::Density(char letter) const {
  switch (letter) {
    case 'a':
    case 'g':
      return clothMass;
    case 'b':
      return dishesMass;
    case 'c':
      return fleshMass;
    case 'd':
      return fruitMass;
    case 'e':
      return glassMass;
    case 'h':
      return metalMass;
    case 'i':
      return paperMass;
    case 'j':
      return rubberMass;
    case 'l':
      return weaponWoodMass;
    case 'm':
      return woodMass;
    case 'n':
      return concreteMass;
    case 'o':
      return plushMass;
    default:
      return 1;
  }
}

// An area of 2 with letter 'h' weighs 2 * 31.2 = 62.4 at the default densities.
float AutoMass::getMassByMaterial(const Collider& collider, float thisMass) const {
  std::optional<char> letter = MaterialLetter(collider);
  return letter ? thisMass * Density(*letter) : thisMass;
}

void AutoMass::CalculateMass() {
  mass = 0;
  rigidBody = Get<Body>();
  const SceneObject& object = Object();
  std::optional<Vec2> allowance = WorldToLocal(kBoxSkinAllowance, object.WorldScale(), object);
  // Without a usable allowance the calculation ends here: `mass` stays 0 and the body keeps the
  // mass it had.
  if (!allowance) return;

  const Properties* properties = Get<Properties>();
  ColliderLists lists = properties
                            ? CollectSizedColliders(object, properties->collidersInChildrenWithoutProperties)
                            : CollectSizedColliders(object, {});
  for (const BoxCollider* box : lists.boxes) {
    Vec2 outer = box->size + *allowance;
    mass += getMassByMaterial(*box, outer.x * outer.y);
  }
  // Circles and capsules are read from this object directly; only boxes and polygons come from the
  // collected lists.
  for (const CircleCollider* circle : object.GetAll<CircleCollider>())
    mass += getMassByMaterial(*circle, kPi * circle->radius * circle->radius);
  for (const CapsuleCollider* capsule : object.GetAll<CapsuleCollider>())
    mass += getMassByMaterial(*capsule, CapsuleArea(*capsule));
  for (const PolygonCollider* polygon : lists.polygons)
    mass += getMassByMaterial(*polygon, PolygonArea(*polygon));

  if (!rigidBody) return;
  Vec3 scale = object.LocalScale();
  // Area grows with both scale factors, and a mirrored object has a negative one, so the product
  // is taken as absolute. A mass of 10 at scale (-2, 1) with an addition of 3 gives 23.
  float bodyMass = massAddition + std::abs(mass * scale.x * scale.y);
  // An object with no colliders and no addition arrives here with 0, which is refused like a
  // negative or non-finite mass.
  if (!std::isfinite(bodyMass) || bodyMass <= 0) {
    Log::Warningf("\"{}\" keeps its mass: its colliders give {} kg", object.name, bodyMass);
    return;
  }
  rigidBody->SetMass(bodyMass);
}

void CustomMassCenter::OnStart() {
  if (Body* body = Get<Body>()) body->SetCenterOfMass(Vec2(mass));
}

}  // namespace kb
