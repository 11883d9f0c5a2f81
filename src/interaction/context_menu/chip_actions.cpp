// The context menu's actions that open an editor on a device: the parameter window of any device
// and the chip editor of a logic chip.
#include "devices/chips/chip_network.h"
#include "devices/chips/global_vs_editor.h"
#include "devices/chips/vp_chip.h"
#include "devices/mechanic.h"
#include "devices/parameter_editor.h"
#include "interaction/context_menu.h"

namespace kb {

void ContextMenu::OpenMechanicEditor() {
  if (Ref<SceneObject> window = OpenWindow(mechanicEditor))
    if (MechanicDataMenu* menu = window->Get<MechanicDataMenu>())
      menu->mechanic = trg ? trg->Get<Mechanic>() : nullptr;
  Finish("MechanicEditor");
}

void ContextMenu::OpenVPEditor() {
  if (isMoving) return;
  VPChip* chip = trg ? trg->Get<VPChip>() : nullptr;
  MainGate* holder = chip ? chip->Holder() : nullptr;
  GlobalVSEditor* editor = GlobalVSEditor::globalVSEditor.Get();
  if (holder && editor && !editor->IsOpen()) {
    GlobalVSEditor::mainGate = *holder;
    editor->Open();
    RestoreNetwork(chip->gatesSave, *holder);
  }
  Finish("VPEditor");
}

}  // namespace kb
