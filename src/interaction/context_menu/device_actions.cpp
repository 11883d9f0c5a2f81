// The context menu's actions on devices: the one-shot "Active" and the switch of continuous devices.
#include "devices/firearms/gun.h"
#include "devices/firearms/pulse.h"
#include "devices/launchers/item_thrower.h"
#include "devices/mechanic.h"
#include "devices/sprays/spray.h"
#include "interaction/context_menu.h"

namespace kb {

void ContextMenu::Active() {
  if (isMoving) return;
  if (TargetInSelection()) {
    for (const Ref<SceneObject>& o : Targets()) o->Send("Active");
  } else if (trg) {
    trg->Send("Active", {}, true);
  }
  Finish("Activate");
}

namespace {

// The continuous device of the target that the activation toggle switches: the first of these.
Mechanic* ToggledDevice(SceneObject& target) {
  if (Mechanic* device = target.Get<Pulse>()) return device;
  if (Mechanic* device = target.Get<Spray>()) return device;
  if (Mechanic* device = target.Get<ItemThrower>()) return device;
  return target.Get<Gun>();
}

}  // namespace

void ContextMenu::ActivationToggle() {
  if (isMoving) return;
  if (Mechanic* device = trg ? ToggledDevice(*trg) : nullptr)
    device->activationInput = device->activationInput > 0 ? 0 : 1;
  Finish("ActivationToggle");
}

void ContextMenu::RemoveButton(std::string_view name) {
  if (SceneObject* button = container ? container->FindChild(name) : nullptr) {
    button->SetActive(false);
    button->SetParent({}, false);  // out of the grid now, so that the menu's width leaves it out
    World::Get().Destroy(button->Self());
  }
}

void ContextMenu::ActivationToggleCheck() {
  Mechanic* device = trg ? ToggledDevice(*trg) : nullptr;
  if (!device) {
    RemoveButton("ActivationToggle");
    return;
  }
  SetToggle("ActivationToggle", device->activationInput > 0);
}

}  // namespace kb
