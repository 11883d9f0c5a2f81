#include "devices/machines/gyroscope.h"

#include <gtest/gtest.h>

#include "devices/device_math.h"
#include "devices/machines/rotation_lock.h"
#include "machine_fixture.h"

namespace kb {
namespace {

TEST(DeviceAngleTest, DeltaAngleIsTheShorterSignedTurn) {
  const struct {
    float from, to, delta;
  } cases[] = {{0, 90, 90},   {180, 90, -90}, {350, 10, 20}, {10, 350, -20},
               {-270, 90, 0}, {0, 180, 180},  {0, 540, 180}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(DeltaAngle(c.from, c.to), c.delta) << c.from << " to " << c.to;
}

class GyroscopeTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    NoGravity();
  }
};

// On, it turns its body to "angle" the shorter way and holds it there, spin all but gone;
// mirrored it does the same. Off it lets the body spin on.
TEST_F(GyroscopeTest, TurnsToItsAngleTheShorterWayAndHoldsIt) {
  const struct {
    float start;
    bool mirrored;
    float firstTurn;  // the sign of its first move
  } cases[] = {{0, false, 1}, {170, false, -1}, {0, true, 1}, {-120, true, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << " mirrored " << c.mirrored);
    Ref<SceneObject> root = Spawn("Gyroscope", {10, 5}, c.mirrored);
    root->SetAngle(c.start);
    Gyroscope& g = *root->Get<Gyroscope>();
    g.inputData[Gyroscope::kAngleSlot].value = 90;
    g.activationInput = 1;
    Steps(3);
    EXPECT_GT(g.rigbody->AngularVelocity() * c.firstTurn, 0);
    Steps(600);
    EXPECT_NEAR(DeltaAngle(root->Angle(), 90), 0, 2);
    EXPECT_NEAR(g.rigbody->AngularVelocity(), 0, 5);
    EXPECT_TRUE(g.indicator->ActiveSelf());
    g.activationInput = 0;
    g.rigbody->SetAngularVelocity(200);
    Steps(20);
    EXPECT_GT(g.rigbody->AngularVelocity(), 150) << "off, it holds nothing";
    EXPECT_FALSE(g.indicator->ActiveSelf());
    World::Get().Destroy(root);
    Steps(1);
  }
}

// "Active" locks the rotation lock's body against turning, and again frees it.
TEST_F(GyroscopeTest, TheRotationLockTogglesWhetherItsBodyTurns) {
  Ref<SceneObject> lock = Spawn("Rotation lock", {10, 5});
  Body& body = *lock->Get<Body>();
  Steps(1);
  body.SetAngularVelocity(90);
  Steps(10);
  EXPECT_NE(lock->Angle(), 0);
  lock->Send("Active");
  Steps(1);
  const float held = lock->Angle();
  body.AddTorque(50);
  Steps(20);
  EXPECT_NEAR(lock->Angle(), held, 0.01f);
  lock->Send("Active");
  Steps(1);
  body.SetAngularVelocity(90);
  Steps(10);
  EXPECT_GT(lock->Angle(), held + 1);
}

}  // namespace
}  // namespace kb
