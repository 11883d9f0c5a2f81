// The rotation handle on the game screen: it turns its object to face it, running and paused, and
// on a weapon it is a trigger at 2 world units.
#include "interaction/handles/rotate_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../game_scene_fixture.h"
#include "content/interaction/handles.h"
#include "core/properties.h"
#include "core/slow_motion.h"
#include "core/ui/smooth_panels.h"
#include "devices/firearms/gun.h"
#include "devices/firearms/pulse.h"
#include "interaction/constraint_controller.h"
#include "platform/physics/body.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace kb {
namespace {

// The difference of two angles in degrees, folded into [-180, 180).
float AngleGap(float a, float b) {
  return std::remainder(a - b, 360.0f);
}

class RotateObjectTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    tool = GlobalSetting::defaultConstraintController;
    if (!tool) {
      Ref<SceneObject> holder = World::Get().Create("ConstraintButton");
      tool = holder->Add<ConstraintController>();
      GlobalSetting::defaultConstraintController = tool;
    }
  }
  // Opens the handle on `target` as the joint tool does: under the canvas, first, levitating it.
  RotateObject& OpenHandle(Ref<SceneObject> target) {
    Ref<SceneObject> canvas = camera->Object().Child(0).Self();
    Ref<SceneObject> ball = World::Get().Instantiate(RotationBallTemplate().Root(), canvas);
    ball->SetSiblingIndex(0);
    RotateObject& handle = *ball->Get<RotateObject>();
    handle.trg = target;
    tool->thisBall = ball;
    tool->selectedID = ConstraintToolId::RotationBall;  // the joint tool keeps a handle only under its tool
    if (Properties* p = target->Get<Properties>()) p->levitate = true;
    return handle;
  }
  // Drags the handle to a world point beside the object and lets a frame pass.
  void DragTo(RotateObject& handle, Vec3 world) {
    handle.Drag(Screen(world));
    Frame();
  }
  UISmoothSlide& Gauge() { return *controller->shootingSlider->Object().Get<UISmoothSlide>(); }
  bool GaugeOpen() { return Gauge().target != Gauge().startPos; }

  Ref<ConstraintController> tool;
};

TEST_F(RotateObjectTest, TurnsTheShownFrontToTheHandleRunningAndPaused) {
  struct Case {
    bool mirrored, paused;
    Vec3 offset;
    float angle;
  } cases[] = {
      {false, false, {1.5f, 0, 0}, 0}, {false, false, {-1.5f, 0, 0}, -180}, {false, false, {0, 1.5f, 0}, 90},
      {true, false, {-1.5f, 0, 0}, 0}, {true, false, {1.5f, 0, 0}, 180},    {false, true, {0, -1.5f, 0}, -90},
      {true, true, {-1.5f, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mirrored " << c.mirrored << " paused " << c.paused << " offset "
                                      << c.offset.x << "," << c.offset.y);
    Ref<SceneObject> crate = Crate(Vec3(20, 4, 0));
    if (c.mirrored) crate->SetLocalScale(Vec3(-1, 1, 1));
    crate->SetAngle(37);
    RotateObject& handle = OpenHandle(crate);
    Frame();
    // It appears one unit out along the shown front, so nothing jumps.
    Vec2 front = Vec2(crate->TransformDirection(Vec3(1, 0, 0))) * (c.mirrored ? -1.0f : 1.0f);
    EXPECT_NEAR(glm::distance(handle.positionAddition, glm::normalize(front)), 0, 1e-3f);
    World::Get().time.timeScale = c.paused ? 0.0f : 1.0f;
    Vec2 velocityBefore = crate->Get<Body>()->Velocity();
    DragTo(handle, crate->Position() + c.offset);
    Frames(2);
    EXPECT_NEAR(AngleGap(crate->Angle(), c.angle), 0, 0.5f);
    if (c.paused) {
      EXPECT_EQ(crate->Get<Body>()->Velocity(), velocityBefore);
    }
    World::Get().time.timeScale = 1;
    World::Get().Destroy(handle.ObjectRef());
    World::Get().Destroy(crate);
    Frame();
  }
}

TEST_F(RotateObjectTest, ClosedHandleKeepsTurningAndGoesWithItsObject) {
  Ref<SceneObject> crate = Crate(Vec3(20, 4, 0));
  RotateObject& handle = OpenHandle(crate);
  Ref<SceneObject> ball = handle.ObjectRef();
  Frames(30);
  EXPECT_NEAR(handle.rectTransform->sizeDelta.x, RotateObject::kOpenSize, 0.01f);
  handle.Close();
  Frames(30);
  EXPECT_EQ(handle.rectTransform->sizeDelta, Vec2(0));
  DragTo(handle, crate->Position() + Vec3(0, 2, 0));
  EXPECT_NEAR(AngleGap(crate->Angle(), 90), 0, 0.5f);
  World::Get().Destroy(crate);
  Frames(2);
  EXPECT_FALSE(ball);
}

TEST_F(RotateObjectTest, WeaponFiresFromTwoUnitsWithTheGaugeOpenAndStopsWhenTheHandleGoes) {
  Ref<SceneObject> weapon = Weapon(Vec3(20, 4, 0));
  Gun& gun = weapon->Add<Gun>();
  Pulse& pulse = weapon->Add<Pulse>();
  pulse.activationInput = 1;  // on by its own switch: the handle neither fires nor stops it
  RotateObject& handle = OpenHandle(weapon);
  Frame();
  DragTo(handle, weapon->Position() + Vec3(1.9f, 0, 0));
  EXPECT_EQ(gun.activationInput, 0);
  EXPECT_NEAR(controller->shootingSlider->Value(), 1.9f * 0.25f, 1e-3f);
  DragTo(handle, weapon->Position() + Vec3(0, 2.05f, 0));
  EXPECT_EQ(gun.activationInput, 1);
  // Whatever else switches it on, a near handle holds it off.
  DragTo(handle, weapon->Position() + Vec3(-1, 0, 0));
  gun.activationInput = 1;
  Frame();
  EXPECT_EQ(gun.activationInput, 0);
  EXPECT_EQ(pulse.activationInput, 1);
  // The gauge settles open while nothing is held, instead of restarting its slide each frame.
  Frames(40);
  double settledAt = Gauge().timeStartedLerping;
  Frames(5);
  EXPECT_TRUE(GaugeOpen());
  EXPECT_FALSE(Gauge().isMoving);
  EXPECT_EQ(Gauge().timeStartedLerping, settledAt);
  DragTo(handle, weapon->Position() + Vec3(3, 0, 0));
  EXPECT_EQ(gun.activationInput, 1);
  World::Get().Destroy(handle.ObjectRef());
  Frame();
  EXPECT_EQ(gun.activationInput, 0);
  EXPECT_FALSE(GaugeOpen());
  EXPECT_EQ(pulse.activationInput, 1);
}

}  // namespace
}  // namespace kb
