// The turret's search and aim, on a hand-made turret (a head on a motor hinge to a static stand)
// and stand-in humans (a root with one limb), in a bare world without gravity.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "core/properties.h"
#include "devices/device_math.h"
#include "devices/firearms/gun.h"
#include "devices/turret/turret.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

class TurretTest : public CoreTest {
 protected:
  static constexpr float kStep = 1.0f / 60;

  void SetUp() override {
    CoreTest::SetUp();
    Physics::Get().SetGravity({0, 0});
    turret = MakeTurret({0, 0}, 1);
  }

  static Turret* MakeTurret(Vec2 at, float facing) {
    Ref<SceneObject> head = World::Get().Create("Turret");
    head->SetPosition(Vec3(at, 0));
    // A facing of -1 mirrors the head, so its muzzle points to the left at angle 0.
    head->SetLocalScale(Vec3(facing, 1, 1));
    head->Add<Body>().SetMass(1);
    head->Add<BoxCollider>().size = {0.6f, 0.2f};
    head->Add<Properties>();
    Ref<SceneObject> muzzle = World::Get().Create("Muzzle", head);
    muzzle->SetLocalPosition(Vec3(0.4f, 0, 0));
    Ref<SceneObject> stand = World::Get().Create("Stand", head);
    stand->Add<Body>().SetType(BodyType::Static);
    // The hinge sits on the static stand and reaches the head as its connected body, so the turret
    // has to be given the reference; it would not find the joint on its own object.
    HingeJoint& hinge = stand->Add<HingeJoint>();
    hinge.connectedBody = head->Get<Body>();
    hinge.maxMotorTorque = 50;
    Turret& t = head->Add<Turret>();
    t.hinge = hinge;
    t.main = head;
    t.bulletPos = muzzle;
    t.gun = head->Add<Gun>();
    return &t;
  }
  // A stand-in human: a root holding one limb, a box with a body.
  static Ref<SceneObject> Human(Vec2 at, float health = 100) {
    Ref<SceneObject> root = World::Get().Create("Human");
    Ref<SceneObject> limb = World::Get().Create("Head", root);
    limb->SetPosition(Vec3(at, 0));
    limb->Add<Body>().SetType(BodyType::Static);
    limb->Add<BoxCollider>().size = {0.3f, 1};
    HumanController& controller = limb->Add<HumanController>();
    controller.health = health;
    controller.SetEnabled(false);  // a stand-in: its health is the test's alone
    return root;
  }
  static Ref<SceneObject> Wall(Vec2 at) {
    Ref<SceneObject> wall = World::Get().Create("Wall");
    wall->SetPosition(Vec3(at, 0));
    wall->Add<BoxCollider>().size = {0.2f, 3};
    return wall;
  }
  static void Run(float seconds) {
    // The small margin keeps rounding in the summed time from adding a frame: Run(kStep) is
    // exactly one frame and Run(0.2f) is 12.
    for (float t = 0; t < seconds - 1e-6f; t += kStep) World::Get().Frame(kStep);
  }
  // Runs until the gun fires, up to `seconds`; true when it did.
  bool RunUntilFiring(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      World::Get().Frame(kStep);
      // Returns on the very frame the gun is switched on, so the caller sees the aim as it was at
      // that moment.
      if (turret->gun->activationInput > 0) return true;
    }
    return false;
  }

  Turret* turret = nullptr;
};

TEST_F(TurretTest, TurnsToAVisibleHumanAndFiresAtIt) {
  for (float facing : {1.0f, -1.0f}) {
    World::Get().Reset(7);
    Physics::Get().SetGravity({0, 0});
    // Reset destroyed the turret made by SetUp, so the pointer has to be replaced before it is
    // used again. Gravity is also set to zero anew for the fresh world.
    turret = MakeTurret({0, 0}, facing);
    Ref<SceneObject> human = Human({0, 2});  // straight above: a quarter turn either way
    EXPECT_TRUE(RunUntilFiring(3)) << "facing " << facing;
    // The target is the limb that carries the HumanController, not the human's root.
    EXPECT_EQ(turret->target.Get(), &human->Child(0));
    // A mirrored barrel points 180 degrees away from the head's angle. To aim up at 90, the plain
    // turret stands at 90 and the mirrored one at -90, since -90 + 180 = 90.
    const float barrel = turret->Object().Angle() + (facing < 0 ? 180 : 0);
    EXPECT_NEAR(DeltaAngle(barrel, 90), 0, Turret::kAimTolerance) << "facing " << facing;
  }
}

TEST_F(TurretTest, RangeAndHealthDecideTheTarget) {
  // Near, straight ahead and with nothing in between, so only the health of 0 can rule it out.
  Human({1, 0}, 0);
  Run(0.5f);
  EXPECT_FALSE(turret->target) << "a human with health 0 is never picked";
  turret->Object().Get<Body>()->SetType(BodyType::Static);  // held still, so the distance is exact
  Ref<SceneObject> human = Human({0, turret->dist});
  Run(0.2f);
  EXPECT_EQ(turret->target.Get(), &human->Child(0)) << "exactly at the range is in range";
  turret->Object().Get<Body>()->SetType(BodyType::Dynamic);
  human->Child(0).SetPosition(Vec3(0, turret->dist + 0.5f, 0));
  // One frame is enough to drop a target, whereas the runs that wait for one to be found allow 0.2
  // s.
  Run(kStep);
  EXPECT_FALSE(turret->target) << "beyond the range it is dropped";
  human->Child(0).SetPosition(Vec3(0, 1, 0));
  Run(0.2f);
  ASSERT_TRUE(turret->target);
  human->Child(0).Get<HumanController>()->health = 0;
  Run(kStep);
  EXPECT_FALSE(turret->target) << "a target that dies is dropped";
}

TEST_F(TurretTest, HiddenHumanIsSkippedAndDoesNotClearAVisibleOne) {
  Ref<SceneObject> hidden = Human({2, 0});
  // The wall fills x from 0.9 to 1.1 and is 3 high, so it cuts the straight line from the turret
  // to the human at x = 2.
  Wall({1, 0});
  Run(0.2f);
  EXPECT_FALSE(turret->target);
  EXPECT_TRUE(turret->lastTargets.empty()) << "a scan that finds nobody forgets the hidden";
  Ref<SceneObject> visible = Human({-2, 0.5f});
  // Whichever order the search lists them in, the visible one is the target.
  Run(0.2f);
  EXPECT_EQ(turret->target.Get(), &visible->Child(0));
  ASSERT_EQ(turret->lastTargets.size(), 1u);
  // lastTargets holds the roots of humans, unlike target, which is a limb. The hidden human is
  // remembered here only because the same scan found a visible one.
  EXPECT_EQ(turret->lastTargets[0].Get(), hidden.Get());
  EXPECT_TRUE(RunUntilFiring(3));
}

TEST_F(TurretTest, GunIsOffUnlessTheLineOfFireIsClearAndAFrozenTurretHolds) {
  Human({0, 2});
  ASSERT_TRUE(RunUntilFiring(3));
  // Frozen on the frame it fires, with the human still in view, so the gun has to go off because
  // of the body type alone.
  turret->Object().Get<Body>()->SetType(BodyType::Static);
  const float command = turret->thisAng;
  Run(0.2f);
  EXPECT_EQ(turret->gun->activationInput, 0) << "a frozen turret does not shoot";
  EXPECT_EQ(turret->thisAng, command) << "and keeps its last command";
  turret->Object().Get<Body>()->SetType(BodyType::Dynamic);
  Ref<SceneObject> wall = Wall({0, 1});
  // Turned by 90 degrees the wall lies flat, 3 wide and 0.2 high at y = 1, across the line to the
  // human at y = 2.
  wall->SetAngle(90);
  Run(0.5f);
  EXPECT_EQ(turret->gun->activationInput, 0) << "never through a wall";
  EXPECT_FALSE(turret->target);
}

TEST_F(TurretTest, BrokenHingeStopsTheTurret) {
  Human({0, 2});
  Run(0.1f);
  World::Get().Destroy(Ref<Component>(turret->hinge.Get()));
  // The turret gets one frame to notice that its hinge is gone; the gun must then stay off for a
  // full second although the human is still in view.
  Run(kStep);
  for (int i = 0; i < 60; i++) {
    World::Get().Frame(kStep);
    EXPECT_EQ(turret->gun->activationInput, 0);
  }
}

TEST_F(TurretTest, TornHingeShowsTheWreckOnce) {
  Ref<SceneObject> wreck = World::Get().CreateDormant("Wreck");
  turret->explosionEffect = World::Get().MakeTemplate(wreck);
  HingeJoint& hinge = *turret->hinge;
  hinge.breakForce = 1;  // N: the shove below tears it
  // TurretMain goes on the stand, the object that holds the hinge, and passes the break on to the
  // turret through this reference.
  hinge.Object().Add<TurretMain>().turret = Ref<Turret>(turret);
  turret->Object().Get<Body>()->SetVelocity({30, 0});
  Run(0.2f);
  int wrecks = 0;
  // The "(Clone)" suffix counts only copies and not the dormant original. An entry can be empty,
  // so it is tested before its name is read.
  for (const Ref<SceneObject>& root : World::Get().Roots()) wrecks += root && root->name == "Wreck(Clone)";
  EXPECT_EQ(wrecks, 1);
  EXPECT_FALSE(turret->hinge) << "the hinge is gone";
}

}  // namespace
}  // namespace kb
