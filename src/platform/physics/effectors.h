// Effectors: push the bodies whose colliders overlap the trigger colliders of the effector's object.
// Their fields are read every step, so forces may change every step.
#pragma once

#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace kb {

class Body;

class Effector : public Component {
 public:
  LayerMask colliderMask = kAllLayers;  // layers of the colliders it acts on

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend struct Physics::Impl;
  // Acts on one body overlapping the effector through `collider` (called once per body per step).
  virtual void Apply(Body& body, const Collider& collider) = 0;
};

// A uniform force over the area, at each body's centre of mass.
class AreaEffector : public Effector {
 public:
  float forceAngle = 0;      // degrees, world
  float forceMagnitude = 0;  // N

 protected:
  void Apply(Body& body, const Collider& collider) override;
};

// A force away from the effector's position (towards it when negative).
class PointEffector : public Effector {
 public:
  enum class Falloff { Constant, InverseLinear, InverseSquared };
  static constexpr float kMinDistance = 0.05f;  // world units; keeps the inverse falloffs finite

  float forceMagnitude = 0;  // N at distance 1 (at any distance for Constant)
  Falloff falloff = Falloff::Constant;

 protected:
  void Apply(Body& body, const Collider& collider) override;
};

// Water: lifts the submerged part of each body against gravity, drags and carries it.
// The water is the part of the effector object's trigger colliders below the surface, which is at
// `surfaceLevel` above the object's position, world units. The submerged area of a body's polygons
// and circles is measured exactly against water boxes and polygons (water circles count as
// 16-sided polygons of the same area).
class BuoyancyEffector : public Effector {
 public:
  float surfaceLevel = 0;
  float density = 100;      // kg per square world unit (the plane's analogue of kg/m^3)
  float linearDrag = 2;     // 1/s on the submerged fraction
  float angularDrag = 1;    // 1/s on the submerged fraction
  float flowAngle = 0;      // degrees, world
  float flowMagnitude = 0;  // N per square world unit submerged

 protected:
  void Apply(Body& body, const Collider& collider) override;
};

}  // namespace kb
