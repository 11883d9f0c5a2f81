// The limbs of the stock human: the numbers of each kind of hit, bleeding, bursting and the pieces'
// identities, bone breaks and heals, frost, walking on a lost foot, and holding.
#include <gtest/gtest.h>

#include <algorithm>

#include "../core/core_fixture.h"
#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "core/properties.h"
#include "devices/blades/blade_script.h"
#include "living/animation_controller.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

// Strikes, breaks, freezes and bursts the limbs of a human standing on the ground, and checks the
// cost to the limb, to the head's integrity and to the tree of pieces. Damage numbers show at
// once, but removing a burst limb, bleeding, bone heals and thawing need frames, so RunFor
// separates cause from check. The limbs hang in one tree below the head; when one bursts, its
// children move up to the human and get a rootIndex of their own. Limb and Brain look objects up
// by path on every call, so neither may be used for a limb that has come off or a head that has
// burst.
class HumanTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Ref<SceneObject> ground = World::Get().Create("Ground");
    // Centred at -0.5 with a height of 1, so the top lies at 0, where the human is placed.
    ground->SetPosition(Vec2(0, -0.5f));
    ground->Add<BoxCollider>().size = Vec2(100, 1);
    human = World::Get().Instantiate(HumanTemplate(), Vec3(0, 0, 0));
    RunFor(0.1);  // started and standing
  }
  // Dereferences without a check: the limb must still be at its usual path. Tests that go on after
  // a burst take a Ref beforehand.
  HumanController& Limb(HumanPart part) {
    return *human->FindPath(HumanPartPath(part))->Get<HumanController>();
  }
  Head& Brain() { return *human->FindPath("Head")->Get<Head>(); }
  Ref<SceneObject> human;
};

TEST_F(HumanTest, EachKindOfHitCostsWhatItShould) {
  // The table calls different overloads of Hit through captureless lambdas, which convert to the
  // plain function pointer kept here.
  struct Case {
    const char* what;
    HumanPart part;
    bool infected;
    void (*hit)(HumanController&);
    float health;  // left of 100
    float brain;   // left of 1500
  };
  // The figures show each kind's rates. A bullet of 30 costs 10 health and 3 integrity; on an
  // infected arm the health cost falls to 0.5 while the brain still pays 3, but an infected head
  // gets no such relief. An area hit of 20 costs 20 and 12. A blade of 40 on an infected arm costs
  // 2 and 0.2.
  const Case cases[] = {
      {"bullet 30", HumanPart::UpperArmFront, false,
       [](HumanController& l) { l.Hit(l.Object().Position(), 30, Quat(1, 0, 0, 0)); }, 90, 1497},
      {"bullet 30 on an infected arm", HumanPart::UpperArmFront, true,
       [](HumanController& l) { l.Hit(l.Object().Position(), 30, Quat(1, 0, 0, 0)); }, 99.5f, 1497},
      {"bullet 30 on an infected head", HumanPart::Head, true,
       [](HumanController& l) { l.Hit(l.Object().Position(), 30, Quat(1, 0, 0, 0)); }, 90, 1497},
      {"area 20", HumanPart::UpperLegFront, false,
       [](HumanController& l) { l.Hit(l.Object().Position(), 20); }, 80, 1488},
      {"blade 40 on an infected arm", HumanPart::LowerArmFront, true,
       [](HumanController& l) { l.Hit(l.Object().Position(), 40, Quat(1, 0, 0, 0), false); }, 98, 1499.8f},
      {"custom colour 100", HumanPart::MiddleBody, false,
       [](HumanController& l) { l.HitCustomColor(l.Object().Position(), 100, Color(0, 1, 1, 1)); }, 0, 1400},
      {"impact of power 12", HumanPart::UpperBody, false,
       [](HumanController& l) {
         // This form of Hit takes no damage argument and reads hitPower, so the field has to be
         // set first. Power 12 costs 60 health and 12 integrity.
         l.hitPower = 12;
         l.Hit(l.Object().Position());
       },
       40, 1488},
      {"impact of power 9", HumanPart::UpperBody, false,
       [](HumanController& l) {
         // Costs nothing at all, so a blow starts to hurt somewhere above 9 and no higher than 12.
         l.hitPower = 9;
         l.Hit(l.Object().Position());
       },
       100, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one human, and some strike the same limb, so each starts from full health,
    // no infection and an idle ticker.
    for (HumanController* limb : human->GetAllInChildren<HumanController>()) {
      limb->health = HumanController::kFullHealth;
      limb->infected = false;
      limb->damageTicker = 0;
    }
    Brain().integrity = Head::kFullIntegrity;
    HumanController& limb = Limb(c.part);
    // Has to follow the loop above, which clears the flag on every limb.
    limb.infected = c.infected;
    c.hit(limb);
    EXPECT_NEAR(limb.health, c.health, 1e-3f);
    EXPECT_NEAR(Brain().integrity, c.brain, 1e-3f);
  }
}

TEST_F(HumanTest, CustomColourHitCountsNoWoundAndImpactRaisesTheTicker) {
  HumanController& limb = Limb(HumanPart::UpperBody);
  limb.HitCustomColor(limb.Object().Position(), 10, Color(0, 1, 1, 1));
  EXPECT_EQ(limb.woundCount, 0);
  EXPECT_TRUE(limb.woundsPositions.empty());
  // Starts from zero so that the 1200 below comes from the impact alone: 100 for each unit of
  // power 12.
  limb.damageTicker = 0;
  limb.hitPower = 12;
  limb.Hit(limb.Object().Position());
  EXPECT_FLOAT_EQ(limb.damageTicker, 1200);
}

// |v| = 16 and an impulse of 3 make a blow of power 12 (60 health), unless what struck is a bullet
// or a blade, which hurt through their own hits.
TEST_F(HumanTest, ABlowCountsUnlessABulletOrABladeStruck) {
  // `make` dresses the striker as a bullet, a blade or nothing special before the contact is
  // built.
  struct Case {
    const char* what;
    void (*make)(SceneObject&);
    float health;
  };
  const Case cases[] = {
      {"a crate", [](SceneObject&) {}, 40},
      {"a bullet", [](SceneObject& o) { o.tag = Tag("Bullet"); }, 100},
      {"a blade", [](SceneObject& o) { o.Add<BladeScript>(); }, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HumanController& limb = Limb(HumanPart::UpperBody);
    limb.health = HumanController::kFullHealth;
    Ref<SceneObject> striker = World::Get().Create("Striker");
    c.make(*striker);
    // The contact is filled in and delivered by hand, so speed and impulse are exact and do not
    // depend on a simulated collision.
    Contact contact;
    contact.collider = Ref<Collider>(limb.Object().Get<Collider>());
    contact.otherCollider = Ref<Collider>(&striker->Add<BoxCollider>());
    contact.relativeVelocity = Vec2(16, 0);
    contact.normalImpulse = 3;
    limb.OnContactBegin(contact);
    EXPECT_NEAR(limb.health, c.health, 1e-3f);
    World::Get().Destroy(striker);
  }
}

TEST_F(HumanTest, FireTakesHealthAndBloodTogether) {
  HumanController& limb = Limb(HumanPart::LowerLegFront);
  limb.health = 5;
  limb.blood = 5;
  // Asks for more than the 5 left of either, and both have to stop at 0 instead of going negative.
  limb.Burn(0.3f);
  EXPECT_EQ(limb.health, 0);
  EXPECT_EQ(limb.blood, 0);
}

TEST_F(HumanTest, BleedingGrowsWithEveryPairOfWounds) {
  HumanController& one = Limb(HumanPart::UpperLegFront);
  HumanController& four = Limb(HumanPart::UpperLegBack);
  // The counts are written directly, as real hits would cost health and open streams before the
  // clock starts.
  one.woundCount = 1;
  four.woundCount = 4;
  RunFor(1);
  EXPECT_EQ(one.blood, HumanController::kFullBlood) << "one wound does not bleed";
  // Four wounds make two pairs, each worth 1 a second; a single wound makes no pair.
  EXPECT_NEAR(four.blood, HumanController::kFullBlood - 2, 0.1f) << "four bleed 2 a second";
}

TEST_F(HumanTest, FourShotsKeepThreeStreamsAndFourWoundPoints) {
  HumanController& limb = Limb(HumanPart::UpperBody);
  // Damage of 1 keeps the limb far from bursting, so only the bookkeeping of wounds is tested. The
  // fourth shot is recorded in full but opens no new stream.
  for (int i = 0; i < 4; i++) limb.Hit(limb.Object().Position(), 1, Quat(1, 0, 0, 0));
  EXPECT_EQ(limb.woundsPositions.size(), 4u);
  EXPECT_EQ(limb.woundCount, 4);
  EXPECT_EQ(limb.woundsObjects.size(), 3u);
}

// Pieces that come off keep identities of their own, however many came off or are gone.
TEST_F(HumanTest, BurstLimbsDropTheirChildrenAsPiecesOfTheirOwn) {
  HumanController& thigh = Limb(HumanPart::UpperLegFront);
  // Refs are taken before the burst: the thigh's turns false when it goes, and the shin can no
  // longer be reached by a path that leads through the thigh.
  Ref<SceneObject> thighObject = thigh.ObjectRef();
  Ref<SceneObject> shin = human->FindPath(HumanPartPath(HumanPart::LowerLegFront))->Self();
  thigh.Hit(thigh.Object().Position(), 25000);
  // Falls before any frame has run, while the thigh can still be reached.
  thigh.Hit(thigh.Object().Position(), 25000);  // a limb bursts once
  RunFor(0.05);
  EXPECT_FALSE(thighObject) << "the burst limb is gone";
  ASSERT_TRUE(shin);
  EXPECT_EQ(shin->ParentPtr(), human.Get());
  // 0 stands for the main body, so a piece that came off needs another number.
  const int shinPiece = shin->Get<HumanController>()->rootIndex;
  EXPECT_NE(shinPiece, 0);
  EXPECT_EQ(shin->FindChild("Foot")->Get<HumanController>()->rootIndex, shinPiece)
      << "the foot comes with it";
  EXPECT_EQ(Brain().controllersCount, 11);

  Ref<SceneObject> backShin = human->FindPath(HumanPartPath(HumanPart::LowerLegBack))->Self();
  HumanController& backThigh = Limb(HumanPart::UpperLegBack);
  backThigh.Hit(backThigh.Object().Position(), 25000);
  RunFor(0.05);
  ASSERT_TRUE(backShin);
  EXPECT_NE(backShin->Get<HumanController>()->rootIndex, shinPiece);
  // If a new identity came from the number of pieces present, losing this one could hand the arm
  // the back shin's number.
  World::Get().Destroy(shin);  // the first piece goes; the second keeps its identity
  RunFor(0.05);
  HumanController& forearm = Limb(HumanPart::LowerArmFront);
  Ref<SceneObject> forearmObject = forearm.ObjectRef();
  HumanController& upperArm = Limb(HumanPart::UpperArmFront);
  upperArm.Hit(upperArm.Object().Position(), 25000);
  RunFor(0.05);
  ASSERT_TRUE(forearmObject);
  const int armPiece = forearmObject->Get<HumanController>()->rootIndex;
  EXPECT_NE(armPiece, 0);
  EXPECT_NE(armPiece, backShin->Get<HumanController>()->rootIndex)
      << "a new piece never takes a live one's identity";
  for (HumanController* limb : human->GetAllInChildren<HumanController>()) {
    // The main body is whatever still hangs below the head. Limbs outside both it and the forearm
    // belong to earlier pieces and must differ from the arm.
    if (limb->Object().IsChildOf(*human->FindPath("Head"))) {
      EXPECT_EQ(limb->rootIndex, 0) << limb->Object().name << " stays on the main body";
    } else if (!limb->Object().IsChildOf(*forearmObject)) {
      EXPECT_NE(limb->rootIndex, armPiece) << limb->Object().name << " shares no identity with the arm";
    }
  }
}

TEST_F(HumanTest, AnImmortalLimbNeverBursts) {
  HumanController& limb = Limb(HumanPart::UpperArmBack);
  // Set after the fixture has started the limb, and directly, so just this one limb is protected.
  limb.isImmortal = true;
  limb.Hit(limb.Object().Position(), 30000);
  RunFor(0.05);
  EXPECT_TRUE(human->FindPath(HumanPartPath(HumanPart::UpperArmBack)));
  EXPECT_EQ(limb.health, HumanController::kFullHealth);
}

TEST_F(HumanTest, TheBodyStillReadsItsBloodColourAfterTheHeadBursts) {
  // Copied now, since Brain() may not be called once the head is gone.
  const Color blood = Brain().color;
  HumanController& head = Limb(HumanPart::Head);
  HumanController& arm = Limb(HumanPart::UpperArmFront);
  head.Hit(head.Object().Position(), 25000);
  RunFor(0.05);
  ASSERT_FALSE(human->FindPath("Head")) << "the head burst";
  EXPECT_EQ(arm.BloodColor(), blood);
  // Both a bullet and an area hit, because each would normally charge the brain, which no longer
  // exists.
  arm.Hit(arm.Object().Position(), 30, Quat(1, 0, 0, 0));
  arm.Hit(arm.Object().Position(), 20);
  RunFor(0.5);  // frames on a headless body raise no exception
}

TEST_F(HumanTest, ABrokenBoneKillsOnlyItsLimbAndHealsBackIntoItsRange) {
  HumanController& forearm = Limb(HumanPart::LowerArmFront);
  HumanController& upper = Limb(HumanPart::UpperArmFront);
  // Read before the break, since the loss is checked as a difference and not against full
  // integrity.
  const float brain = Brain().integrity;
  upper.BreakBone();
  EXPECT_EQ(upper.health, 0);
  EXPECT_GT(forearm.health, 0) << "the limb below lives on";
  EXPECT_EQ(Brain().integrity, brain - HumanController::kBoneBreakBrainDamage);
  RunFor(0.05);
  EXPECT_TRUE(upper.isBoneBreak);

  // Kept to tell a rebuilt hinge from a repaired one: it turns false when the old joint is
  // destroyed. The break force is copied now for the same reason.
  Ref<HingeJoint> broken = upper.hinge;
  const float breakForce = broken->breakForce;
  upper.StartBoneHeal();
  upper.StartBoneHeal();  // one heal a limb
  RunFor(0.1);
  EXPECT_FALSE(broken) << "the hinge was rebuilt";
  ASSERT_TRUE(upper.hinge);
  EXPECT_TRUE(upper.hinge->useLimits);
  EXPECT_EQ(upper.hinge->breakForce, breakForce) << "the healed bone is as strong";
  EXPECT_FALSE(upper.boneIsHealing);
  // The limb's Properties keeps a list of joints, and the new hinge has to be entered there in
  // place of the old.
  const auto& joints = upper.properties->joints;
  EXPECT_NE(std::find(joints.begin(), joints.end(), Ref<Joint>(upper.hinge.Get())), joints.end());
  // The hinge is rebuilt first, and the broken flag is expected to clear later, so this check gets
  // more frames.
  RunFor(0.1);
  EXPECT_FALSE(upper.isBoneBreak);
}

TEST_F(HumanTest, ABoneHealLeavesAHingeWithNothingOnItsOtherSideAsItIs) {
  HumanController& upper = Limb(HumanPart::UpperArmFront);
  upper.BreakBone();
  Ref<HingeJoint> broken = upper.hinge;
  // Leaves the joint alive but attached to nothing, as when the limb above is gone.
  broken->connectedBody = {};
  upper.StartBoneHeal();
  RunFor(0.1);
  EXPECT_TRUE(broken) << "not rebuilt against nothing";
  EXPECT_EQ(upper.hinge.Get(), broken.Get());
  EXPECT_FALSE(broken->useLimits);
  EXPECT_TRUE(upper.isBoneBreak);
  EXPECT_FALSE(upper.boneIsHealing) << "the heal gave up rather than waiting for ever";
}

TEST_F(HumanTest, ABoneHealsWhenTheLimbAndItsParentLieEitherSideOfTheHalfTurn) {
  HumanController& upper = Limb(HumanPart::UpperArmFront);
  upper.BreakBone();
  // Frames still run at time scale 0, and the heal is expected to finish on them.
  World::Get().time.timeScale = 0;  // the poses set below stay put
  SceneObject& parent = *upper.Object().ParentPtr();
  // A bend in the middle of the range, with the parent's angle past +-180 from the limb's.
  const float mid = (upper.boneLimits.x + upper.boneLimits.y) / 2;
  // The sign is chosen so that adding the bend crosses the half turn. With a bend of 30, the limb
  // is at 179 and the parent at 209, which wraps to -151: 330 apart as plain numbers, though only
  // 30 in truth.
  const float limbAngle = mid > 0 ? 179 : -179;
  parent.SetAngle(WrapAngle(limbAngle + mid));
  upper.Object().SetAngle(limbAngle);
  // Makes sure that the angles really fall on opposite sides; otherwise a plain subtraction would
  // pass as well.
  ASSERT_GT(std::abs(parent.Angle() - upper.Object().Angle()), 180);
  Ref<HingeJoint> broken = upper.hinge;
  upper.StartBoneHeal();
  RunFor(0.05);
  EXPECT_FALSE(upper.isBoneBreak);
  EXPECT_FALSE(broken) << "the hinge was rebuilt";
  ASSERT_TRUE(upper.hinge);
  // The new hinge counts its angle from the pose it is built in, so the limits shift by the
  // present bend. A range of 0 to 60 healed at 30 becomes -30 to 30.
  EXPECT_NEAR(upper.hinge->lowerAngle, upper.boneLimits.x - mid, 0.1f) << "the same range about today's bend";
  EXPECT_NEAR(upper.hinge->upperAngle, upper.boneLimits.y - mid, 0.1f);
}

TEST_F(HumanTest, ThawedWoundsBleedAgainOnlyWithGoreAndBlood) {
  // `streams` is the number expected after the thaw; the wound count must come back as 2 in all
  // three cases.
  struct Case {
    const char* name;
    HumanPart part;
    bool gore;
    float blood;
    size_t streams;
  } cases[] = {
      {"gore and blood", HumanPart::MiddleBody, true, HumanController::kFullBlood, 2},
      {"gore off", HumanPart::UpperBody, false, HumanController::kFullBlood, 0},
      {"no blood left", HumanPart::LowerBody, true, 0, 0},
  };
  // Each case has a limb to itself, so nothing needs to be reset between them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HumanController& limb = Limb(c.part);
    limb.Hit(limb.Object().Position(), 1, Quat(1, 0, 0, 0));
    limb.Hit(limb.Object().Position(), 1, Quat(1, 0, 0, 0));
    // Below zero the limb freezes: the count drops to 0 and the streams go, while woundsStopped
    // remembers that there were wounds.
    limb.properties->temperature = -5;
    RunFor(0.05);
    EXPECT_TRUE(limb.woundsStopped);
    EXPECT_EQ(limb.woundCount, 0);
    EXPECT_TRUE(limb.woundsObjects.empty());
    // Gore and blood are changed while the limb is frozen, because they are looked at when the
    // thaw reopens the wounds.
    limb.isGoreOn = c.gore;
    limb.blood = c.blood;
    limb.properties->temperature = 5;
    RunFor(0.05);
    EXPECT_EQ(limb.woundCount, 2) << "the wounds are open again";
    EXPECT_EQ(limb.woundsObjects.size(), c.streams);
  }
}

TEST_F(HumanTest, AHumanWithoutAFootNeitherStandsNorWalks) {
  Animator& animator = *human->Get<Animator>();
  RunFor(0.2);
  World::Get().Destroy(Limb(HumanPart::FootBack).ObjectRef());
  // Leaning forward as a walker does.
  Limb(HumanPart::Head)
      .Object()
      .SetPosition(Limb(HumanPart::LowerBody).Object().Position() + Vec3(0.12f, 0.86f, 0));
  // Kept short so that the body has hardly moved from the lean given above.
  RunFor(0.02);
  EXPECT_FALSE(animator.GetBool("Walk"));
  EXPECT_EQ(animator.GetFloat("Angle"), 0);
}

TEST_F(HumanTest, WalkingStartsStrictlyInsideTheLean) {
  // The first bound is the one nearer to upright, not the smaller one: mirrored, the range runs
  // from -0.1 to -0.16. Both ends are excluded.
  EXPECT_TRUE(AnimationController::isInRange(0.12f, 0.1f, 0.16f));
  EXPECT_TRUE(AnimationController::isInRange(-0.12f, 0.1f * -1, 0.16f * -1)) << "mirrored";
  EXPECT_FALSE(AnimationController::isInRange(0.1f, 0.1f, 0.16f));
  EXPECT_FALSE(AnimationController::isInRange(0.16f, 0.1f, 0.16f));
}

TEST_F(HumanTest, AHeldObjectThatIsDestroyedTakesTheHoldJointsWithIt) {
  HumanController& hand = Limb(HumanPart::LowerArmFront);
  // Tried with nothing around first, to show that an empty reach leaves takenObj unset.
  hand.Active();
  EXPECT_FALSE(hand.takenObj) << "nothing holdable within reach";
  Ref<SceneObject> ball = World::Get().Create("Ball");
  ball->SetPosition(hand.Object().Position() + Vec3(0.3f, 0, 0));
  ball->Add<Body>().SetMass(0.5f);
  ball->Add<CircleCollider>().radius = 0.1f;
  ball->Add<Properties>().canBeTaken = true;
  // Lies at 0.1 against the ball's 0.3, so picking by distance alone would choose it; its mass of
  // 4 rules it out.
  Ref<SceneObject> heavy = World::Get().Create("Anvil");
  heavy->SetPosition(hand.Object().Position() + Vec3(0.1f, 0, 0));
  heavy->Add<Body>().SetMass(4);
  heavy->Add<CircleCollider>().radius = 0.1f;
  heavy->Add<Properties>().canBeTaken = true;
  RunFor(0.02);
  hand.Active();
  ASSERT_EQ(hand.takenObj, ball.Get()) << "the nearer one is too heavy";
  // Holding makes two hinges, and both are kept as Refs so that their removal can be seen after
  // the hand has let go.
  Ref<HingeJoint> first = hand.takenHinge1, second = hand.takenHinge2;
  EXPECT_TRUE(first && second);
  World::Get().Destroy(ball);
  RunFor(0.05);
  EXPECT_FALSE(hand.takenObj);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  // The list of things held before must not keep an entry for the destroyed ball either.
  EXPECT_TRUE(hand.lastTakenObjects.empty());
}

}  // namespace
}  // namespace kb
