// The joint types. Angles are degrees, speeds deg/s or world units/s, forces N, torques N m.
#pragma once

#include "platform/physics/joint.h"

namespace kb {

// Keeps the anchors `distance` apart: a rod, or with maxDistanceOnly a rope that can shorten but
// not stretch.
class DistanceJoint : public Joint {
 public:
  // The connected anchor defaults to the connected body's origin: a shared point has no length.
  DistanceJoint() { autoConfigureConnectedAnchor = false; }
  float distance = 1;
  bool autoConfigureDistance = true;
  bool maxDistanceOnly = false;

 protected:
  void Configure(physics_detail::JointBuild& build) override;
  void Make(physics_detail::JointBuild& build) override;
  void Update(physics_detail::JointBuild& build) override;
};

// A weld: keeps the relative pose the two bodies had when the joint was made. With a frequency
// above zero it is a soft weld.
class FixedJoint : public Joint {
 public:
  float frequency = 0;  // Hz; 0 is rigid
  float dampingRatio = 0;

 protected:
  void Configure(physics_detail::JointBuild& build) override;
  void Make(physics_detail::JointBuild& build) override;
};

// A pin. JointAngle() is the connected body's angle minus the own body's, zero when made; on a
// mirrored own body limits and motor are mirrored with the picture.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float lowerAngle = 0, upperAngle = 0;
  bool useMotor = false;
  float motorSpeed = 0;      // deg/s
  float maxMotorTorque = 0;  // N m

  float JointAngle() const;
  float JointSpeed() const;  // deg/s

 protected:
  void Configure(physics_detail::JointBuild& build) override;
  void Make(physics_detail::JointBuild& build) override;
  void Update(physics_detail::JointBuild& build) override;
};

// A spring between the anchors, of rest length `distance`.
class SpringJoint : public Joint {
 public:
  SpringJoint() { autoConfigureConnectedAnchor = false; }
  float distance = 1;
  bool autoConfigureDistance = true;
  float frequency = 2;  // Hz, > 0
  float dampingRatio = 0.2f;

 protected:
  void Configure(physics_detail::JointBuild& build) override;
  void Make(physics_detail::JointBuild& build) override;
  void Update(physics_detail::JointBuild& build) override;
};

// Lets the connected body slide along an axis of the own body at `angle` degrees (0 = its x axis).
class SliderJoint : public Joint {
 public:
  float angle = 0;
  bool useLimits = false;
  float lowerTranslation = 0, upperTranslation = 0;
  bool useMotor = false;
  float motorSpeed = 0;     // world units/s
  float maxMotorForce = 0;  // N

  float JointTranslation() const;
  float JointSpeed() const;

 protected:
  void Configure(physics_detail::JointBuild& build) override;
  void Make(physics_detail::JointBuild& build) override;
  void Update(physics_detail::JointBuild& build) override;
  bool NeedsRemake() const override { return angle != madeAngle_; }

 private:
  float madeAngle_ = 0;
};

// Resists relative motion up to a force and torque: top-down friction.
class FrictionJoint : public Joint {
 public:
  float maxForce = 1;
  float maxTorque = 1;

 protected:
  void Make(physics_detail::JointBuild& build) override;
  void Update(physics_detail::JointBuild& build) override;
};

// Drags the own body's anchor towards a world point, like a finger. Its force scales with the mass
// it moves (the own body and every body jointed to it): the limit is forcePerMass x that mass unless
// maxForce is finite. 100 x the total mass drags a ragdoll stably.
class TargetJoint : public Joint {
 public:
  Vec2 target{0};  // world units
  float maxForce = kUnbreakable;
  float forcePerMass = 100;  // N per kg
  float frequency = 5;       // Hz
  float dampingRatio = 0.7f;

  // The mass it moves, kg (as of the last step).
  float MovedMass() const { return movedMass_; }

 protected:
  void Make(physics_detail::JointBuild& build) override;
  void Update(physics_detail::JointBuild& build) override;

 private:
  float movedMass_ = 0;
};

}  // namespace kb
