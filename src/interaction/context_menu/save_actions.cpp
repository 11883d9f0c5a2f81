// The context menu's actions that save: Copy (the copy buffer), and Save through the save-name
// window.
#include <algorithm>

#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "core/ui/open_confirmation.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/context_menu.h"
#include "interaction/context_menu/save_selection.h"
#include "persistence/save_file_name_apply.h"
#include "persistence/save_system.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/storage/paths.h"

namespace kb {

namespace {

void Tell(const std::string& text) {
  if (GlobalSetting::logger) GlobalSetting::logger->Log(text);
}

}  // namespace

Status SaveSelection(Ref<SceneObject> target, const std::string& name) {
  SaveSystem* saves = GlobalSetting::saveSystem.Get();
  CameraMovementForPhone* controller =
      GlobalSetting::mainCamera ? GlobalSetting::mainCamera->Object().Get<CameraMovementForPhone>() : nullptr;
  if (!saves || !controller) return Error{"this scene cannot save"};
  std::vector<Ref<SceneObject>>& selection = controller->selectedObjects;
  const bool added = selection.empty() && target;
  if (added) selection.push_back(target);
  Status saved = saves->Save(name, kSaveVersion, selection);
  if (added) std::erase(selection, target);
  if (!saved) {
    Log::Warningf("Cannot save {}: {}", name, saved.ErrorMessage());
    Tell("Could not save: " + saved.ErrorMessage());
  } else {
    Tell(name == kCopySaveName ? "Copied" : "Saved " + name);
  }
  return saved;
}

Result<std::string> VetTypedSaveName(std::string_view typed) {
  Result<std::string> vetted = VetName(typed);
  if (!vetted) return Error{"That name cannot be a file name: " + vetted.ErrorMessage()};
  if (vetted.Value() == kCopySaveName) return Error{"\"Copy\" is the copy buffer: choose another name"};
  return vetted;
}

void ContextMenu::Copy() {
  if (isMoving) return;
  SaveSelection(trg, kCopySaveName);
  Finish("Copy");
}

void ContextMenu::SaveContext() {
  SendEvent("Save");
  Ref<SceneObject> window = OpenWindow(saveWindow);
  auto* apply = window ? window->Get<SaveFileNameApply>() : nullptr;
  if (!apply) return;
  // The window saves on its own: the menu may have closed by the time the name is typed. One
  // still open goes once the save is made, as after every other action.
  Ref<SceneObject> target = trg;
  Ref<ContextMenu> menu(*this);
  apply->onApply = [target, menu] {
    SaveSelection(target, GlobalSetting::saveName);
    if (menu) menu->Close();
  };
}

void ContextMenu::Save() {
  if (isMoving) return;
  SaveSelection(trg, GlobalSetting::saveName);
  Close();
}

}  // namespace kb
