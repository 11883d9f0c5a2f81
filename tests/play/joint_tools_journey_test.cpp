// Journeys with the joint tools in the game scene, by touches on the tool bar and on the world:
// a cart on pins, a crate on a rope and one on a spring, two welded crates, erasing a joint and
// the rope view button.
#include <gtest/gtest.h>

#include <string>

#include "content/misc/misc_props.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/slow_motion.h"
#include "interaction/constraint_controller.h"
#include "interaction/joints/constraint_line_renderer.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"

namespace kb {
namespace {

class JointToolsJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    ASSERT_TRUE(GlobalSetting::defaultConstraintController) << "the scene's joint tool";
  }

  ConstraintController& Tool() { return *GlobalSetting::defaultConstraintController; }

  Ref<SceneObject> Place(const char* prop, Vec2 at) {
    return World::Get().Instantiate(MiscProp(prop), Vec3(at, 0));
  }

  Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreen(Vec3(world, 0)); }

  void Press(const std::string& control) {
    for (const UiControl& c : driver().Controls())
      if (c.name == control) {
        const Vec2 centre(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        Touch("down", centre);
        Touch("up", centre);
        return;
      }
    ADD_FAILURE() << "no control " << control;
  }

  void Touch(const char* phase, Vec2 screen) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, screen, &error)) << error;
  }

  // A one-finger drag between two world points, in a few moves.
  void Drag(Vec2 from, Vec2 to) {
    constexpr int kMoves = 4;
    Touch("down", Screen(from));
    for (int i = 1; i <= kMoves; ++i) Touch("move", Screen(from + (to - from) * (float(i) / kMoves)));
    Touch("up", Screen(to));
  }

  void SetPaused(bool paused) {
    Camera::Main()->Object().Get<SlowMotion>()->stopTime = paused;
    driver().RunFrame();
  }

  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }

  static int Records(const Ref<SceneObject>& o) {
    return o ? static_cast<int>(o->Get<Properties>()->constraints.size()) : 0;
  }

  int JointsInWorld() {
    int joints = 0;
    for (const WorldObject& o : driver().Objects()) joints += o.joints;
    return joints;
  }
};

// The plank and two wheels are pinned while the world is paused; when it runs the wheels carry
// the plank along the ground instead of falling away from it.
TEST_F(JointToolsJourneyTest, PinnedWheelsCarryAPlank) {
  SetPaused(true);
  Ref<SceneObject> plank = Place("Plank", {7, 0.6f});
  Ref<SceneObject> back = Place("Wheel", {6.2f, 0.6f});
  Ref<SceneObject> front = Place("Wheel", {7.8f, 0.6f});
  driver().RunFrame();
  Press("Pin");
  EXPECT_EQ(Tool().selectedID, ConstraintToolId::Pin);
  for (Vec2 hub : {Vec2(6.2f, 0.6f), Vec2(7.8f, 0.6f)}) {
    Touch("down", Screen(hub));
    Touch("up", Screen(hub));
  }
  EXPECT_EQ(JointsInWorld(), 2) << "one pin for each wheel";
  {
    CameraView v;
    std::string e;
    driver().Camera(Vec2(7, 0.8f), 1.2f, &v, &e);
    driver().Camera(Vec2(12, 5), 6.f, &v, &e);
  }
  SetPaused(false);
  Wait(1);
  ASSERT_TRUE(plank && back && front);
  // Wherever the cart settled, each hub sits where it was pinned on the plank.
  for (const Ref<SceneObject>& wheel : {back, front}) {
    const Vec3 onPlank = plank->InverseTransformPoint(wheel->Position());
    EXPECT_NEAR(std::abs(onPlank.x), 0.8f, 0.05f) << wheel->name;
    EXPECT_NEAR(onPlank.y, 0, 0.05f) << wheel->name;
  }
  EXPECT_GT(plank->Position().y, 0.3f) << "the wheels hold the plank off the ground";
}

// A crate tied to the sky by a rope hangs at the rope's length; one on a spring hangs too; erasing
// the rope by its pick object drops its crate and leaves the spring.
TEST_F(JointToolsJourneyTest, RopeAndSpringHoldCratesUntilTheRopeIsErased) {
  SetPaused(true);
  Ref<SceneObject> roped = Place("Crate", {10, 3});
  Ref<SceneObject> sprung = Place("Crate", {13, 3});
  driver().RunFrame();
  Press("Rope");
  Drag({10, 3.3f}, {10, 5.5f});
  Press("Spring");
  Drag({13, 3.3f}, {13, 5.5f});
  EXPECT_EQ(Records(roped), 1);
  EXPECT_EQ(Records(sprung), 1);
  ASSERT_TRUE(roped->Get<DistanceJoint>());
  EXPECT_NEAR(roped->Get<DistanceJoint>()->distance, 2.2f, 0.05f) << "the rope's length is the drag";
  EXPECT_TRUE(roped->Get<DistanceJoint>()->maxDistanceOnly);
  SetPaused(false);
  Wait(1.5f);
  EXPECT_NEAR(roped->Position().y, 3, 0.1f) << "the rope holds its crate";
  EXPECT_NEAR(sprung->Position().y, 3, 0.15f) << "the spring holds its crate";

  // The rope's pick object sits at the middle of its line.
  Press("Erase");
  Wait(0.1f);
  const LineRenderer* line = roped->GetInChildren<RopeRender>()->linerenderer.Get();
  ASSERT_TRUE(line);
  const Vec3 middle = line->points[line->points.size() / 2];
  Touch("down", Screen(Vec2(middle)));
  Touch("up", Screen(Vec2(middle)));
  Wait(1);
  EXPECT_EQ(Records(roped), 0) << "the record went with the rope";
  EXPECT_FALSE(roped->Get<DistanceJoint>()) << "and the joint";
  EXPECT_LT(roped->Position().y, 1) << "the crate fell";
  EXPECT_EQ(Records(sprung), 1) << "the spring was not touched";
  EXPECT_NEAR(sprung->Position().y, 3, 0.15f);
}

// Two stacked crates welded together move as one when the lower one is knocked aside.
TEST_F(JointToolsJourneyTest, WeldedCratesMoveAsOne) {
  Ref<SceneObject> lower = Place("Crate", {9, 0.5f});
  Ref<SceneObject> upper = Place("Crate", {9, 1.5f});
  Wait(0.5f);
  Press("Weld");
  Drag({9, 1.6f}, {9, 0.4f});
  EXPECT_EQ(Records(upper), 1);
  ASSERT_TRUE(upper->Get<FixedJoint>());
  const Vec3 offset = lower->InverseTransformPoint(upper->Position());
  lower->Get<Body>()->SetVelocity({0, 6});
  lower->Get<Body>()->SetAngularVelocity(90);
  Wait(0.6f);
  const Vec3 now = lower->InverseTransformPoint(upper->Position());
  EXPECT_NEAR(now.x, offset.x, 0.03f);
  EXPECT_NEAR(now.y, offset.y, 0.03f);
}

// The rope view button steps through the modes; hidden joints stop drawing.
TEST_F(JointToolsJourneyTest, RopeViewButtonHidesAndShowsJoints) {
  SetPaused(true);
  Ref<SceneObject> crate = Place("Crate", {10, 3});
  driver().RunFrame();
  Press("Rope");
  Drag({10, 3.3f}, {10, 5.5f});
  const LineRenderer* line = crate->GetInChildren<LineRenderer>();
  ASSERT_TRUE(line);
  const struct {
    GlobalSetting::RopeViewMode mode;
    bool ropeShows;
  } presses[] = {{GlobalSetting::RopeViewMode::NoActivations, true},
                 {GlobalSetting::RopeViewMode::None, false},
                 {GlobalSetting::RopeViewMode::All, true}};
  for (const auto& press : presses) {
    Press("Rope view");
    EXPECT_EQ(GlobalSetting::ropeViewMode, press.mode);
    EXPECT_EQ(line->IsEnabled(), press.ropeShows) << static_cast<int>(press.mode);
  }
}

}  // namespace
}  // namespace kb
