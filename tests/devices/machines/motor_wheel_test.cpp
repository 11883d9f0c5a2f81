// The motor wheel's drive and brake on a hand-made wheel: a free disc held by a friction joint to
// a static hub, in a world without gravity, so that only the machine turns it.
#include "devices/machines/motor_wheel.h"

#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

constexpr float kStep = 1.0f / 60;
constexpr float kLimit = 1000;  // deg/s, below the engine's largest turn per step

class MotorWheelTest : public WorldTest {
 protected:
  MotorWheel& Make(bool mirrored) {
    Physics::Get().SetGravity({0, 0});
    wheel = World::Get().Create("Wheel");
    wheel->Add<Body>().SetMass(1.5f);
    wheel->Get<Body>()->SetAngularDrag(0);
    wheel->Add<CircleCollider>().radius = 0.3f;
    Ref<SceneObject> hub = World::Get().Create("Hub");
    hub->SetLocalScale(Vec3(mirrored ? -1 : 1, 1, 1));
    hub->Add<Body>().SetType(BodyType::Static);
    FrictionJoint& brake = hub->Add<FrictionJoint>();
    brake.connectedBody = wheel->Get<Body>();
    brake.maxForce = 0;
    MotorWheel& motor = hub->Add<MotorWheel>();
    motor.frictionJoint = brake;
    motor.wheelRigbody = wheel->Get<Body>();
    motor.inputData[MotorWheel::kSpeedLimitSlot].value = kLimit;
    return motor;
  }
  // The wheel's angular velocity after one step from `start`.
  float StepFrom(float start) {
    wheel->Get<Body>()->SetAngularVelocity(start);
    World::Get().Frame(kStep);
    return wheel->Get<Body>()->AngularVelocity();
  }
  Ref<SceneObject> wheel;
};

// Driven: torque in the wheel's direction (mirrored wheels turn the other way) until the speed in
// that direction reaches the limit, and none beyond it, also for a mirrored wheel.
TEST_F(MotorWheelTest, DrivesInItsDirectionUpToTheLimit) {
  struct Case {
    bool mirrored;
    float direction;  // slot 3
    float start;      // deg/s
    float change;     // expected sign of the change of speed; 0 for none
  };
  const Case cases[] = {
      {false, -1, 0, -1},
      {false, 1, 0, 1},
      {true, -1, 0, 1},
      {true, 1, 0, -1},
      {false, -1, -1.5f * kLimit, 0},
      {false, 1, 1.5f * kLimit, 0},
      {true, -1, 1.5f * kLimit, 0},
      {true, 1, -1.5f * kLimit, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mirrored " << c.mirrored << " direction " << c.direction << " from "
                                    << c.start);
    MotorWheel& motor = Make(c.mirrored);
    World::Get().Frame(kStep);
    motor.inputData[MotorWheel::kDirectionSlot].value = c.direction;
    motor.activationInput = 1;
    const float change = StepFrom(c.start) - c.start;
    if (c.change == 0)
      EXPECT_NEAR(change, 0, 1) << "no torque past the limit";
    else
      EXPECT_GT(change * c.change, 50) << "torque in the driven direction";
    EXPECT_EQ(motor.frictionJoint->maxTorque, 0) << "no brake while driving";
  }
}

// Off, the brake slot sets the axle's friction: engaged it slows the wheel, free it rolls on.
TEST_F(MotorWheelTest, BrakesOnlyWhileOff) {
  MotorWheel& motor = Make(false);
  World::Get().Frame(kStep);
  EXPECT_EQ(motor.frictionJoint->maxTorque, 10);
  EXPECT_LT(StepFrom(500), 490) << "the engaged brake slows it";
  motor.inputData[MotorWheel::kBrakeSlot].value = 0;
  EXPECT_NEAR(StepFrom(500), 500, 1) << "a free wheel rolls on";
}

}  // namespace
}  // namespace kb
