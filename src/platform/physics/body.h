// A rigid body: gives its object's tree of colliders mass and motion.
//
// Units: world units (metres), kilograms, seconds, degrees. Mass is explicit and never comes from the
// colliders' areas; the colliders' shapes only give the rotational inertia its distribution. Bodies
// nest in the object tree yet keep their own world pose: a parent body's motion does not drag a child
// body. Moving the object by game code teleports the body. Forces wait for the next physics step.
#pragma once

#include <memory>

#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/solver_state.h"
#include "platform/scene/component.h"

namespace kb {

enum class BodyType { Static, Kinematic, Dynamic };

class Body : public Component {
 public:
  static constexpr float kDefaultMass = 1;  // kg

  BodyType Type() const { return settings_.type; }
  void SetType(BodyType type);

  // Mass in kg (> 0), and the centre of mass in the body's local frame, world units.
  float Mass() const { return settings_.mass; }
  void SetMass(float kg);
  Vec2 CenterOfMass() const;
  void SetCenterOfMass(Vec2 local);
  // Back to the centroid of the colliders.
  void ResetCenterOfMass();
  Vec2 WorldCenterOfMass() const;
  float Inertia() const;  // kg m^2 about the centre of mass

  float GravityScale() const { return settings_.gravityScale; }
  void SetGravityScale(float scale);
  float LinearDrag() const { return settings_.linearDrag; }  // 1/s
  void SetLinearDrag(float drag);
  float AngularDrag() const { return settings_.angularDrag; }  // 1/s
  void SetAngularDrag(float drag);
  bool FixedRotation() const { return settings_.fixedRotation; }
  void SetFixedRotation(bool fixed);
  // An unsimulated body keeps its colliders and joints but neither moves nor touches anything.
  bool Simulated() const { return settings_.simulated; }
  void SetSimulated(bool simulated);
  // Continuous collision is switched on by the engine only while this body is fast and unjointed:
  // on for every body it makes the solver many times slower and opens joints.
  bool Continuous() const { return settings_.continuous; }
  void SetContinuous(bool continuous);
  bool SleepingAllowed() const { return settings_.sleepingAllowed; }
  void SetSleepingAllowed(bool allowed);
  bool IsAwake() const;
  void Sleep();
  void WakeUp();

  Vec2 Velocity() const;  // world units/s, of the body's origin
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;  // deg/s, counter-clockwise positive
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  // Applied during the next physics step: N at the centre of mass, N at a world point, N m.
  void AddForce(Vec2 force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
  void AddTorque(float torque);
  // Immediate changes of momentum: N s, N s at a world point, N m s.
  void AddImpulse(Vec2 impulse);
  void AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint);
  void AddAngularImpulse(float impulse);

  // Moves the body to a world position during the next step, sweeping (and pushing) what is between;
  // its velocity is what it was afterwards.
  void MovePosition(Vec2 position);
  // Sets the angular velocity that reaches this world angle (degrees) in one step.
  void MoveRotation(float degrees);

  // The solver's pose (world units, degrees); between steps, the pose interpolated for drawing
  // (alpha = World::Get().time.interpolation).
  Pose2D Pose() const;
  Pose2D InterpolatedPose(float alpha) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct Physics::Impl;
  struct Settings {
    BodyType type = BodyType::Dynamic;
    float mass = kDefaultMass;
    Vec2 centerOfMass{0};
    bool explicitCenter = false;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    bool simulated = true;
    bool continuous = false;
    bool sleepingAllowed = true;
    Vec2 velocity{0};  // kept while there is no solver body
    float angularVelocity = 0;
  };
  bool Refuse(const char* what, bool finite) const;

  Settings settings_;
  ResetOnCopy<physics_detail::StatePtr<physics_detail::BodyState>> state_;
};

}  // namespace kb
