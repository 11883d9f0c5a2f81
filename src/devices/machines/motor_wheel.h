// MotorWheel: a driven wheel on an axle. While on it adds torque to the wheel each physics step up
// to a speed limit; while off the axle's friction joint brakes it (or lets it roll free).
//
// Slots: 1 "max torque" is the speed limit in deg/s up to which torque is added (the name is the
// one players know); 2 (hidden) the torque in N m added per step; 3 (hidden) the direction, above 0
// counter-clockwise, else clockwise; 4 (hidden) the brake, the friction torque while off being
// 10 x it (1 engaged, 0 free). The context menu's reverse and brake actions replace 3 and 4.
//
// A mirrored wheel (negative world x-scale) turns the other way, and its limit is measured in the
// direction it is driven, so it stops accelerating at the limit like an unmirrored one.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class Body;
class FrictionJoint;

class MotorWheel : public Mechanic {
 public:
  static constexpr int kSpeedLimitSlot = 1;
  static constexpr int kTorqueSlot = 2;
  static constexpr int kDirectionSlot = 3;
  static constexpr int kBrakeSlot = 4;
  static constexpr float kBrakeTorquePerUnit = 10;  // N m of friction per unit of slot 4

  Ref<FrictionJoint> frictionJoint;  // on the axle, between the housing and the wheel
  Ref<SceneObject> indicator;        // shown while driving
  Ref<Body> wheelRigbody;

  void AddInputData() override;
  void GetOutputData() override;
  // Removes the machine when its wheel is gone.
  void OnFrame() override;

 private:
  void Drive();
};

}  // namespace kb
