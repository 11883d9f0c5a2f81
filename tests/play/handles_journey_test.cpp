// Journey: the resize tool over a crate in the game, its grips dragged by touches.
#include <gtest/gtest.h>

#include <string>

#include "content/interaction/handles.h"
#include "content/misc/misc_props.h"
#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/handles/rotate_object.h"
#include "interaction/handles/set_ui_object_pos.h"
#include "interaction/handles/sizer_stretch.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

class HandlesJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(Vec2(20, 3), 5.0f, &view, &error)) << error;
  }
  // The screen point of a handle's grip: the canvas's world space is screen pixels.
  static Vec2 GripOf(SceneObject& overlay, const std::string& holder) {
    for (SizerStretch* sizer : overlay.GetAllInChildren<SizerStretch>())
      if (sizer->Object().name == holder || sizer->Object().ParentPtr()->name == holder)
        return Vec2(sizer->Object().Position());
    ADD_FAILURE() << "no grip " << holder;
    return Vec2(0);
  }
  void Drag(Vec2 from, Vec2 to) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, "down", from, &error)) << error;
    // A touch on the tool takes nothing in the world.
    EXPECT_EQ(GlobalSetting::mainCamera->Get<CameraMovementForPhone>()->grabTarget.Get(), nullptr);
    for (int i = 1; i <= 8; i++)
      ASSERT_TRUE(driver().Touch(0, "move", from + (to - from) * (i / 8.0f), &error));
    ASSERT_TRUE(driver().Touch(0, "up", to, &error));
  }
};

TEST_F(HandlesJourneyTest, ResizeToolStretchesACrateByItsGrips) {
  std::string error;
  Ref<SceneObject> crate = World::Get().Instantiate(MiscProp("Crate"), Vec3(20, 0.5f, 0));
  ASSERT_TRUE(driver().Wait(1, &error));
  // Opened as the context menu's Resize action opens it.
  Ref<SceneObject> overlay = OpenResizeTool(crate);
  ASSERT_TRUE(driver().Wait(0.5f, &error));
  Vec2 height = GripOf(*overlay, "Height Bar");
  Drag(height, height + Vec2(0, 40));
  EXPECT_GT(crate->LocalScale().y, 1.5f);
  EXPECT_NEAR(crate->LocalScale().x, 1, 1e-4f);
  ASSERT_TRUE(driver().Wait(0.5f, &error));
  Vec2 corner = GripOf(*overlay, "Corner");
  float heightBefore = crate->LocalScale().y;
  Drag(corner, corner + Vec2(50, 50));
  EXPECT_GT(crate->LocalScale().x, 1.2f);
  EXPECT_GT(crate->LocalScale().y, heightBefore);
  // Its close button takes the tool away.
  SceneObject* close = overlay->Child(0).FindChild("Close");
  ASSERT_NE(close, nullptr);
  Vec2 at = Vec2(close->Position());
  ASSERT_TRUE(driver().Touch(0, "down", at, &error));
  ASSERT_TRUE(driver().Touch(0, "up", at, &error));
  ASSERT_TRUE(driver().Wait(0.5f, &error));
  EXPECT_FALSE(overlay);
}

TEST_F(HandlesJourneyTest, RotationHandleDraggedAroundACrateTurnsIt) {
  std::string error;
  Ref<SceneObject> crate = World::Get().Instantiate(MiscProp("Crate"), Vec3(20, 3, 0));
  crate->Get<Body>()->SetType(BodyType::Static);
  // Put beside it as the joint tool's RotationBall puts it.
  Ref<SceneObject> canvas = GlobalSetting::mainCamera->Object().Child(0).Self();
  Ref<SceneObject> ball = World::Get().Instantiate(RotationBallTemplate().Root(), canvas);
  ball->SetSiblingIndex(0);
  ball->Get<RotateObject>()->trg = crate;
  ASSERT_TRUE(driver().Wait(0.5f, &error));
  Vec2 grip = Vec2(ball->Position());
  Vec2 above = GlobalSetting::mainCamera->WorldToScreen(Vec3(20, 5, 0));
  Drag(grip, above);
  ASSERT_TRUE(driver().Wait(0.2f, &error));
  EXPECT_NEAR(crate->Angle(), 90, 1);
}

}  // namespace
}  // namespace kb
