// Journeys through the touch controller's selection and screen parts in the game scene, by touches
// alone: a long press opens the selection box, the box selects and tints props, a paused drag moves
// the whole selection, the loupe follows a held prop, the activation buttons send "Active" and the
// snap switch rounds a paused drag.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/misc/misc_props.h"
#include "core/properties.h"
#include "core/slow_motion.h"
#include "interaction/camera_movement_for_phone.h"
#include "lib/game_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

// Counts the "Active" messages its object receives.
class ActiveCounter : public Component {
 public:
  int count = 0;
  static void DeclareMessages(Messages<ActiveCounter>& m) { m.On("Active", &ActiveCounter::Active); }
  void Active() { count++; }
};

class SelectionJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(Vec2(10, 3), 5.0f, &view, &error)) << error;
    camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    controller = camera->Object().Get<CameraMovementForPhone>();
    ASSERT_NE(controller, nullptr);
    for (float x : {8.0f, 10.0f, 12.0f})
      crates.push_back(World::Get().Instantiate(MiscProp("Crate"), Vec3(x, 0.5f, 0)));
    driver().Wait(1.0f, &error);  // they settle on the ground
  }

  void Touch(int finger, const char* phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(finger, phase, at, &error)) << error;
  }
  void Wait(float seconds) {
    std::string error;
    driver().Wait(seconds, &error);
  }
  // Moves finger 0 from `from` to `to` in `steps` frames.
  void Drag(Vec2 from, Vec2 to, int steps = 15) {
    for (int i = 1; i <= steps; i++) Touch(0, "move", glm::mix(from, to, float(i) / steps));
  }
  Vec2 Screen(Vec3 world) const { return camera->WorldToScreen(world); }
  Vec2 Screen(const Ref<SceneObject>& o) const { return Screen(o->Position()); }
  Vec4 ControlRect(const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name) return c.rect;
    ADD_FAILURE() << "no control " << name;
    return Vec4(0);
  }
  void Tap(const std::string& control) {
    Vec4 r = ControlRect(control);
    Vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
    Touch(0, "down", centre);
    Touch(0, "up", centre);
  }
  static float Alpha(const Ref<SceneObject>& o) { return o->Get<SpriteRenderer>()->color.a; }
  void SetPaused(bool paused) {
    camera->Object().Get<SlowMotion>()->stopTime = paused;
    Wait(0.1f);
  }
  // A box from the sky above-left of the crates to the ground below-right of them.
  void BoxSelectAll() {
    Vec2 from = Screen(Vec3(7, 3, 0)), to = Screen(Vec3(13, 0.1f, 0));
    Touch(0, "down", from);
    Wait(0.3f);  // the long press
    ASSERT_TRUE(controller->capturedSelectZone) << "a still finger opens the box after 0.2 s";
    Drag(from, to);
    Touch(0, "up", to);
  }

  Camera* camera = nullptr;
  CameraMovementForPhone* controller = nullptr;
  std::vector<Ref<SceneObject>> crates;
};

TEST_F(SelectionJourneyTest, BoxSelectsAndTintsThenAPausedDragMovesTheWholeSelection) {
  BoxSelectAll();
  EXPECT_FALSE(controller->capturedSelectZone) << "the box goes with the finger";
  ASSERT_EQ(controller->selectedObjects.size(), 3u);
  for (const Ref<SceneObject>& crate : crates) EXPECT_FLOAT_EQ(Alpha(crate), 0.7f);

  // While the world runs, a selected crate moves alone.
  SetPaused(true);
  std::vector<Vec3> before;
  for (const Ref<SceneObject>& crate : crates) before.push_back(crate->Position());
  Vec2 at = Screen(crates[1]);
  Touch(0, "down", at);
  Drag(at, at + Screen(Vec3(12, 3, 0)) - Screen(Vec3(10, 0.5f, 0)));
  ASSERT_TRUE(controller->thisSelectContainer) << "the selection moves as one group";
  for (size_t i = 0; i < crates.size(); i++) {
    Vec3 moved = crates[i]->Position() - before[i];
    EXPECT_NEAR(moved.x, 2, 0.05f) << i;
    EXPECT_NEAR(moved.y, 2.5f, 0.05f) << i;
  }
  Touch(0, "up", at);
  Wait(0.1f);
  EXPECT_FALSE(controller->thisSelectContainer);
  for (size_t i = 0; i < crates.size(); i++) {
    EXPECT_EQ(crates[i]->ParentPtr(), nullptr) << "back at the top level";
    EXPECT_NEAR(crates[i]->Position().x - before[i].x, 2, 0.05f) << i;
    EXPECT_FLOAT_EQ(crates[i]->Position().z, before[i].z) << "the group keeps the members' depth";
  }

  // A new box first gives the old selection full opacity back; an empty box selects nothing.
  SetPaused(false);
  Vec2 sky = Screen(Vec3(14, 8, 0));
  Touch(0, "down", sky);
  Wait(0.3f);
  Drag(sky, sky + Vec2(40, 40), 3);
  Touch(0, "up", sky + Vec2(40, 40));
  EXPECT_TRUE(controller->selectedObjects.empty());
  for (const Ref<SceneObject>& crate : crates) EXPECT_FLOAT_EQ(Alpha(crate), 1);
}

TEST_F(SelectionJourneyTest, TwoFingersTurnThePausedSelectionAsOne) {
  BoxSelectAll();
  SetPaused(true);
  Vec2 hold = Screen(crates[1]);
  Vec3 span = crates[2]->Position() - crates[0]->Position();
  Touch(0, "down", hold);
  constexpr float kRadius = 200;
  Touch(1, "down", hold + Vec2(kRadius, 0));
  for (int i = 1; i <= 30; i++) {
    float a = glm::radians(90.0f * i / 30);
    Touch(1, "move", hold + kRadius * Vec2(std::cos(a), std::sin(a)));
  }
  ASSERT_TRUE(controller->thisSelectContainer);
  // The finger angle (touch 0 minus touch 1) turned by a quarter: so did every crate and the
  // line between the outer two.
  for (const Ref<SceneObject>& crate : crates) EXPECT_NEAR(std::remainder(crate->Angle() - 90, 360.0f), 0, 1);
  Vec3 turned = crates[2]->Position() - crates[0]->Position();
  EXPECT_NEAR(turned.x, -span.y, 0.05f);
  EXPECT_NEAR(turned.y, span.x, 0.05f);
  // Back to one finger, the turned group follows it without a jump and keeps its depth.
  Touch(1, "up", hold + Vec2(0, kRadius));
  Vec3 middle = crates[1]->Position();
  Drag(hold, hold + Vec2(0, 50), 5);
  EXPECT_NEAR(crates[1]->Position().x, middle.x, 0.02f);
  EXPECT_NEAR(crates[1]->Position().y,
              camera->ScreenToWorld(hold + Vec2(0, 50)).y - camera->ScreenToWorld(hold).y + middle.y, 0.02f);
  Touch(0, "up", hold + Vec2(0, 50));
  Wait(0.1f);
  EXPECT_FALSE(controller->thisSelectContainer);
  for (const Ref<SceneObject>& crate : crates) {
    EXPECT_EQ(crate->ParentPtr(), nullptr);
    EXPECT_NEAR(std::remainder(crate->Angle() - 90, 360.0f), 0, 1) << "left where turned";
    EXPECT_FLOAT_EQ(crate->Position().z, 0);
  }
}

TEST_F(SelectionJourneyTest, AfterAPausedDragTheSelectionTurnsAboutTheHoldingFinger) {
  BoxSelectAll();
  SetPaused(true);
  controller->mouseDifference = Vec3(5, 5, 0);  // as an older grab left it
  Vec2 hold = Screen(crates[1]);
  Touch(0, "down", hold);
  Drag(hold, hold + Vec2(0, 60), 3);
  hold += Vec2(0, 60);
  Vec3 held = crates[1]->Position();
  constexpr float kRadius = 200;
  Touch(1, "down", hold + Vec2(kRadius, 0));
  for (int i = 1; i <= 30; i++) {
    float a = glm::radians(90.0f * i / 30);
    Touch(1, "move", hold + kRadius * Vec2(std::cos(a), std::sin(a)));
  }
  EXPECT_NEAR(std::remainder(crates[0]->Angle() - 90, 360.0f), 0, 1);
  EXPECT_LT(glm::distance(crates[1]->Position(), held), 0.05f) << "the crate under the finger stays there";
  Touch(1, "up", hold + Vec2(0, kRadius));
  Touch(0, "up", hold);
}

TEST_F(SelectionJourneyTest, APressThatDriftsOrBeginsOnAControlOpensNoBox) {
  // A finger that keeps moving (past the input's jitter filter) never holds still for 0.2 s.
  Vec2 sky = Screen(Vec3(7, 3, 0));
  Touch(0, "down", sky);
  for (int i = 1; i <= 20; i++) Touch(0, "move", sky + Vec2(3.0f * i, 0));
  EXPECT_FALSE(controller->capturedSelectZone);
  Touch(0, "up", sky + Vec2(60, 0));

  Vec4 snap = ControlRect("Snap");
  Vec2 onControl(snap.x + snap.z / 2, snap.y + snap.w / 2);
  Touch(0, "down", onControl);
  Wait(0.3f);
  Drag(onControl, Screen(Vec3(13, 0.1f, 0)));
  EXPECT_FALSE(controller->capturedSelectZone);
  EXPECT_TRUE(controller->selectedObjects.empty());
  Touch(0, "up", Screen(Vec3(13, 0.1f, 0)));
}

TEST_F(SelectionJourneyTest, SelectedPropsDeletedWhileHeldInAGroupLeaveNoFault) {
  BoxSelectAll();
  SetPaused(true);
  Vec2 at = Screen(crates[0]);
  Touch(0, "down", at);
  Drag(at, at + Vec2(60, 60), 4);
  ASSERT_TRUE(controller->thisSelectContainer);
  World::Get().Destroy(crates[2]);
  Drag(at + Vec2(60, 60), at + Vec2(120, 60), 4);
  Touch(0, "up", at + Vec2(120, 60));
  Wait(0.1f);
  EXPECT_EQ(controller->selectedObjects.size(), 2u) << "the destroyed one is pruned";
  EXPECT_TRUE(crates[0]) << "the group went, its members stayed";
  EXPECT_EQ(crates[0]->ParentPtr(), nullptr);
}

TEST_F(SelectionJourneyTest, TheLoupeShowsWhileDraggingWithItsSwitchOn) {
  ASSERT_TRUE(controller->pointPreview && controller->pointCamera);
  Vec2 at = Screen(crates[1]);
  Touch(0, "down", at);
  Drag(at, at + Vec2(0, 80), 4);
  EXPECT_FALSE(controller->pointPreview->Object().ActiveSelf()) << "off until switched on";
  Touch(0, "up", at + Vec2(0, 80));
  Wait(0.5f);

  Tap("Loupe");
  ASSERT_TRUE(controller->previewToggle->IsOn());
  at = Screen(crates[1]);
  Touch(0, "down", at);
  Drag(at, at + Vec2(0, 80), 4);
  EXPECT_TRUE(controller->pointPreview->Object().ActiveSelf());
  EXPECT_TRUE(controller->pointCamera->Object().ActiveSelf());
  Vec3 loupeAt = controller->pointCamera->Object().Position();
  Vec3 finger = camera->ScreenToWorld(at + Vec2(0, 80));
  EXPECT_NEAR(loupeAt.x, finger.x, 1e-3f);
  EXPECT_NEAR(loupeAt.y, finger.y, 1e-3f);
  auto loupeRect = [&] {
    auto corners = controller->pointPreview->WorldCorners();  // screen pixels on the screen canvas
    return Vec4(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  };
  Vec4 r = loupeRect();
  EXPECT_GT(r.y, at.y + 80) << "above the finger";

  // Near the top there is no room above: it moves beside the finger and stays on the screen.
  Vec2 top(at.x, 700);
  Drag(at + Vec2(0, 80), top, 6);
  r = loupeRect();
  EXPECT_GT(r.x, top.x) << "right of the finger";
  EXPECT_GE(r.x, 0);
  EXPECT_GE(r.y, 0);
  EXPECT_LE(r.z, 1280.5f);
  EXPECT_LE(r.w, 720.5f);
  Touch(0, "up", top);
  Wait(0.05f);
  EXPECT_FALSE(controller->pointPreview->Object().ActiveSelf()) << "gone with the finger";
}

TEST_F(SelectionJourneyTest, ActivationButtonsSendActiveToTheHeldProp) {
  Ref<SceneObject> device = crates[1];
  device->Get<Properties>()->canBeActivated = true;
  ActiveCounter& counter = device->Add<ActiveCounter>();
  Vec2 at = Screen(device);
  Touch(0, "down", at);
  Wait(0.5f);  // the buttons slide in
  Vec4 button = ControlRect("Activate right");
  Vec2 press(button.x + button.z / 2, button.y + button.w / 2);
  Touch(1, "down", press);
  Touch(1, "up", press);
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(controller->grabTarget, device) << "the first finger still holds it";
  Touch(0, "up", Screen(device));
  Wait(0.5f);
  for (const UiControl& c : driver().Controls())
    EXPECT_NE(c.name, "Activate right") << "closed at the release";

  // A crate that is not a device shows no buttons.
  Touch(0, "down", Screen(crates[0]));
  Wait(0.5f);
  for (const UiControl& c : driver().Controls()) EXPECT_NE(c.name, "Activate left");
  Touch(0, "up", Screen(crates[0]));
}

TEST_F(SelectionJourneyTest, TheUnfollowPanelShowsWhileFollowingAndItsButtonStops) {
  auto shown = [&] {
    for (const UiControl& c : driver().Controls())
      if (c.name == "Stop following") return true;
    return false;
  };
  EXPECT_FALSE(shown());
  controller->followTarget = crates[2];
  controller->follow = true;
  Wait(0.5f);
  ASSERT_TRUE(shown());
  Tap("Stop following");
  EXPECT_FALSE(controller->follow);
  Wait(0.5f);
  EXPECT_FALSE(shown()) << "it slides away";

  // A followed prop that is destroyed ends the following, and the panel goes too.
  controller->follow = true;
  Wait(0.5f);
  World::Get().Destroy(crates[2]);
  Wait(0.5f);
  EXPECT_FALSE(controller->follow);
  EXPECT_FALSE(shown());
}

TEST_F(SelectionJourneyTest, SnapRoundsAPausedDragToTheGrid) {
  Tap("Snap");
  ASSERT_TRUE(controller->snapToggle->IsOn());
  SetPaused(true);
  Vec2 at = Screen(crates[0]);
  Touch(0, "down", at);
  Drag(at, at + Vec2(37, 53), 5);
  Vec3 p = crates[0]->Position();
  EXPECT_FLOAT_EQ(p.x * 4, std::round(p.x * 4)) << p.x;
  EXPECT_FLOAT_EQ(p.y * 4, std::round(p.y * 4)) << p.y;
  Touch(0, "up", at + Vec2(37, 53));
}

}  // namespace
}  // namespace kb
