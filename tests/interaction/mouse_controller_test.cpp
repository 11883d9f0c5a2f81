// The mouse controller and the trigger selection on a small hand-made world.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/mouse/camera_movement.h"
#include "interaction/mouse/zone_select.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace kb {
namespace {

// Pointer input is injected as finger 0, and Touch() runs a frame after each event so that the
// controller handles one phase before the next arrives.
class MouseControllerTest : public CameraControllerTest<CameraMovement> {
 protected:
  static void Frame() { World::Get().Frame(1.0f / 60); }
  static void Touch(Input::Injected phase, Vec2 at) {
    Input::Get().InjectTouch(0, phase, at);
    Frame();
  }
  static Ref<SceneObject> Box(Vec2 at, BodyType type) {
    Ref<SceneObject> box = World::Get().Create("Box");
    box->SetPosition(Vec3(at, 0));
    Body& body = box->Add<Body>();
    body.SetType(type);
    body.SetMass(1);
    // Without gravity a dynamic box stays where it was placed until something pulls it, so its
    // movement can be put down to the drag.
    body.SetGravityScale(0);
    box->Add<BoxCollider>();
    box->Add<SpriteRenderer>();
    return box;
  }
  Vec2 Screen(Vec2 world) const { return camera->WorldToScreen(Vec3(world, 0)); }
};

TEST_F(MouseControllerTest, WheelZoomsWithinFixedLimits) {
  Frame();
  // The steps build on each other, half a unit of size per notch, starting from 5. Two notches
  // give 4; ten more would give -1 and stop at 0.5; ten back give 5.5; another ten would give 10.5
  // and stop at 10.
  for (auto [notches, size] : {std::pair{2, 4.0f}, {10, 0.5f}, {-10, 5.5f}, {-10, 10.0f}}) {
    Input::Get().InjectWheel(notches);
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, size) << notches;
  }
  // The wheel's pinch fingers are no button press: nothing pans or grabs.
  for (int i = 0; i < 30; i++) Frame();
  EXPECT_EQ(camera->Object().Position(), Vec3(0, 0, -10)) << "zooming does not move the camera";
  EXPECT_FALSE(controller->grabTarget);
}

TEST_F(MouseControllerTest, PressDragsABodyAndReleaseLetsGo) {
  Ref<SceneObject> box = Box({2, 0}, BodyType::Dynamic);
  Frame();
  // The press lands 0.2 right of the box's centre, which is the local point checked after the
  // drag. A grab by the centre would be told apart by this offset.
  Touch(Input::Injected::Down, Screen({2.2f, 0}));
  ASSERT_EQ(controller->grabTarget, box);
  ASSERT_TRUE(controller->trgJoint);
  for (int i = 1; i <= 30; i++) Touch(Input::Injected::Move, Screen({2.2f, 0.1f * i}));
  // The joint pulls the body along over time, so it gets a second to catch up with the pointer,
  // now at y = 3.
  for (int i = 0; i < 60; i++) Frame();
  EXPECT_NEAR(box->TransformPoint(Vec3(0.2f, 0, 0)).y, 3, 0.1f) << "held by the point pressed";
  Touch(Input::Injected::Up, Screen({2.2f, 3}));
  EXPECT_FALSE(controller->grabTarget);
  Frame();
  EXPECT_TRUE(box->GetAll<TargetJoint>().empty());
  EXPECT_EQ(camera->Object().Position(), Vec3(0, 0, -10)) << "a grab does not pan";
}

TEST_F(MouseControllerTest, AStaticBodyHoldsAndEmptySpacePans) {
  Ref<SceneObject> wall = Box({-2, 0}, BodyType::Static);
  Frame();
  Touch(Input::Injected::Down, Screen({-2, 0}));
  // A static body counts as grabbed although it cannot move, which keeps the drag that follows
  // from being taken as a pan.
  EXPECT_EQ(controller->grabTarget, wall);
  Touch(Input::Injected::Move, Screen({0, 2}));
  for (int i = 0; i < 10; i++) Frame();
  EXPECT_EQ(wall->Position(), Vec3(-2, 0, 0));
  Touch(Input::Injected::Up, Screen({0, 2}));

  // Empty space: the world follows the pointer, so the camera moves the other way.
  Vec2 from = Screen({3, 3});
  Touch(Input::Injected::Down, from);
  Touch(Input::Injected::Move, from + Vec2(100, 0));
  // orthographicSize is half the height of the view, so the full height is divided by the pixels
  // it covers. With a size of 5 on a target 1000 pixels high, a pixel is 0.01 units and the drag
  // of 100 moves the camera by 1.
  float worldPerPixel = 2 * camera->orthographicSize / camera->TargetSize().y;
  EXPECT_NEAR(camera->Object().Position().x, -100 * worldPerPixel, 1e-3f);
  Touch(Input::Injected::Up, from + Vec2(100, 0));
}

TEST_F(MouseControllerTest, APressOverTheInterfaceGrabsButNeverPans) {
  Ref<SceneObject> canvasObject = World::Get().Create("Canvas");
  canvasObject->Add<Canvas>();
  SceneObject& cover = CreateUiObject("Cover", canvasObject);
  // The cover fills the canvas, so both presses below land on the interface, the one on empty
  // space as well as the one on the box.
  cover.Get<RectTransform>()->Stretch();
  cover.Add<Image>().color = Color(0, 0, 0, 0.2f);
  Ref<SceneObject> box = Box({2, 0}, BodyType::Dynamic);
  Frame();
  Touch(Input::Injected::Down, Screen({3, 3}));
  Touch(Input::Injected::Move, Screen({3, 3}) + Vec2(100, 0));
  // The same 100 pixel drag moves the camera in the test above when no interface lies under the
  // pointer.
  EXPECT_EQ(camera->Object().Position(), Vec3(0, 0, -10));
  Touch(Input::Injected::Up, Screen({3, 3}) + Vec2(100, 0));
  Touch(Input::Injected::Down, Screen({2, 0}));
  EXPECT_EQ(controller->grabTarget, box);
  Touch(Input::Injected::Up, Screen({2, 0}));
}

TEST_F(MouseControllerTest, TriggerSelectionKeepsTheLastBodyInAndTintsWhileInside) {
  // The selection is kept by the touch controller, so one is added beside the mouse controller on
  // the same camera, and the global camera is pointed there.
  auto& touch = camera->Object().Add<CameraMovementForPhone>();
  GlobalSetting::mainCamera = Ref<Camera>(*camera);
  Ref<SceneObject> zone = World::Get().Create("Zone");
  zone->Add<BoxCollider>().isTrigger = true;
  zone->Add<ZoneSelect>();
  Ref<SceneObject> a = Box({-5, 0}, BodyType::Dynamic), b = Box({5, 0}, BodyType::Dynamic);
  Frame();
  // Entering and leaving are noticed by the physics, so a moved box gets a few frames before the
  // result is read.
  auto step = [] {
    for (int i = 0; i < 3; i++) Frame();
  };
  a->SetPosition(Vec3(0, 0, 0));
  step();
  b->SetPosition(Vec3(0.2f, 0, 0));
  step();
  // Both boxes are now inside, yet the list holds one: the later arrival replaces the earlier
  // instead of joining it.
  ASSERT_EQ(touch.selectedObjects.size(), 1u);
  EXPECT_EQ(touch.selectedObjects[0], b);
  // The tint follows being inside, not being selected, so the replaced box is still green.
  EXPECT_EQ(a->Get<SpriteRenderer>()->color, Color(0, 1, 0, 1));
  EXPECT_EQ(b->Get<SpriteRenderer>()->color, Color(0, 1, 0, 1));
  a->SetPosition(Vec3(-5, 0, 0));
  step();
  EXPECT_EQ(a->Get<SpriteRenderer>()->color, Color::White());
  EXPECT_EQ(touch.selectedObjects[0], b) << "leaving does not change the selection";
}

}  // namespace
}  // namespace kb
