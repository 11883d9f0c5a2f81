// Machines by touch in the game scene: a cart of two motor wheels pinned under a plank, wired from
// a lever, drives off when the lever's handle is dragged over.
#include <gtest/gtest.h>

#include <string>

#include "content/devices/machines.h"
#include "content/misc/misc_props.h"
#include "core/global_setting.h"
#include "devices/machines/lever.h"
#include "devices/machines/motor_wheel.h"
#include "interaction/constraint_controller.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

class MachinesJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }
  ConstraintController& Tool() { return *GlobalSetting::defaultConstraintController; }
  void Select(ConstraintToolId id) {
    Tool().selectedID = id;
    driver().RunFrame();
  }
  Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreen(Vec3(world, 0)); }
  void Touch(const char* phase, Vec2 world) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, Screen(world), &error)) << error;
  }
  void Tap(Vec2 at) {
    Touch("down", at);
    Touch("up", at);
  }
  void Drag(Vec2 from, Vec2 to, int steps = 2) {
    Touch("down", from);
    for (int i = 1; i <= steps; ++i) {
      Touch("move", from + (to - from) * (float(i) / steps));
      driver().RunFrame();
    }
    Touch("up", to);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver().RunFrame();
  }
};

TEST_F(MachinesJourneyTest, LeverWiredToMotorWheelsDrivesACart) {
  World& world = World::Get();
  Ref<SceneObject> plank = world.Instantiate(MiscProp("Plank"), Vec3(7, 0.7f, 0));
  Ref<SceneObject> back = world.Instantiate(MachineTemplate("Motor wheel"), Vec3(6.2f, 0.6f, 0));
  Ref<SceneObject> front = world.Instantiate(MachineTemplate("Motor wheel"), Vec3(7.8f, 0.6f, 0));
  Ref<SceneObject> lever = world.Instantiate(MachineTemplate("Lever"), Vec3(5, 0.1f, 0));
  {
    // The cart between the tool bar and the spawn menu.
    CameraView view;
    std::string error;
    ASSERT_TRUE(driver().Camera(Vec2(8, 1), 2.5f, &view, &error)) << error;
  }
  Frames(40);
  Select(ConstraintToolId::Pin);
  for (Vec2 hub : {Vec2(6.2f, 0.6f), Vec2(7.8f, 0.6f)}) Tap(hub);
  Select(ConstraintToolId::ActivationWire);
  Drag({4.85f, 0.06f}, {6.2f, 0.6f});
  Drag({4.85f, 0.06f}, {7.8f, 0.6f});
  ASSERT_EQ(lever->Get<Lever>()->connections.size(), 2u) << "one wire to each wheel";
  Select(ConstraintToolId::None);
  Frames(60);
  const float parked = plank->Position().x;
  EXPECT_EQ(back->Get<MotorWheel>()->activationInput, 0) << "the lever starts off";

  // Throw the handle over to the right by its knob.
  const Vec2 knob =
      Vec2(lever->Get<Lever>()->joint->connectedBody->Object().TransformPoint(Vec3(0, 0.45f, 0)));
  Drag(knob, knob + Vec2(0.7f, -0.1f), 6);
  Frames(120);
  ASSERT_TRUE(plank && back && front);
  EXPECT_EQ(lever->Get<Lever>()->activationInput, 1) << "the handle leans right";
  EXPECT_EQ(front->Get<MotorWheel>()->activationInput, 1);
  EXPECT_GT(plank->Position().x, parked + 1) << "the cart drove off to the right";
}

}  // namespace
}  // namespace kb
