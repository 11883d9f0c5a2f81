// The context menu's brake and direction actions on motor wheels.
#include <gtest/gtest.h>

#include "content/devices/machines.h"
#include "context_menu_fixture.h"
#include "devices/machines/motor_wheel.h"
#include "interaction/context_menu/toggle_text.h"

namespace kb {
namespace {

class WheelActionsTest : public ContextMenuTest {
 protected:
  static Ref<SceneObject> Wheel(Vec2 at) {
    return World::Get().Instantiate(MachineTemplate("Motor wheel"), Vec3(at, 0));
  }
  static float Slot(const Ref<SceneObject>& wheel, int slot) {
    return wheel->Get<MotorWheel>()->inputData[slot].value;
  }
  static void SetSlot(const Ref<SceneObject>& wheel, int slot, float value) {
    wheel->Get<MotorWheel>()->inputData[slot].value = value;
  }
  bool BrakeShownEngaged(const Ref<SceneObject>& target) {
    ContextMenu& menu = OpenMenu(target);
    SceneObject* button = menu.container->FindChild("EngageBreaks");
    return button && button->Child(0).Get<ToggleText>()->toggle;
  }
};

// Only wheels (anything with a motor wheel under its root) get the group; a crate does not.
TEST_F(WheelActionsTest, TheWheelGroupIsOfferedOnWheelsOnly) {
  auto has = [&](Ref<SceneObject> target, const char* name) {
    return OpenMenu(target).container->FindChild(name) != nullptr;
  };
  Ref<SceneObject> wheel = Wheel({8, 0.3f});
  EXPECT_TRUE(has(wheel, "EngageBreaks"));
  EXPECT_TRUE(has(Ref<SceneObject>(&wheel->Child(0)), "ReverseEngine")) << "its tyre too";
  EXPECT_FALSE(has(Prop("Crate", {12, 0.5f}), "EngageBreaks"));
}

// Each wheel of a selection toggles from its own value: only exactly 1 becomes -1 (direction) or
// 0 (brake), anything else becomes 1. Crates in the selection are skipped. The new record has no
// name, and the button shows the target's brake.
TEST_F(WheelActionsTest, BrakeAndReverseToggleEachSelectedWheelFromItsOwnValue) {
  Ref<SceneObject> a = Wheel({6, 0.3f}), b = Wheel({8, 0.3f}), c = Wheel({10, 0.3f});
  Ref<SceneObject> crate = Prop("Crate", {12, 0.5f});
  SetSlot(c, MotorWheel::kBrakeSlot, 0);
  SetSlot(b, MotorWheel::kDirectionSlot, 1);
  SetSlot(c, MotorWheel::kDirectionSlot, 0.5f);
  controller->selectedObjects = {a, crate, b, c};
  EXPECT_TRUE(BrakeShownEngaged(a));
  EXPECT_FALSE(BrakeShownEngaged(c));
  OpenMenu(b).EngageBreaks();
  EXPECT_EQ(Slot(a, MotorWheel::kBrakeSlot), 0);
  EXPECT_EQ(Slot(b, MotorWheel::kBrakeSlot), 0);
  EXPECT_EQ(Slot(c, MotorWheel::kBrakeSlot), 1);
  OpenMenu(a).ReverseEngine();
  EXPECT_EQ(Slot(a, MotorWheel::kDirectionSlot), 1);
  EXPECT_EQ(Slot(b, MotorWheel::kDirectionSlot), -1);
  EXPECT_EQ(Slot(c, MotorWheel::kDirectionSlot), 1);
  EXPECT_TRUE(a->Get<MotorWheel>()->inputData[MotorWheel::kDirectionSlot].dataName.empty());
  // A target outside the selection changes alone.
  controller->selectedObjects = {a, b};
  OpenMenu(c).ReverseEngine();
  EXPECT_EQ(Slot(c, MotorWheel::kDirectionSlot), -1);
  EXPECT_EQ(Slot(a, MotorWheel::kDirectionSlot), 1);
}

// Two wheels welded under one root: only the first found changes, once.
TEST_F(WheelActionsTest, TwoWheelsUnderOneRootChangeThroughTheFirstOnly) {
  Ref<SceneObject> first = Wheel({6, 0.3f}), second = Wheel({8, 0.3f});
  second->SetParent(first);
  controller->selectedObjects = {first, second};
  OpenMenu(second).EngageBreaks();
  EXPECT_EQ(Slot(first, MotorWheel::kBrakeSlot), 0);
  EXPECT_EQ(Slot(second, MotorWheel::kBrakeSlot), 1);
}

}  // namespace
}  // namespace kb
