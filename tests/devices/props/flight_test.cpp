// Lift and steering: the wing's lift and the fin's torque as formulas, and a fin dropped level that
// turns its nose into its fall, plain and mirrored.
#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "core/rigid_body_data.h"
#include "devices/props/aerodynamic.h"
#include "devices/props/fly_control.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

class FlightTest : public WorldTest {
 protected:
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step();
  }
};

TEST_F(FlightTest, LiftGrowsWithTheCubeOfSpeedAlongTheWingUpToItsLimit) {
  struct Case {
    Vec2 velocity, right;
    float lift;
  } cases[] = {
      {{1, 0}, {1, 0}, 1},
      {{2, 0}, {1, 0}, 8},
      {{-2, 0}, {1, 0}, 8},
      {{0, -5}, {1, 0}, 0},  // falling flat: no lift
      {{5, 0}, {1, 0}, Aerodynamic::kMaxLift},
      {{1, 1}, {0, 1}, 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(Aerodynamic::Lift(c.velocity, c.right), c.lift, 1e-4f);
}

TEST_F(FlightTest, WingLiftsAlongItsUpAxisAndWaitsWhileGluedIntoAnotherBody) {
  Physics::Get().SetGravity({0, 0});
  Ref<SceneObject> wing = World::Get().Create("Wing");
  wing->SetLocalScale(Vec3(-2, 0.5f, 1));  // mirrored: the lift scales with |sx * sy| = 1
  wing->Add<Body>().SetLinearDrag(0);
  wing->Add<BoxCollider>().size = {1, 0.1f};
  Aerodynamic& aero = wing->Add<Aerodynamic>();
  aero.muliplier = 1;
  wing->Get<Body>()->SetVelocity({2, 0});
  Steps(2);
  const float before = wing->Get<Body>()->Velocity().y;
  Steps(1);
  EXPECT_NEAR(wing->Get<Body>()->Velocity().y - before, 8 * Time::kPhysicsStep, 0.002f) << "8 N up on 1 kg";

  // Glued: the body went, its mass remembered on the object; nothing lifts until it is back.
  wing->Add<RigidBodyData>().Remember();
  World::Get().Destroy(Ref<Component>(wing->Get<Body>()));
  Steps(3);
  EXPECT_FALSE(aero.rigBody);
  EXPECT_TRUE(aero.rigidBodyData);

  // Taken out again: a new body, the record gone; lift resumes.
  World::Get().Destroy(Ref<Component>(wing->Get<RigidBodyData>()));
  wing->Add<Body>().SetLinearDrag(0);
  wing->Get<Body>()->SetVelocity({2, 0});
  Steps(3);
  ASSERT_TRUE(aero.rigBody);
  EXPECT_GT(wing->Get<Body>()->Velocity().y, 0);
}

TEST_F(FlightTest, FinTurnsItsNoseIntoItsFlightPlainAndMirrored) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    World::Get().Reset(7);
    Ref<SceneObject> fin = World::Get().Create("Fin");
    fin->SetLocalScale(Vec3(mirrored ? -1 : 1, 1, 1));
    fin->Add<Body>().SetMass(0.3f);
    fin->Add<BoxCollider>().size = {0.6f, 0.15f};
    fin->Add<FlyControl>();
    Steps(600);  // three seconds of fall
    // The nose: +x, or -x when mirrored, in the world.
    const Vec2 nose = Rotate(Vec2(mirrored ? -1 : 1, 0), fin->Angle());
    EXPECT_LT(nose.y, -0.95f) << "points down the fall";
  }
}

TEST_F(FlightTest, SteeringTorqueTurnsFacingTowardsHeadingAndIsBounded) {
  // Flying right and level, turned 30 degrees up: turns back down (clockwise, negative).
  EXPECT_LT(FlyControl::Torque(1, 30, false, 0, {5, 0}), 0);
  // Mirrored, the same body faces left: flying left it is on course; flying right it must turn.
  EXPECT_NEAR(FlyControl::Torque(1, 0, true, 0, {-5, 0}), 0, 1e-5f);
  EXPECT_NE(FlyControl::Torque(1, 0, true, 0, {5, 0}), 0);
  // Spin is damped; at rest nothing steers; and the torque is bounded.
  EXPECT_LT(FlyControl::Torque(1, 0, false, 500, {5, 0}), 0);
  EXPECT_EQ(FlyControl::Torque(1, 90, false, 0, {0, 0}), 0);
  EXPECT_EQ(FlyControl::Torque(1000, 179, false, 0, {100, 0}), -FlyControl::kMaxTorque);
}

}  // namespace
}  // namespace kb
