// The context menu's "Activate" over a selection: every selected device gets "Active" once, and
// a selected object without a receiver is passed over without a word.
#include <gtest/gtest.h>

#include "content/devices/machines.h"
#include "context_menu_fixture.h"
#include "devices/machines/motor_wheel.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/scene/log.h"

namespace kb {
namespace {

using DeviceActionsTest = ContextMenuTest;

TEST_F(DeviceActionsTest, ActivateReachesEachSelectedDeviceOnceAndSkipsTheRestQuietly) {
  Ref<SceneObject> first = World::Get().Instantiate(MachineTemplate("Motor wheel"), Vec3(6, 0.6f, 0));
  Ref<SceneObject> second = World::Get().Instantiate(MachineTemplate("Motor wheel"), Vec3(10, 0.6f, 0));
  Ref<SceneObject> crate = Prop("Crate", {14, 0.5f});
  Frame();
  controller->selectedObjects = {first, crate, second};
  int errors = 0;
  const int sink =
      Log::AddSink([&errors](LogType type, std::string_view) { errors += type == LogType::Error; });
  OpenMenu(first).Active();
  Log::RemoveSink(sink);
  // "Active" toggles a wheel: twice would leave it off.
  EXPECT_EQ(first->Get<MotorWheel>()->activationInput, 1);
  EXPECT_EQ(second->Get<MotorWheel>()->activationInput, 1);
  EXPECT_EQ(errors, 0) << "the crate has no receiver and is skipped silently";
}

}  // namespace
}  // namespace kb
