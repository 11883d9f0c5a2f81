// Journeys of the ragdoll human on the game's Default map: standing, shoves, walking, sitting,
// being dragged by a hand, falls, broken bones, bleeding out, tearing, drowning and holding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "content/misc/misc_props.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "core/splash.h"
#include "lib/game_fixture.h"
#include "living/animation_controller.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

// Runs the stock human through the live Game scene and judges it by what its limbs report after
// timed waits. A test spawns its humans on the ground or above it, lets them settle, acts on one
// limb or on the whole body, and then reads health, blood, bone and animation state back. The
// per-human helpers walk the limb controllers under the human's root, so a torn limb that stays
// under that root is still counted. Waits add up within a test, so changing one shifts the moment
// at which later checks look.
constexpr float kStandingHeadHeight = 1.7f;  // world units above the ground; it stands at about 1.98

class HumanJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }

  // A human with its soles at (x, y), facing +x or mirrored.
  Ref<SceneObject> Spawn(float x, float y = 0, bool mirrored = false) {
    Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(x, y, 0));
    // Mirroring is a negative x scale on the root, so the human faces and walks towards -x.
    if (mirrored) human->SetLocalScale(Vec3(-1, 1, 1));
    return human;
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Look(Vec2 at, float size) {
    std::string error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(at, size, &view, &error)) << error;
  }
  void Shot(const std::string& file) {
    std::string error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  // The point is projected through the main camera as it stands now, so call Look first and keep
  // the camera still for the whole gesture.
  void Touch(const std::string& phase, Vec3 world) {
    std::string error;
    Vec2 screen = GlobalSetting::mainCamera->WorldToScreen(world);
    ASSERT_TRUE(driver().Touch(0, phase, screen, &error)) << error;
  }
  // Both the path and the controller are dereferenced unchecked, so the part must still be at its
  // usual path. A test that detaches a limb keeps its own reference to it beforehand.
  static HumanController& Limb(const Ref<SceneObject>& human, HumanPart part) {
    return *human->FindPath(HumanPartPath(part))->Get<HumanController>();
  }
  static float HeadHeight(const Ref<SceneObject>& human) {
    return Limb(human, HumanPart::Head).Object().Position().y;
  }
  static int LivingLimbs(const Ref<SceneObject>& human) {
    int alive = 0;
    for (HumanController* limb : human->GetAllInChildren<HumanController>())
      if (limb->health > 0) alive++;
    return alive;
  }
  // The search starts from full health, so the result equals kFullHealth exactly when no limb has
  // lost any. Tests use that equality to mean "unharmed".
  static float LowestHealth(const Ref<SceneObject>& human) {
    float lowest = HumanController::kFullHealth;
    for (HumanController* limb : human->GetAllInChildren<HumanController>())
      lowest = std::min(lowest, limb->health);
    return lowest;
  }
  static int BrokenBones(const Ref<SceneObject>& human) {
    int broken = 0;
    for (HumanController* limb : human->GetAllInChildren<HumanController>())
      if (limb->isBoneBreak) broken++;
    return broken;
  }
};

TEST_F(HumanJourneyTest, PlainAndMirroredHumansStandForAMinute) {
  Ref<SceneObject> plain = Spawn(10);
  Ref<SceneObject> mirrored = Spawn(14, 0, true);
  Wait(0.1f);
  Look({12, 1.2f}, 2);
  Shot("/tmp/human_standing_start.png");
  Wait(60);
  Shot("/tmp/human_standing_minute.png");
  for (const Ref<SceneObject>& human : {plain, mirrored}) {
    EXPECT_GT(HeadHeight(human), kStandingHeadHeight) << human->name;
    // Exact equality is intended: a minute of balancing must not cost even a sliver of health
    // through contact with the ground.
    EXPECT_EQ(LowestHealth(human), HumanController::kFullHealth) << human->name;
  }
  EXPECT_NEAR(Limb(plain, HumanPart::Head).Object().Position().x, 10, 0.6f) << "it stands where it was put";
}

// The shove is applied after a second of settling, so the human has to absorb it from a steady
// stance. Full health at the end also rules out a recovery that went by way of a harmful fall.
TEST_F(HumanJourneyTest, RecoversFromAShove) {
  Ref<SceneObject> human = Spawn(10);
  Wait(1);
  // 12 N s into the chest, from behind.
  Limb(human, HumanPart::UpperBody).rb->AddImpulse(Vec2(12, 0));
  Wait(0.3f);
  Look({10.5f, 1.2f}, 2);
  Shot("/tmp/human_shoved.png");
  Wait(4);
  EXPECT_GT(HeadHeight(human), kStandingHeadHeight);
  EXPECT_EQ(LowestHealth(human), HumanController::kFullHealth);
}

TEST_F(HumanJourneyTest, PlainAndMirroredHumansWalkFiveUnitsInTenSeconds) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    Ref<SceneObject> human = Spawn(mirrored ? 40 : 10, 0, mirrored);
    Wait(0.5f);
    human->Get<AnimationController>()->WalkPermanently();
    // The start is read after the settling time, so any drift while finding balance isn't counted
    // as walking.
    const float start = Limb(human, HumanPart::Head).Object().Position().x;
    // Only the plain human is photographed. Its four waits of 0.3 s make 1.2 s, and the 8.8 s
    // below bring it to the same 10 s as the mirrored one.
    for (int i = 0; i < 4 && !mirrored; i++) {
      Wait(0.3f);
      Look({Limb(human, HumanPart::Head).Object().Position().x, 1.2f}, 2);
      Shot("/tmp/human_walk_" + std::to_string(i) + ".png");
    }
    Wait(mirrored ? 10 : 8.8f);
    // The sign turns the mirrored walk positive: going from x = 40 to x = 34 is -6, times -1 gives
    // 6 units walked.
    const float walked = (Limb(human, HumanPart::Head).Object().Position().x - start) * (mirrored ? -1 : 1);
    EXPECT_GE(walked, 5) << "walked " << walked << " the way it faces";
    EXPECT_GT(HeadHeight(human), kStandingHeadHeight) << "it walks upright";
    // The plain human is removed before the mirrored one is spawned, so the two can't meet.
    World::Get().Destroy(human);
  }
}

TEST_F(HumanJourneyTest, SitsDown) {
  Ref<SceneObject> human = Spawn(10);
  Wait(0.5f);
  human->Get<AnimationController>()->Sit();
  Wait(3);
  Look({10, 1}, 2);
  Shot("/tmp/human_sitting.png");
  EXPECT_EQ(human->Get<Animator>()->CurrentState(), "Sit");
  // The two bounds bracket a seated pose: below 1.4 it is clearly not standing, and above 0.6 it
  // hasn't collapsed on the floor.
  EXPECT_LT(HeadHeight(human), 1.4f) << "it sits low";
  EXPECT_GT(HeadHeight(human), 0.6f) << "with its head up";
  EXPECT_EQ(LowestHealth(human), HumanController::kFullHealth);
}

TEST_F(HumanJourneyTest, DraggedAboutByAHandUnharmed) {
  Ref<SceneObject> human = Spawn(10);
  Wait(0.5f);
  Look({10, 2}, 4);
  SceneObject& hand = Limb(human, HumanPart::LowerArmFront).Object();
  Vec3 at = hand.Position();
  // The finger goes down exactly on the limb's position, and the short wait lets the grab take
  // hold before the finger moves.
  Touch("down", at);
  Wait(0.1f);
  for (int i = 1; i <= 40; i++) {
    // The finger sweeps x between 7 and 13 and y between about 1.4 and 4 over 40 steps of 0.05 s,
    // two seconds in all. The first step lands near (10.45, 2.65), and the last position is kept
    // for the release.
    at = Vec3(10 + 3 * std::sin(i * 0.15f), 2.5f + 1.5f * std::sin(i * 0.1f), 0);
    Touch("move", at);
    Wait(0.05f);
  }
  Shot("/tmp/human_dragged.png");
  Touch("up", at);
  // The wait after the release covers the drop from the hand, so harm done on landing counts too.
  Wait(3);
  EXPECT_GT(glm::distance(Vec2(hand.Position()), Vec2(10, 1)), 0.0f);
  EXPECT_EQ(LivingLimbs(human), 14) << "no limb died";
  EXPECT_EQ(BrokenBones(human), 0);
  EXPECT_GT(LowestHealth(human), 50) << "no limb badly hurt";
}

TEST_F(HumanJourneyTest, SurvivesATwoUnitDropAndBreaksBonesFromHighUp) {
  Ref<SceneObject> low = Spawn(10, 2);
  // Tumbling from 30 units, so that they land on shoulders, heads and knees.
  std::vector<Ref<SceneObject>> high;
  for (float angle : {45.0f, 135.0f, 180.0f}) {
    // The angle also spaces them out: 45, 135 and 180 degrees give x = 23, 29 and 32, so they come
    // down apart from each other and from the low one at 10.
    high.push_back(Spawn(20 + angle / 15, 30));
    high.back()->SetRotation(RotationZ(angle));
  }
  Wait(4);
  Look({Limb(high[0], HumanPart::LowerBody).Object().Position().x, 1}, 2);
  Shot("/tmp/human_broken.png");
  EXPECT_EQ(LivingLimbs(low), 14) << "a 2-unit drop harms no limb for good";
  EXPECT_EQ(BrokenBones(low), 0);
  // Breaks are summed over the three falls because how one ragdoll lands is hard to foresee; a
  // single broken bone in any of them is enough.
  int broken = 0;
  for (const Ref<SceneObject>& human : high) broken += BrokenBones(human);
  EXPECT_GT(broken, 0) << "falls from 30 units break bones";
}

TEST_F(HumanJourneyTest, BleedsOutFromShots) {
  Ref<SceneObject> human = Spawn(10);
  Wait(0.5f);
  // The count is read before the shots, so the check at the end depends on the difference and not
  // on earlier kills.
  const int kills = GlobalSetting::settings->KillCount;
  HumanController& leg = Limb(human, HumanPart::UpperLegFront);
  // The four hits climb the thigh in steps of 0.05, from 0 to 0.15 above its centre, so they don't
  // all strike one spot.
  for (int i = 0; i < 4; i++) leg.Hit(leg.Object().Position() + Vec3(0, 0.05f * i, 0), 10, RotationZ(180));
  EXPECT_GE(leg.woundCount, 3);
  Wait(1);
  Look({10, 1}, 2);
  Shot("/tmp/human_bleeding.png");
  EXPECT_GT(leg.blood, 0) << "it bleeds slowly";
  Wait(60);
  EXPECT_EQ(leg.blood, 0);
  EXPECT_EQ(LivingLimbs(human), 0) << "the blood loss spread through the body";
  // All fourteen limbs die here, yet the count may rise by only one.
  EXPECT_EQ(GlobalSetting::settings->KillCount, kills + 1) << "one death, counted once";
}

TEST_F(HumanJourneyTest, TearsALimbOffInABlast) {
  Ref<SceneObject> human = Spawn(10);
  Wait(0.5f);
  HumanController& arm = Limb(human, HumanPart::UpperArmFront);
  // The object is held by a reference of its own, because the limb is about to leave its place in
  // the body.
  Ref<SceneObject> armObject = arm.ObjectRef();
  // A blast throws the arm away from the shoulder, along it, far harder than a fall or a finger can.
  arm.rb->AddImpulse(Vec2(0, -20));
  Wait(0.2f);
  Look({10.5f, 1.2f}, 2);
  Shot("/tmp/human_torn.png");
  ASSERT_TRUE(armObject);
  // The controller is fetched again from the object, after the assert has shown that the object
  // survived the tear.
  HumanController& loose = *armObject->Get<HumanController>();
  EXPECT_NE(loose.rootIndex, 0) << "the arm came off";
  EXPECT_EQ(armObject->ParentPtr(), human.Get()) << "as a piece of its own under the human";
  EXPECT_EQ(loose.health, 0);
  EXPECT_LT(Limb(human, HumanPart::UpperBody).health, 50) << "the shoulder took the tear";
  // Twelve is two fewer than the 14 limbs of a whole human, so more than the upper arm itself is
  // lost to the head.
  EXPECT_EQ(human->FindPath("Head")->Get<Head>()->controllersCount, 12) << "the head counts what is left";
}

TEST_F(HumanJourneyTest, DrownsUnderWater) {
  // A still pool over the human, without buoyancy.
  Ref<SceneObject> pool = World::Get().Create("Pool");
  pool->tag = Tag("Water");
  pool->SetLayer(9);
  pool->SetPosition(Vec3(10, 1.5f, 0));
  auto& volume = pool->Add<BoxCollider>();
  // Centred at y = 1.5 and 4 high, the water reaches from -0.5 to 3.5, well over a standing head
  // at about 1.98. Sideways it spans x = -20 to 40.
  volume.size = Vec2(60, 4);  // wide and deep enough that a panicking human stays in
  // A trigger reports overlaps without pushing bodies, so the human can stand inside the box.
  volume.isTrigger = true;
  Ref<SceneObject> human = Spawn(10);
  Wait(1);
  Head& head = *Limb(human, HumanPart::Head).Get<Head>();
  EXPECT_TRUE(human->Get<Animator>()->GetBool("IsDrowning"));
  // This makes 16 s under water, still within the 20 s of breath; the second wait makes 31 s, well
  // past it.
  Wait(15);
  EXPECT_GT(LivingLimbs(human), 0) << "it holds its breath for 20 s";
  EXPECT_GT(head.integrity, 1000);
  Wait(15);
  EXPECT_EQ(head.integrity, 0);
  EXPECT_EQ(LivingLimbs(human), 0);
}

TEST_F(HumanJourneyTest, BurnsInPanic) {
  Ref<SceneObject> human = Spawn(10);
  Wait(0.5f);
  // Only one lower leg is lit, so fire on the head half a second later must have travelled there
  // through the body.
  Limb(human, HumanPart::LowerLegFront).properties->Ignite();
  Wait(0.5f);
  EXPECT_TRUE(Limb(human, HumanPart::Head).properties->isOnFire) << "the fire spreads over the body";
  EXPECT_EQ(human->Get<Animator>()->CurrentState(), "Panic");
  Wait(1.5f);
  Look({10, 1.2f}, 2);
  Shot("/tmp/human_burning.png");
  EXPECT_LT(Limb(human, HumanPart::UpperBody).health, HumanController::kFullHealth) << "and hurts";
}

TEST_F(HumanJourneyTest, ADeadHandLetsGoHalfASecondLater) {
  // The delayed drop depends on this setting, so the test stops here if it is off.
  ASSERT_TRUE(GlobalSetting::settings->DropOnDeath) << "the setting starts on";
  Ref<SceneObject> human = Spawn(10);
  Ref<SceneObject> book = World::Get().Instantiate(MiscProp("Book"), Vec3(10.6f, 0.1f, 0));
  book->Get<Properties>()->canBeTaken = true;
  Wait(0.5f);
  HumanController& hand = Limb(human, HumanPart::LowerArmFront);
  hand.Active();
  ASSERT_EQ(hand.takenObj, book.Get());
  // Health is set directly, so no hit or impulse can knock the book loose and only the death can
  // release it.
  hand.health = 0;
  Wait(0.3f);
  EXPECT_EQ(hand.takenObj, book.Get()) << "still held just after dying";
  // The checks straddle the half second: the first looks at 0.3 s, the second at 0.7 s.
  Wait(0.4f);
  EXPECT_FALSE(hand.takenObj) << "dropped";
  // The hold is recorded on both sides, in the hand and on the book, and both must be cleared or
  // the book would still count as held.
  EXPECT_FALSE(book->Get<Properties>()->takenBy);
}

TEST_F(HumanJourneyTest, HoldsAnObject) {
  Ref<SceneObject> human = Spawn(10);
  Ref<SceneObject> book = World::Get().Instantiate(MiscProp("Book"), Vec3(10.6f, 0.1f, 0));
  book->Get<Properties>()->canBeTaken = true;
  Wait(0.5f);
  HumanController& hand = Limb(human, HumanPart::LowerArmFront);
  // The world listing names each limb, and the hand takes "Active" by its id.
  const std::vector<WorldObject> objects = driver().Objects();
  int limbs = 0;
  for (const WorldObject& o : objects)
    if (o.limb) {
      limbs++;
      EXPECT_TRUE(o.attached && !o.boneBroken && o.health == 100 && o.blood == 100) << o.name;
    }
  // The count keeps the loop above from passing on a listing that names no limbs.
  EXPECT_EQ(limbs, 14);
  int receivers = 0;
  std::string error;
  ASSERT_TRUE(
      driver().Send(hand.Object().Self().GetHandle().index, "Active", std::nullopt, &receivers, &error))
      << error;
  // No frame is run in between, so the hand must take the book while the message is being handled.
  ASSERT_EQ(hand.takenObj, book.Get());
  Wait(2);
  Look({10, 1.2f}, 2);
  Shot("/tmp/human_holding.png");
  EXPECT_LT(glm::distance(Vec2(book->Position()), Vec2(hand.grabTransform->Position())), 0.3f)
      << "in the hand";
  EXPECT_GT(HeadHeight(human), kStandingHeadHeight) << "and still standing";
  // The same message works as a toggle: sent to a hand that holds something, it lets go.
  hand.Object().Send("Active");
  Wait(2);
  EXPECT_FALSE(hand.takenObj);
  EXPECT_LT(book->Position().y, hand.grabTransform->Position().y - 0.2f) << "dropped";
}

}  // namespace
}  // namespace kb
