#include "devices/machines/motor_wheel.h"

#include "devices/device_math.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {

void MotorWheel::AddInputData() {
  inputData.emplace_back("max torque", 5000);
  inputData.emplace_back("", 50);
  inputData.emplace_back("", -1);
  inputData.emplace_back("", 1);
}

void MotorWheel::GetOutputData() {
  if (IsOn()) {
    Drive();
    if (indicator) indicator->SetActive(true);
    if (frictionJoint) frictionJoint->maxTorque = 0;
  } else {
    if (frictionJoint) frictionJoint->maxTorque = inputData.at(kBrakeSlot).value * kBrakeTorquePerUnit;
    if (indicator) indicator->SetActive(false);
  }
}

void MotorWheel::Drive() {
  if (!wheelRigbody) return;
  const float turn = inputData.at(kDirectionSlot).value > 0 ? 1.f : -1.f;
  const float direction = turn * SignOf(Object().WorldScale().x);
  // The speed in the driven direction: comparing the raw angular velocity would let a mirrored
  // wheel, driven the other way, accelerate without end.
  const float drivenSpeed = wheelRigbody->AngularVelocity() * direction;
  if (drivenSpeed < inputData.at(kSpeedLimitSlot).value)
    wheelRigbody->AddTorque(inputData.at(kTorqueSlot).value * direction);
}

void MotorWheel::OnFrame() {
  if (!frictionJoint || !frictionJoint->connectedBody) World::Get().Destroy(Object().Self());
}

}  // namespace kb
