// The touch controller in the sandbox scene, driven by injected touches through the engine's input.
#include <gtest/gtest.h>

#include <cmath>

#include "../core/core_fixture.h"
#include "core/rigid_body_data.h"
#include "core/slow_motion.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/context_menu.h"
#include "lib/sandbox_scene.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

class TouchControllerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Input::Get().Reset();
    RegisterSandboxScene(World::Get(), "Sandbox");
    World::Get().LoadScene("Sandbox");
    RunFor(1.5);  // the stacks settle
    camera = GlobalSetting::mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    controller = camera->Get<CameraMovementForPhone>();
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override {
    Input::Get().Reset();
    CoreTest::TearDown();
  }

  static void Frame() { World::Get().Frame(1.0f / 60); }
  static void Touch(int finger, Input::Injected phase, Vec2 at) {
    Input::Get().InjectTouch(finger, phase, at);
    Frame();
  }
  Vec2 Screen(Vec3 world) const { return camera->WorldToScreen(world); }
  // The crate resting highest on the left stack (x = 6).
  SceneObject* TopLeftCrate() const {
    SceneObject* top = nullptr;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root->name == "Crate(Clone)" && std::abs(root->Position().x - 6) < 0.3f &&
          (!top || root->Position().y > top->Position().y))
        top = root.Get();
    return top;
  }
  static int TargetJoints() {
    int count = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      count += static_cast<int>(root->GetAllInChildren<TargetJoint>(true).size());
    return count;
  }
  // Drags finger 0 from `from` to `to` in `steps` frames.
  static void Drag(Vec2 from, Vec2 to, int steps) {
    for (int i = 1; i <= steps; i++) Touch(0, Input::Injected::Move, from + (to - from) * (float(i) / steps));
  }

  Camera* camera = nullptr;
  CameraMovementForPhone* controller = nullptr;
};

TEST_F(TouchControllerTest, DragsACrateByThePointTouchedAndLetsGoWithoutAJointLeft) {
  SceneObject* crate = TopLeftCrate();
  ASSERT_NE(crate, nullptr);
  Vec3 start = crate->Position();
  Vec2 from = Screen(start + Vec3(0.2f, 0.2f, 0));  // off centre: the crate hangs from that point
  Touch(0, Input::Injected::Down, from);
  EXPECT_EQ(controller->grabTarget.Get(), crate);
  EXPECT_EQ(TargetJoints(), 1);
  Vec2 to = Screen(start + Vec3(3, 4, 0));
  Drag(from, to, 20);
  RunFor(1.0);
  // Held by the touched point: the centre hangs at the finger minus the grab offset.
  Vec2 finger(camera->ScreenToWorld(to));
  EXPECT_LT(glm::distance(Vec2(crate->TransformPoint(Vec3(0.2f, 0.2f, 0))), finger), 0.1f);
  Touch(0, Input::Injected::Up, to);
  Frame();
  EXPECT_FALSE(controller->grabTarget);
  EXPECT_EQ(TargetJoints(), 0);
  EXPECT_EQ(controller->lastTarget.Get(), crate);
}

TEST_F(TouchControllerTest, TwoFingersTurnTheHeldCrateAndItKeepsTheAngleOnOneFinger) {
  SceneObject* crate = TopLeftCrate();
  Vec2 hold = Screen(crate->Position());
  Touch(0, Input::Injected::Down, hold);
  Drag(hold, hold + Vec2(0, 150), 10);  // lift it clear of the stack
  hold += Vec2(0, 150);
  RunFor(0.5);
  float before = crate->Angle();
  // The second finger starts 200 px to the right and swings a quarter turn about the first.
  constexpr float kRadius = 200;
  Touch(1, Input::Injected::Down, hold + Vec2(kRadius, 0));
  for (int i = 1; i <= 30; i++) {
    float a = glm::radians(90.0f * i / 30);
    Touch(1, Input::Injected::Move, hold + kRadius * Vec2(std::cos(a), std::sin(a)));
  }
  RunFor(0.5);
  // The finger angle (touch 0 minus touch 1) turned by +90 degrees: so did the crate.
  float turned = std::remainder(crate->Angle() - before - 90, 360.0f);
  EXPECT_NEAR(turned, 0, 4);
  Touch(1, Input::Injected::Up, hold + Vec2(0, kRadius));
  RunFor(0.5);
  EXPECT_EQ(controller->grabTarget.Get(), crate) << "lifting the second finger keeps the hold";
  EXPECT_NEAR(std::remainder(crate->Angle() - before - 90, 360.0f), 0, 4);
  Touch(0, Input::Injected::Up, hold);
  EXPECT_EQ(TargetJoints(), 0);
}

TEST_F(TouchControllerTest, PinchZoomStopsAtItsLimitsAndPanningStaysInTheMap) {
  Vec2 centre(640, 600);  // sky
  auto pinch = [&](float fromHalf, float toHalf) {
    Touch(0, Input::Injected::Down, centre - Vec2(fromHalf, 0));
    Touch(1, Input::Injected::Down, centre + Vec2(fromHalf, 0));
    for (int i = 1; i <= 20; i++) {
      float half = fromHalf + (toHalf - fromHalf) * i / 20;
      Input::Get().InjectTouch(0, Input::Injected::Move, centre - Vec2(half, 0));
      Touch(1, Input::Injected::Move, centre + Vec2(half, 0));
    }
    Input::Get().InjectTouch(0, Input::Injected::Up, centre - Vec2(toHalf, 0));
    Touch(1, Input::Injected::Up, centre + Vec2(toHalf, 0));
    Frame();
  };
  pinch(20, 600);  // apart: in
  EXPECT_FLOAT_EQ(camera->orthographicSize, controller->minZoom);
  for (int i = 0; i < 4; i++) pinch(600, 20);  // together: out
  EXPECT_FLOAT_EQ(camera->orthographicSize, controller->maxZoom);
  EXPECT_EQ(controller->grabTarget, Ref<SceneObject>()) << "pinching the sky grabs nothing";

  // A pan far to the right (the world follows the finger leftwards) stops at maxPos.x; one far
  // down stops at minus the orthographic size.
  Vec2 from(880, 600);  // left of the spawn menu
  Touch(0, Input::Injected::Down, from);
  for (int i = 0; i < 10; i++) {
    Touch(0, Input::Injected::Move, from + Vec2(-800, 0));
    Touch(0, Input::Injected::Up, from + Vec2(-800, 0));
    Touch(0, Input::Injected::Down, from);
  }
  Touch(0, Input::Injected::Up, from);
  Touch(0, Input::Injected::Down, Vec2(640, 20));
  Touch(0, Input::Injected::Move, Vec2(640, 700));
  Touch(0, Input::Injected::Up, Vec2(640, 700));
  EXPECT_FLOAT_EQ(controller->Object().Position().x, controller->maxPos.x);
  EXPECT_FLOAT_EQ(controller->Object().Position().y, -camera->orthographicSize);
}

TEST_F(TouchControllerTest, TwoQuickTapsOnACrateOpenItsMenuFromTheFirstTapOfTheScene) {
  Ref<SceneObject> menuRoot = World::Get().CreateDormant("Menu");
  menuRoot->Add<ContextMenu>();
  controller->menu = World::Get().MakeTemplate(menuRoot);
  SceneObject* crate = TopLeftCrate();
  Vec2 at = Screen(crate->Position());
  ASSERT_FALSE(controller->lastTarget);
  auto menus = [] {
    std::vector<ContextMenu*> found;
    // Menus open on the screen canvas.
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (!root->IsDormant())
        for (ContextMenu* menu : root->GetAllInChildren<ContextMenu>()) found.push_back(menu);
    return found;
  };
  Touch(0, Input::Injected::Down, at);
  Touch(0, Input::Injected::Up, at);
  for (int i = 0; i < 6; i++) Frame();  // 0.1 s apart
  Touch(0, Input::Injected::Down, at);
  Frame();  // the menu opens one frame after the second touch begins
  ASSERT_EQ(menus().size(), 1u);
  EXPECT_EQ(menus()[0]->trg.Get(), crate);
  Touch(0, Input::Injected::Up, at);

  // Two taps 0.6 s apart are not a double tap.
  for (int i = 0; i < 36; i++) Frame();
  Touch(0, Input::Injected::Down, at);
  Touch(0, Input::Injected::Up, at);
  for (int i = 0; i < 36; i++) Frame();
  Touch(0, Input::Injected::Down, at);
  Frame();
  Touch(0, Input::Injected::Up, at);
  EXPECT_EQ(menus().size(), 1u);
}

TEST_F(TouchControllerTest, APausedDragByAWeldedPartKeepsItsOffset) {
  // A part glued into its root has no body of its own: the grab takes the root by that point.
  Ref<SceneObject> root = World::Get().Create("Cart");
  root->SetPosition(Vec3(10, 4, 0));
  root->Add<Body>().SetGravityScale(0);
  Ref<SceneObject> part = World::Get().Create("Wheel", root);
  part->SetLocalPosition(Vec3(1, 0, 0));
  part->Add<BoxCollider>();
  part->Add<RigidBodyData>();
  camera->Object().Get<SlowMotion>()->stopTime = true;
  RunFor(0.1);
  controller->mouseDifference = Vec3(5, 5, 0);  // as an older grab left it
  Vec2 at = Screen(part->Position() + Vec3(0.2f, 0.1f, 0));
  Touch(0, Input::Injected::Down, at);
  ASSERT_EQ(controller->grabTarget, root);
  Drag(at, at + Screen(Vec3(1, 0, 0)) - Screen(Vec3(0)), 5);
  EXPECT_NEAR(root->Position().x, 11, 1e-3f) << "moved by the finger's way, no jump";
  EXPECT_NEAR(root->Position().y, 4, 1e-3f);
  Touch(0, Input::Injected::Up, at);
}

TEST_F(TouchControllerTest, AHeldCrateDeletedMidDragLeavesNoJointAndNoFault) {
  SceneObject* crate = TopLeftCrate();
  Vec2 at = Screen(crate->Position());
  Touch(0, Input::Injected::Down, at);
  Drag(at, at + Vec2(0, 100), 5);
  World::Get().Destroy(crate->Self());
  Drag(at + Vec2(0, 100), at + Vec2(100, 200), 5);
  Input::Get().InjectTouch(1, Input::Injected::Down, at + Vec2(300, 200));  // and a turn
  Touch(1, Input::Injected::Move, at + Vec2(300, 300));
  Input::Get().InjectTouch(1, Input::Injected::Up, at);
  Touch(0, Input::Injected::Up, at);
  Frame();
  EXPECT_FALSE(controller->grabTarget);
  EXPECT_EQ(TargetJoints(), 0);
}

}  // namespace
}  // namespace kb
