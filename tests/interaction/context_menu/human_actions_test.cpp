// The context menu's actions on humans: kill, the postures and taking clothing off, on the target
// and on a selection.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/living/clothing.h"
#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "context_menu_fixture.h"
#include "living/animation_controller.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "platform/services/analytics_service.h"

namespace kb {
namespace {

// Humans are built of separate parts, and the tests pass parts rather than roots as targets and
// selections. The helpers find a part by its path and read what the tests compare.
class HumanActionsTest : public ContextMenuTest {
 protected:
  static Ref<SceneObject> Human(Vec2 at) { return World::Get().Instantiate(HumanTemplate(), Vec3(at, 0)); }
  static SceneObject& Part(Ref<SceneObject> human, HumanPart part) {
    return *human->FindPath(HumanPartPath(part));
  }
  static float HeadHealth(Ref<SceneObject> human) {
    return Part(human, HumanPart::Head).Get<HumanController>()->health;
  }
  static std::vector<std::string> Buttons(const ContextMenu& menu) {
    std::vector<std::string> built;
    for (const Ref<SceneObject>& button : menu.container->Children()) built.push_back(button->name);
    return built;
  }
  // Drops a clothing set at the part's position and doesn't attach it. Frames have to run
  // afterwards before the human wears it.
  static Ref<SceneObject> Dress(Ref<SceneObject> human, const char* set, HumanPart part) {
    return World::Get().Instantiate(ClothingSet(set), Part(human, part).Position());
  }
  // The sequence number of the newest analytics record, or 0 when there is none. A higher number
  // later means that something was sent in between.
  static uint64_t Events() {
    const auto& recent = AnalyticsService::Get().Recent();
    return recent.empty() ? 0 : recent.back().sequence;
  }
};

// Kill is called while the menu is still opening and works at once, unlike the postures. A
// selected leg is enough to kill its whole human. The target b survives the first call because a
// selection takes the target's place, and dies in the second, when the selection is empty.
TEST_F(HumanActionsTest, KillActsAtOnceOnEveryHumanOfTheSelectionAndSparesTheRest) {
  Ref<SceneObject> a = Human({8, 0});
  Ref<SceneObject> b = Human({12, 0});
  Ref<SceneObject> crate = Prop("Crate", {10, 0.5f});
  RunFor(0.1);
  // A limb of a human stands for the whole human.
  controller->selectedObjects = {Part(a, HumanPart::LowerLegFront).Self(), crate};
  ContextMenu& menu = OpenMenu(Part(b, HumanPart::UpperBody).Self(), {}, {640, 360}, false);
  ASSERT_TRUE(menu.isMoving);
  menu.Kill();
  EXPECT_EQ(HeadHealth(a), 0) << "the selection, though the target is not in it";
  EXPECT_GT(HeadHealth(b), 0);
  EXPECT_TRUE(crate);
  EXPECT_TRUE(menu.isClosing);

  controller->selectedObjects.clear();
  OpenMenu(Part(b, HumanPart::UpperBody).Self()).Kill();
  EXPECT_EQ(HeadHealth(b), 0) << "with no selection, the target";
}

// Each case calls its action twice: on a menu still opening, where the index must not move, and on
// an open one, where both humans must get it. The selection names a head and a foot, but the index
// is read from the human's root.
TEST_F(HumanActionsTest, PosturesSetTheTriggerIndexOnEachHumanAndWaitForTheMenu) {
  Ref<SceneObject> a = Human({8, 0});
  Ref<SceneObject> b = Human({12, 0});
  RunFor(0.1);
  auto index = [](Ref<SceneObject> h) { return h->Get<AnimationController>()->animationIndex; };
  const struct {
    void (ContextMenu::*action)();
    int index;
    bool sends;  // an analytics event
  } cases[] = {{&ContextMenu::Sit, AnimationController::kSit, true},
               {&ContextMenu::Walk, AnimationController::kWalkPermanently, true},
               {&ContextMenu::StopAnimations, AnimationController::kNone, false}};
  for (const auto& c : cases) {
    controller->selectedObjects = {Part(a, HumanPart::Head).Self(), Part(b, HumanPart::FootBack).Self()};
    ContextMenu& opening = OpenMenu(a->Child(0).Self(), {}, {640, 360}, false);
    const int before = index(a);
    (opening.*c.action)();
    EXPECT_EQ(index(a), before) << "nothing while the menu opens";
    ContextMenu& menu = OpenMenu(a->Child(0).Self());
    // Taken after the menu has opened, so that an event sent by the opening itself isn't counted
    // as the action's.
    const uint64_t sent = Events();
    (menu.*c.action)();
    EXPECT_EQ(index(a), c.index);
    EXPECT_EQ(index(b), c.index);
    EXPECT_EQ(Events() > sent, c.sends);
    EXPECT_TRUE(menu.isClosing);
    RunFor(0.5);
  }
}

// TakeOff is offered when there is something to take off, and what goes depends on the call.
// Without a selection it is the piece under the finger, so the helmet goes and the shirt stays.
// With one, it is what the selected limb wears, together with the rest of that set.
TEST_F(HumanActionsTest, TakeOffIsOfferedOnAClothedHumanAndRemovesTheWholeSet) {
  Ref<SceneObject> human = Human({10, 0});
  RunFor(0.1);
  SceneObject& foot = Part(human, HumanPart::FootFront);
  std::vector<std::string> bare = Buttons(OpenMenu(foot.Self()));
  EXPECT_NE(std::find(bare.begin(), bare.end(), "Kill"), bare.end()) << "a human's group";
  EXPECT_EQ(std::find(bare.begin(), bare.end(), "TakeOff"), bare.end()) << "nothing to take off";

  Dress(human, "Shirt", HumanPart::UpperBody);
  Dress(human, "Helmet", HumanPart::Head);
  RunFor(0.1);
  ASSERT_GT(human->GetAllInChildren<Wear>().size(), 1u);
  // A tap on the helmet targets the head it is worn on; the piece under the finger goes.
  SceneObject& head = Part(human, HumanPart::Head);
  // Found by searching the head's children for a Wear, since the worn piece has become a child of
  // the body part that it covers.
  Ref<SceneObject> helmet;
  for (const Ref<SceneObject>& child : head.Children())
    if (child->Get<Wear>()) helmet = child;
  ASSERT_TRUE(helmet);
  ContextMenu& menu = OpenMenu(head.Self(), helmet);
  std::vector<std::string> clothed = Buttons(menu);
  EXPECT_NE(std::find(clothed.begin(), clothed.end(), "TakeOff"), clothed.end());
  menu.TakeOff();
  RunFor(0.05);
  EXPECT_FALSE(helmet);
  EXPECT_FALSE(human->GetAllInChildren<Wear>().empty()) << "the shirt stays on";

  // A selection takes off what each selected limb wears: the arm's piece takes its set along.
  controller->selectedObjects = {Part(human, HumanPart::UpperArmFront).Self()};
  // The target is the foot, but the selected arm decides. The shirt was put on at the upper body
  // and covers the arm too, so taking off the arm's piece must clear the pieces on the other parts
  // as well.
  OpenMenu(foot.Self()).TakeOff();
  RunFor(0.05);
  EXPECT_TRUE(human->GetAllInChildren<Wear>().empty());
}

}  // namespace
}  // namespace kb
