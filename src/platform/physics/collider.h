// Colliders: the shapes of a body. A collider joins the nearest ancestor body (its own object's
// first) and follows it when that changes; one with no body is static world geometry.
//
// Each collider type describes its outline in its object's local space; the engine places that in the
// body's frame through the object's pose relative to the body and its world scale. A negative scale
// mirrors the outline (winding is repaired). Changing a field, the scale or the relative pose rebuilds
// the solver shapes before the next step, keeping contacts, ignore pairs and the body's velocity.
#pragma once

#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/solver_state.h"
#include "platform/scene/component.h"

namespace kb {

class Body;

// A collider's outline in its object's local space, world units before scale.
struct ColliderOutline {
  struct Circle {
    Vec2 center{0};
    float radius = 0;
  };
  std::vector<std::vector<Vec2>> convexPieces;  // each convex, any winding, at most 8 vertices
  std::vector<Circle> circles;
  std::vector<Vec2> chain;  // a chain of edges (ground), solid on its left
  bool chainLoop = false;
};

class Collider : public Component {
 public:
  Vec2 offset{0};  // in the object's local space
  bool isTrigger = false;
  PhysicsMaterial material;

  // The body this collider belongs to, or nullptr for static world geometry.
  Body* AttachedBody() const;
  // World bounds of the collider's shapes (its object's position while it has none).
  Aabb Bounds() const;
  // The nearest point of the collider to `point` (the point itself when inside), world units.
  Vec2 ClosestPoint(Vec2 point) const;
  bool OverlapPoint(Vec2 point) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend struct Physics::Impl;
  // The outline for the current fields; false (after a Log::Warning) when they describe nothing.
  virtual bool BuildOutline(ColliderOutline& out) const = 0;
  // Whether the fields differ from those of the last build; MarkBuilt records them.
  virtual bool OutlineChanged() const = 0;
  virtual void MarkBuilt() = 0;

 private:
  ResetOnCopy<physics_detail::StatePtr<physics_detail::ColliderState>> state_;
};

}  // namespace kb
