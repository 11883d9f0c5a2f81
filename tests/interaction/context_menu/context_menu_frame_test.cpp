// The context menu's frame: its size, place and life, and which buttons it builds.
#include <gtest/gtest.h>

#include "context_menu_fixture.h"
#include "devices/chips/vp_chip.h"
#include "devices/firearms/gun.h"
#include "devices/mechanic.h"
#include "devices/sprays/spray.h"
#include "interaction/context_menu/toggle_text.h"
#include "platform/physics/body.h"
#include "platform/ui/rect_transform.h"

namespace kb {
namespace {

// The full height is 290 with two general buttons and 580 with six, twice as much. Each menu is
// placed almost on the screen's corner, so it has to shift to keep its own corner inside, with
// half a pixel allowed for rounding.
TEST_F(ContextMenuTest, OpensToFourRowsAtMostAndStaysInsideTheScreenAtItsEdge) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  struct Case {
    int generalButtons;
    float height;
  };
  for (Case c : {Case{2, 290}, Case{6, 580}}) {
    // Built by hand instead of with OpenMenu, since the button list, target and position must be
    // in place before the first frame, which runs the opening step.
    Ref<SceneObject> menu = World::Get().Instantiate(controller->menu.Root(), Canvas().Self());
    ContextMenu& m = *menu->Get<ContextMenu>();
    // Extra entries are copies of the first button, as their number matters here and not what they
    // do.
    m.buttons.resize(c.generalButtons, m.buttons.front());
    m.trg = crate;
    menu->SetPosition(Vec3(1, 1, 0));  // the bottom-left corner of the screen
    Frame();
    RunFor(m.lerpTime + 0.05);
    RectTransform& rect = *menu->Get<RectTransform>();
    EXPECT_FLOAT_EQ(rect.sizeDelta.y, c.height) << c.generalButtons << " general buttons";
    EXPECT_FALSE(m.isMoving);
    const auto corners = rect.WorldCorners();
    EXPECT_GE(corners[0].x, -0.5f) << "kept inside the screen";
    EXPECT_GE(corners[0].y, -0.5f);
    m.Close();
    RunFor(m.lerpTime + 0.05);
    EXPECT_FALSE(menu) << "a closed menu shrinks away and goes";
  }
}

// The menus are held by handles because both are expected to close. Opening the second runs its
// whole animation, which is also time enough for the first to shrink away and be destroyed.
TEST_F(ContextMenuTest, ANewMenuClosesTheOpenOneAndAGoneTargetClosesIt) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  Ref<ContextMenu> first = OpenMenuRef(crate);
  ASSERT_NE(Canvas().FindChild("Spawn area"), nullptr);
  EXPECT_GT(first->Object().SiblingIndex(), Canvas().FindChild("Spawn area")->SiblingIndex())
      << "drawn in front of the screen's controls";
  Ref<ContextMenu> second = OpenMenuRef(crate);
  EXPECT_FALSE(first) << "the older menu shrank away";
  EXPECT_TRUE(IsOpen(second));
  World::Get().Destroy(crate);
  Frame();
  Frame();
  EXPECT_FALSE(IsOpen(second));
}

// Three kinds of camera movement are told apart. Shaking leaves the menu open, and so does a shift
// of 0.5 in one frame while following. With neither, a shift of 0.01 is enough to close it.
TEST_F(ContextMenuTest, CameraMovesCloseItUnlessFollowingOrShaking) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  controller->shakeIntensity = 1;  // an explosion nearby
  Ref<ContextMenu> menu = OpenMenuRef(crate);
  RunFor(0.5);
  EXPECT_TRUE(IsOpen(menu)) << "a shaking camera does not close the menu";
  // The shake is ended and given time to die down, so that it can't excuse the movements that
  // follow.
  controller->shakeIntensity = 0;
  RunFor(0.1);

  controller->follow = true;
  camera->Object().SetPosition(camera->Object().Position() + Vec3(0.5f, 0, 0));
  Frame();
  EXPECT_TRUE(IsOpen(menu)) << "following drifts up to a unit a frame";
  controller->follow = false;
  camera->Object().SetPosition(camera->Object().Position() + Vec3(0.01f, 0, 0));
  Frame();
  EXPECT_FALSE(IsOpen(menu)) << "any pan closes it";
}

// Freeze is called twice on the same menu: during the opening animation it does nothing, and after
// it the body turns static. The second part shows that the tag on the target decides whether a
// menu stays at all.
TEST_F(ContextMenuTest, NothingActsWhileOpeningAndAnEasterEggGetsNoMenu) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  RunFor(0.5);
  // The last argument stops OpenMenu after one frame, with the animation still running.
  ContextMenu& opening = OpenMenu(crate, {}, {640, 360}, false);
  ASSERT_TRUE(opening.isMoving);
  opening.Freeze();
  EXPECT_NE(crate->Get<Body>()->Type(), BodyType::Static);
  RunFor(opening.lerpTime);
  opening.Freeze();
  EXPECT_EQ(crate->Get<Body>()->Type(), BodyType::Static);

  Ref<SceneObject> egg = Prop("Ball", {12, 0.5f});
  // The tag must be set before the menu's first frame, when the opening step looks at the target.
  // The menu may be closing or already gone afterwards, and IsOpen is false for both.
  egg->tag = Tag("EasterEgg");
  Ref<ContextMenu> menu = OpenMenuRef(egg);
  EXPECT_FALSE(IsOpen(menu));
}

// The order matters as much as the presence: a chip's editor, then the device group, then the
// general buttons, and last what the material allows, such as burning and breaking.
TEST_F(ContextMenuTest, ButtonsComeGroupByGroupForWhatTheTargetIs) {
  // Lists the button names in child order, which is the order in which the menu built them.
  auto names = [](const ContextMenu& menu) {
    std::vector<std::string> built;
    for (const Ref<SceneObject>& button : menu.container->Children()) built.push_back(button->name);
    return built;
  };
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  std::vector<std::string> forCrate = names(OpenMenu(crate));
  EXPECT_EQ(forCrate.front(), "Freeze");
  EXPECT_EQ(forCrate.back(), "Breakable") << "a crate burns and breaks";
  EXPECT_EQ(forCrate[forCrate.size() - 2], "Ignite");

  Ref<SceneObject> beam = Prop("Steel beam", {12, 0.2f});
  beam->Add<Mechanic>().inputData = {GateData(Mechanic::kActivationSlot, 0)};
  std::vector<std::string> forDevice = names(OpenMenu(beam));
  EXPECT_EQ(forDevice.front(), "Activate") << "the device's group comes before the general one";
  EXPECT_EQ(std::count(forDevice.begin(), forDevice.end(), "ActivationToggle"), 0)
      << "a device that is not continuous has no switch";
  EXPECT_EQ(std::count(forDevice.begin(), forDevice.end(), "Ignite"), 0) << "steel does not burn";

  Ref<SceneObject> chip = Prop("Steel beam", {14, 0.2f});
  chip->Add<VPChip>().inputData = {GateData(Mechanic::kActivationSlot, 0)};
  std::vector<std::string> forChip = names(OpenMenu(chip));
  ASSERT_GE(forChip.size(), 2u);
  EXPECT_EQ(forChip[0], "VPEditor") << "a chip's editor comes first";
  EXPECT_EQ(forChip[1], "Activate") << "then its device group";
}

// The object is both a spray and a gun, and the switch drives the spray alone, from 0 to 1 and
// back to 0. The gun's input staying at 0 shows that the two are not switched together.
TEST_F(ContextMenuTest, TheSwitchTurnsTheSprayOfASprayingGunOnAndOff) {
  Ref<SceneObject> device = Prop("Steel beam", {12, 0.2f});
  Spray& spray = device->Add<Spray>();
  spray.inputData = {GateData(Mechanic::kActivationSlot, 0)};
  Gun& gun = device->Add<Gun>();
  ContextMenu& menu = OpenMenu(device);
  ASSERT_NE(menu.container->FindChild("ActivationToggle"), nullptr);
  menu.ActivationToggle();
  EXPECT_EQ(spray.activationInput, 1);
  EXPECT_EQ(gun.activationInput, 0) << "the spray comes first";
  // A fresh menu has to read the state from the device, so its button shows whether the switch
  // really took effect.
  ContextMenu& again = OpenMenu(device);
  EXPECT_TRUE(again.container->FindChild("ActivationToggle")->Child(0).Get<ToggleText>()->toggle);
  again.ActivationToggle();
  EXPECT_EQ(spray.activationInput, 0);
}

}  // namespace
}  // namespace kb
