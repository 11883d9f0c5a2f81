// AutoMass gives a body its mass from the areas of its colliders and the density of each
// collider's material letter (see material_code.h). CustomMassCenter sets a body's centre of mass
// from the template. Both act once before the object's first frame.
#pragma once

#include "platform/math/vec.h"
#include "platform/physics/body.h"
#include "platform/scene/component.h"

namespace kb {

class Collider;

class AutoMass : public Component {
 public:
  // Densities by material letter: mass per unit of collider area, in the body's local units.
  // Letters without an entry (f ground, k water, 'F' of "Flesh", any other) have density 1.
  float clothMass = 10.75f;      // a, and g
  float dishesMass = 18;         // b
  float fleshMass = 1;           // c
  float fruitMass = 13.2f;       // d
  float glassMass = 12.5f;       // e
  float metalMass = 31.2f;       // h
  float paperMass = 13.6f;       // i
  float rubberMass = 16.8f;      // j
  float weaponWoodMass = 13.2f;  // l
  float woodMass = 12.8f;        // m
  float concreteMass = 25;       // n
  float plushMass = 7.75f;       // o

  // The sum of density x area over the colliders at the last calculation, before the object's scale.
  float mass = 0;
  float massAddition = 0;  // kg added to the body: template value, raised by worn clothing
  Ref<Body> rigidBody;     // taken at each calculation

  // Recomputes `mass` and, when the object has a body, sets its mass.
  void CalculateMass();
  // `thisMass` times the density of the collider's material (unchanged without a material).
  float getMassByMaterial(const Collider& collider, float thisMass) const;
  static Vec3 Abs(Vec3 v) { return glm::abs(v); }

  void OnStart() override { CalculateMass(); }

 private:
  float Density(char letter) const;
};

class CustomMassCenter : public Component {
 public:
  Vec3 mass{0};  // template: the body's centre of mass in local units; z is ignored

  void OnStart() override;
};

}  // namespace kb
