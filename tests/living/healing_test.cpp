// Heals, infections and the effects that needles and sprays deliver to a limb.
#include <gtest/gtest.h>

#include "core/properties.h"
#include "living/effects.h"
#include "living/human_save_data.h"
#include "medical_fixture.h"
#include "platform/physics/joints.h"

namespace kb {
namespace {

using HealingTest = StandingHumanTest;

// Gives heals, infections, immortality and bone heals to limbs of a standing human, by message or
// by direct call, and reads the result from the limb, its neighbours and the head. Some effects
// act within the call, such as closing wounds, while others run over many slow updates and spread
// on the way. The tests therefore alternate checks with RunFor, and short waits are given in slow
// update periods. Blood colour and brain integrity sit on the head, so a hit or heal on an arm
// shows there too.
constexpr float kTick = HumanController::kSlowUpdatePeriod;

// Goes through the real save capture to see what would be stored. The callback stands for the
// object lookup and answers -1 throughout, which does not matter as only the immortal flag is
// read.
bool SavedImmortal(const HumanController& limb) {
  return CaptureHuman(limb, [](const SceneObject&) { return -1; }).immortal;
}

TEST_F(HealingTest, AHealClosesWoundsRefillsSpreadsOnceAndSetsTheBone) {
  HumanController& arm = Limb(HumanPart::UpperArmFront);
  HumanController& body = Limb(HumanPart::UpperBody);
  HumanController& forearm = Limb(HumanPart::LowerArmFront);
  // The arm, its bone, the brain and the blood colour are all spoiled first, so no check below can
  // pass on an untouched default.
  for (int i = 0; i < 5; i++) arm.Hit(arm.Object().Position(), 10, Quat(1, 0, 0, 0));
  arm.BreakBone();
  Brain().integrity = 700;
  Brain().color = Color(0, 1, 0, 1);
  ASSERT_GT(arm.woundCount, 0);

  arm.Object().Send("HealPx", Vec3(0, 0.1f, 0), true);
  EXPECT_EQ(arm.woundCount, 0) << "wounds close at once";
  EXPECT_TRUE(arm.woundsObjects.empty());
  EXPECT_EQ(Brain().color, Brain().originalColor);
  // Two periods, so that at least one slow update falls inside whatever the frame timing.
  RunFor(2 * kTick);
  EXPECT_EQ(arm.health, HumanController::kFullHealth);
  EXPECT_EQ(arm.blood, HumanController::kFullBlood);
  EXPECT_EQ(Brain().integrity, Head::kFullIntegrity);
  EXPECT_TRUE(arm.isOnEffect);
  EXPECT_EQ(body.healMultiply, 0) << "not passed on before its 15th tick";

  // Carries the heal past its 15th tick, when it goes to the neighbours.
  RunFor(0.15);
  EXPECT_GT(body.healMultiply, 0) << "the parent takes it";
  EXPECT_GT(forearm.healMultiply, 0) << "and the child";
  EXPECT_EQ(forearm.originTransform.Get(), &arm.Object());
  RunFor(0.3);  // 43 ticks in all
  EXPECT_EQ(arm.healMultiply, 0);
  EXPECT_TRUE(arm.healPositions.empty());
  // The bone heal runs on a course of its own and may already have finished here, so either state
  // proves that it began.
  EXPECT_TRUE(arm.boneIsHealing || !arm.isBoneBreak) << "the bone heal started";
  // Lets the copies in the neighbours run out too. A heal passed back and forth between limbs
  // would still show in the sum below.
  RunFor(1);
  EXPECT_FALSE(arm.isOnEffect);
  EXPECT_EQ(arm.healMultiply + body.healMultiply + forearm.healMultiply, 0) << "it never came back";
}

TEST_F(HealingTest, AHealWashesOutAcidAndChar) {
  HumanController& leg = Limb(HumanPart::UpperLegFront);
  Effects& effects = *LimbObject(HumanPart::UpperLegFront).Get<Effects>();
  effects.Acid(Vec3(0, 0.1f, 0));
  // Char is set directly on the limb, while the acid sits in Effects; one HealPx has to clear
  // both.
  leg.rottenScale = 0.2f;
  ASSERT_FALSE(effects.acidPositions.empty());
  leg.HealPx(Vec3(0, 0, 0));
  EXPECT_TRUE(effects.acidPositions.empty());
  EXPECT_EQ(effects.acidMultiply, Effects::kNoAcid);
  EXPECT_EQ(leg.rottenScale, 0);
  EXPECT_EQ(leg.rottenTicker, HumanController::kFreshRotTicker);
}

TEST_F(HealingTest, AnInfectionShieldsTheLimbThenLeavesItInfectedAndBiting) {
  HumanController& arm = Limb(HumanPart::UpperArmBack);
  arm.Object().Send("InfectPx", Vec3(0, 0, 0), true);
  EXPECT_EQ(Brain().color, HumanController::kInfectionColor) << "the whole human's blood";
  RunFor(2 * kTick);
  // While it runs, the infection raises isImmortal as a temporary shield. IsReallyImmortal tells
  // that apart from lasting immortality, and saving follows the latter.
  EXPECT_TRUE(arm.isImmortal);
  EXPECT_FALSE(arm.IsReallyImmortal());
  EXPECT_FALSE(SavedImmortal(arm)) << "a save must not keep the shield";
  // A second dose in mid-course: the infection must still be over after the 0.8 seconds below.
  arm.InfectPx(Vec3(0, 0, 0));
  RunFor(0.8);  // 75 ticks
  EXPECT_EQ(arm.onInfectMultiply, 0);
  EXPECT_TRUE(arm.infected);
  EXPECT_FALSE(arm.isImmortal);
  EXPECT_EQ(arm.infectedWounds, HumanController::kInfectedBites);
  // The level is back at 0 by now, so a refused dose leaves 0 and an accepted one would raise it.
  const float progress = arm.onInfectMultiply;
  arm.InfectPx(Vec3(0, 0, 0));
  EXPECT_EQ(arm.onInfectMultiply, progress) << "an infected limb takes no second infection";
  EXPECT_GT(Limb(HumanPart::UpperBody).onInfectMultiply, 0) << "it spread";
  EXPECT_EQ(Brain().color, HumanController::kInfectionColor);

  arm.HealPx(Vec3(0, 0, 0));
  EXPECT_FALSE(arm.infected) << "a heal cures it";
}

TEST_F(HealingTest, AnInfectionLeavesRealImmortalityAlone) {
  HumanController& arm = Limb(HumanPart::UpperArmBack);
  // Comes before the infection, whose end drops its own shield and must not take this one along.
  arm.MakeImmortal();
  arm.InfectPx(Vec3(0, 0, 0));
  RunFor(0.8);
  EXPECT_TRUE(arm.infected);
  EXPECT_TRUE(arm.isImmortal);
  EXPECT_TRUE(arm.IsReallyImmortal());
  EXPECT_TRUE(SavedImmortal(arm));
}

TEST_F(HealingTest, ABurnKeepsTheLimbOnEffect) {
  HumanController& leg = Limb(HumanPart::LowerLegFront);
  Effects& effects = *LimbObject(HumanPart::LowerLegFront).Get<Effects>();
  // Sets the level just above rest, without any burn spot: the level alone has to hold the flag.
  effects.burnMultiply = Effects::kNoBurn + 1;
  RunFor(2 * kTick);
  EXPECT_TRUE(leg.isOnEffect);
  effects.burnMultiply = Effects::kNoBurn;
  RunFor(2 * kTick);
  EXPECT_FALSE(leg.isOnEffect);
}

TEST_F(HealingTest, RegenRaisesEveryPieceWithNextToNoBlood) {
  // Bursting the upper arm leaves the forearm as a separate piece directly under the human, which
  // is why the plain path below finds it.
  Burst(HumanPart::UpperArmFront);
  for (HumanController* limb : human->GetAllInChildren<HumanController>()) limb->health = 0;
  HumanController& forearm = *human->FindPath("LowerArm")->Get<HumanController>();
  ASSERT_NE(forearm.rootIndex, 0) << "the forearm came off";
  // Sent to the torso alone, yet the loop expects the loose forearm to rise as well. Regen thus
  // crosses pieces, unlike the effects in the next test.
  Limb(HumanPart::UpperBody).Object().Send("Regen", Vec3(0, 0, 0), true);
  for (HumanController* limb : human->GetAllInChildren<HumanController>()) {
    EXPECT_EQ(limb->health, HumanController::kFullHealth) << limb->Object().name;
    EXPECT_EQ(limb->blood, 1) << limb->Object().name;
  }
}

TEST_F(HealingTest, WholeHumanEffectsReachOnlyTheReceiversPiece) {
  Burst(HumanPart::UpperArmFront);
  HumanController& forearm = *human->FindPath("LowerArm")->Get<HumanController>();
  HumanController& body = Limb(HumanPart::UpperBody);
  // Needles and sprays send each effect with the point they struck.
  forearm.Object().Send("MakeImmortal", Vec3(0, 0, 0), true);
  EXPECT_TRUE(forearm.isImmortal);
  EXPECT_FALSE(body.isImmortal);
  forearm.Object().Send("UnderWaterBreath", Vec3(0, 0, 0), true);
  EXPECT_FALSE(Brain().canBreathUnderWater) << "the forearm is no longer on the head";

  body.Object().Send("MakeImmortal", Vec3(0, 0, 0), true);
  for (HumanController* limb : human->GetAllInChildren<HumanController>()) {
    // Limbs of other pieces are passed over; the forearm was made immortal by its own message and
    // would prove nothing here.
    if (limb->rootIndex != body.rootIndex) continue;
    EXPECT_TRUE(limb->isImmortal) << limb->Object().name;
    EXPECT_FALSE(limb->properties->canBurn) << limb->Object().name;
    // A limb may have no such joint, so the pointer is tested before either joint is read.
    if (limb->distJoint) {
      EXPECT_EQ(limb->distJoint->breakForce, Joint::kUnbreakable);
      EXPECT_EQ(limb->hinge->breakForce, Joint::kUnbreakable) << "the bone joint holds as the flesh does";
    }
  }
  body.Object().Send("UnderWaterBreath", Vec3(0, 0, 0), true);
  EXPECT_TRUE(Brain().canBreathUnderWater);
}

TEST_F(HealingTest, HealBoneSetsOnlyABrokenBone) {
  HumanController& shin = Limb(HumanPart::LowerLegBack);
  // The bone is whole at this point, so the message must not start a heal.
  shin.Object().Send("HealBone", Vec3(0, 0, 0), true);
  EXPECT_FALSE(shin.boneIsHealing);
  shin.BreakBone();
  RunFor(0.02);
  // Sent without a point this time; the message has to work in both forms.
  shin.Object().Send("HealBone");
  RunFor(0.2);
  EXPECT_FALSE(shin.isBoneBreak);
  // A broken bone's hinge swings without limits, so having them back shows that it was set.
  EXPECT_TRUE(shin.hinge->useLimits);
}

}  // namespace
}  // namespace kb
