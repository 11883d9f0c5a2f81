// The context menu's actions on motor wheels: the brake and the direction, kept in the wheel's
// hidden slots. A car's wheels are roots of their own (pinned, not welded) and each keeps its own
// state, so every one is toggled from its own value: wheels that differed stay different.
#include <algorithm>

#include "devices/machines/motor_wheel.h"
#include "interaction/context_menu.h"

namespace kb {

namespace {

MotorWheel* FirstWheelUnder(SceneObject& object) {
  return object.Root().GetInChildren<MotorWheel>();
}

}  // namespace

void ContextMenu::ToggleWheelSlot(int slot, float fromOne) {
  std::vector<SceneObject*> roots;
  for (const Ref<SceneObject>& object : Targets()) {
    SceneObject* root = &object->Root();
    if (std::find(roots.begin(), roots.end(), root) != roots.end()) continue;
    roots.push_back(root);
    MotorWheel* wheel = FirstWheelUnder(*root);
    if (!wheel) continue;
    GateData& record = wheel->inputData.at(slot);
    record = GateData("", record.value == 1 ? fromOne : 1);
  }
}

void ContextMenu::EngageBreaks() {
  if (isMoving) return;
  ToggleWheelSlot(MotorWheel::kBrakeSlot, 0);
  Finish("EngageBreaks");
}

void ContextMenu::ReverseEngine() {
  if (isMoving) return;
  ToggleWheelSlot(MotorWheel::kDirectionSlot, -1);
  Finish("ReverseEngine");
}

void ContextMenu::EngageBreaksCheck() {
  MotorWheel* wheel = trg ? FirstWheelUnder(*trg) : nullptr;
  SetToggle("EngageBreaks", wheel && wheel->inputData.at(MotorWheel::kBrakeSlot).value == 1);
}

}  // namespace kb
