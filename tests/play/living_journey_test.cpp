// Journeys of the Living page's humans and of what the player does to humans through the context
// menu: every kind stands where the spawn menu puts it, the infected bites, the popcorn human pops,
// the menu undresses, sits, walks, stands and kills a human, and the dead human rots; a human
// freezes stiff in a freezer's stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "content/living/human_parts.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "lib/game_fixture.h"
#include "living/animation_controller.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

// Plays scenes with humans through the game driver: a test spawns them, lets the world run, acts
// on them by screen taps or directly on their components, then reads the limbs' state. The fixture
// loads the Game scene before each test. Spawn turns the driver's id into a live object, while
// Press and OpenMenuOn turn a control's name or an object into a screen point for Tap. A menu tap
// needs its target in the camera's view and no tip in the way, so Look and DismissTips come before
// OpenMenuOn.
constexpr float kStandingHeadHeight = 1.7f;  // world units above the ground; it stands at about 1.98
// Order matters: the list is compared with the catalogue item by item, and the first test takes
// the immortal by its index, 2.
const char* const kHumans[] = {"Human", "Infected", "Immortal", "Robot", "Popcorn human"};

class LivingJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the scene.
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }

  Ref<SceneObject> Spawn(const std::string& name, Vec2 at) {
    std::string error;
    uint32_t id = 0;
    EXPECT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root.GetHandle().index == id) return root;
    // ASSERT_ macros need a void function, so a miss is recorded here and an empty Ref returned;
    // callers check it before going on.
    ADD_FAILURE() << "no " << name;
    return {};
  }
  // The ASSERT inside leaves only this helper. The calling test carries on after a failure, as
  // with the other void helpers here.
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
  void Tap(Vec2 screen) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, "down", screen, &error)) << error;
    ASSERT_TRUE(driver().Touch(0, "up", screen, &error)) << error;
  }
  // Two quick taps on the object, then the menu's opening animation.
  void OpenMenuOn(const SceneObject& object) {
    // The point is worked out once, so both taps land on the same pixel even if the object moves
    // meanwhile.
    const Vec2 at = GlobalSetting::mainCamera->WorldToScreen(object.Position());
    Tap(at);
    Tap(at);
    Wait(0.5f);
  }
  // Taps away the tips that a first spawn of a kind may show.
  void DismissTips() {
    // Closing one tip may reveal another, so the controls are read again after each tap, for four
    // tips at most. It returns at once when none is showing and does not wait for one still to
    // come.
    for (int shown = 0; shown < 4; shown++) {
      std::optional<UiControl> tip;
      for (const UiControl& c : driver().Controls())
        if (c.label == "Got it") tip = c;
      if (!tip) return;
      Tap(Vec2(tip->rect.x + tip->rect.z / 2, tip->rect.y + tip->rect.w / 2));
      Wait(0.5f);
    }
  }
  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& control : driver().Controls())
      if (control.name == name) return control;
    return std::nullopt;
  }
  void Press(const std::string& name) {
    std::optional<UiControl> control = Control(name);
    ASSERT_TRUE(control) << "no control " << name;
    Tap(Vec2(control->rect.x + control->rect.z / 2, control->rect.y + control->rect.w / 2));
    Wait(0.5f);  // the menu shrinks away
  }
  static HumanController& Limb(const Ref<SceneObject>& human, HumanPart part) {
    // Nothing is checked on the way, so the part must still sit at its path under the human.
    return *human->FindPath(HumanPartPath(part))->Get<HumanController>();
  }
  static float HeadHeight(const Ref<SceneObject>& human) {
    return Limb(human, HumanPart::Head).Object().Position().y;
  }
  static float LowestHealth(const Ref<SceneObject>& human) {
    // Starting from full health means a human with no limbs left also reads as unhurt; the fall
    // test therefore counts the limbs too.
    float lowest = HumanController::kFullHealth;
    for (HumanController* limb : human->GetAllInChildren<HumanController>())
      lowest = std::min(lowest, limb->health);
    return lowest;
  }
  static int RootsNamed(std::string_view name) {
    int n = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->name == name) n++;
    return n;
  }
};

TEST_F(LivingJourneyTest, EveryHumanOfTheLivingPageStandsAndTheImmortalSurvivesAFall) {
  std::vector<std::string> listed;
  for (const CatalogueItem& item : driver().Catalogue())
    if (item.page == "Living" && item.category == "Humans") listed.push_back(item.name);
  EXPECT_EQ(listed, std::vector<std::string>(std::begin(kHumans), std::end(kHumans)));

  std::vector<Ref<SceneObject>> humans;
  float x = 10;
  for (const char* name : kHumans) {
    // Five humans 1.5 apart stand at x = 10, 11.5, 13, 14.5 and 16, which puts the camera's 13 at
    // the middle of the row.
    humans.push_back(Spawn(name, {x, 1.2f}));
    x += 1.5f;
  }
  Wait(5);
  Look({13, 1.2f}, 2.2f);
  Shot("/tmp/living_standing.png");
  for (const Ref<SceneObject>& human : humans) {
    ASSERT_TRUE(human);
    EXPECT_GT(HeadHeight(human), kStandingHeadHeight) << human->name;
  }
  EXPECT_EQ(LowestHealth(humans[2]), HumanController::kFullHealth) << "the immortal takes no harm";

  // Dropped at x = 30, well clear of the row that ends at 16.
  Ref<SceneObject> immortal = Spawn("Immortal", {30, 25});
  Wait(5);
  EXPECT_EQ(LowestHealth(immortal), HumanController::kFullHealth) << "unhurt by a fall of 25 units";
  EXPECT_EQ(immortal->GetAllInChildren<HumanController>().size(), 14u) << "and in one piece";
}

TEST_F(LivingJourneyTest, AnInfectedHumanBitesAnotherAndPassesItsPurpleBloodOn) {
  Ref<SceneObject> infected = Spawn("Infected", {10, 0.05f});
  Wait(1);
  // The other human is put face to face with the infected, its head at the infected's mouth.
  Ref<SceneObject> human = Spawn("Human", {10.27f, 0.05f});
  Wait(0.3f);
  DismissTips();
  ASSERT_TRUE(infected && human);
  int bitten = 0;
  for (HumanController* limb : human->GetAllInChildren<HumanController>())
    if (limb->onInfectMultiply > 0 || limb->infected) bitten++;
  EXPECT_GT(bitten, 0) << "the bite starts an infection";
  Look({10.2f, 1.4f}, 1.2f);
  Shot("/tmp/living_bitten.png");
  Wait(3);  // it spreads limb by limb
  HumanController& head = Limb(human, HumanPart::Head);
  EXPECT_TRUE(head.infected);
  EXPECT_EQ(head.headScript->color, HumanController::kInfectionColor) << "its blood turns purple";
  EXPECT_GT(LowestHealth(human), 0) << "a bite infects; it does not kill";
}

TEST_F(LivingJourneyTest, ABurningPopcornHumanPopsCorn) {
  Ref<SceneObject> popcorn = Spawn("Popcorn human", {10, 1.2f});
  Wait(1);
  ASSERT_TRUE(popcorn);
  for (Properties* part : popcorn->GetAllInChildren<Properties>()) part->Ignite();
  int popped = 0;
  // Polls for up to 40 × 0.25 = 10 s and stops at the first corn, so the picture is taken soon
  // after it pops.
  for (int i = 0; i < 40 && popped == 0; i++) {
    Wait(0.25f);
    popped = RootsNamed("Popcorn(Clone)");
  }
  DismissTips();
  Look({10, 1}, 1.5f);
  Shot("/tmp/living_popcorn.png");
  EXPECT_GT(popped, 0) << "no corn popped in 10 s of burning";
}

TEST_F(LivingJourneyTest, TheMenuUndressesSitsWalksStandsAndKillsAndTheDeadRot) {
  Look({10, 1.2f}, 2);
  Ref<SceneObject> human = Spawn("Human", {10, 1.2f});
  Wait(1);
  ASSERT_TRUE(human);
  SceneObject& head = Limb(human, HumanPart::Head).Object();
  std::string error;
  uint32_t helmet = 0;
  // Spawned at the head's present position, once the human has had a second to settle, so that the
  // helmet meets the head.
  ASSERT_TRUE(driver().Spawn("Helmet", Vec2(head.Position()), &helmet, &error)) << error;
  Wait(1);
  ASSERT_TRUE(human->GetInChildren<Wear>()) << "the helmet is on";
  DismissTips();
  // The head: no swinging arm comes between it and the finger, so both taps find the same limb.
  SceneObject& tapped = Limb(human, HumanPart::Head).Object();

  OpenMenuOn(tapped);
  Press("TakeOff");
  EXPECT_FALSE(human->GetInChildren<Wear>()) << "taken off through the menu";
  OpenMenuOn(tapped);
  // The menu stays open after this check, and Sit is pressed in it.
  EXPECT_FALSE(Control("TakeOff")) << "nothing left to take off";
  Press("Sit");
  Wait(3);
  EXPECT_EQ(human->Get<Animator>()->CurrentState(), "Sit");
  EXPECT_LT(HeadHeight(human), 1.4f) << "it sits low";

  OpenMenuOn(tapped);
  Press("StopAnimations");
  Wait(3);
  EXPECT_GT(HeadHeight(human), kStandingHeadHeight) << "it stands up again";

  OpenMenuOn(tapped);
  Press("Walk");
  const float start = head.Position().x;
  Wait(4);
  EXPECT_EQ(human->Get<AnimationController>()->animationIndex, AnimationController::kWalkPermanently);
  EXPECT_GT(head.Position().x - start, 1) << "it walks off";

  // The walk has carried the human over a unit away, so the camera follows before the head is
  // tapped again.
  Look({head.Position().x, 1.2f}, 2);
  OpenMenuOn(tapped);
  Press("Kill");
  Wait(2);
  EXPECT_EQ(Limb(human, HumanPart::Head).health, 0);
  EXPECT_LT(HeadHeight(human), kStandingHeadHeight) << "it falls";

  // Counting the 2.5 s since the Kill tap, 8000 steps fit only at about 170 steps a second or
  // more; a longer physics step would need a longer wait.
  Wait(45);  // the dead start to rot after 8000 physics steps
  Look({head.Position().x, 0.5f}, 1.2f);
  Shot("/tmp/living_rotten.png");
  EXPECT_GT(Limb(human, HumanPart::UpperBody).rottenScale, 0);
}

TEST_F(LivingJourneyTest, AHumanFreezesStiffUnderAFrostStaff) {
  Ref<SceneObject> human = Spawn("Human", {12, 0.05f});
  Wait(1);
  // The staff starts 0.8 to the human's side, so it comes down beside the human and not on its
  // head.
  Ref<SceneObject> staff = Spawn("Frost staff", {11.2f, 3});
  ASSERT_TRUE(human && staff);
  staff->Get<Body>()->SetVelocity(Vec2(0, -10));  // a blow hard enough to freeze what is near
  // From a height of 3 at 10 units a second the staff lands within about 0.3 s, which leaves the
  // rest for the cold to act.
  Wait(0.5f);
  DismissTips();
  Look({11.8f, 1.4f}, 1.5f);
  Shot("/tmp/living_frozen.png");
  HumanController& chest = Limb(human, HumanPart::MiddleBody);
  EXPECT_LT(chest.properties->temperature, 0);
  EXPECT_TRUE(chest.frictionJoint) << "a frozen joint goes stiff";
  EXPECT_TRUE(chest.woundsStopped) << "and its wounds freeze shut";
}

}  // namespace
}  // namespace kb
