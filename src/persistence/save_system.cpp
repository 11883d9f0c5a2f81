/*
 * Looks templates up in the catalogue and lists finished saves on the spawn menu. A new button
 * goes into the last category of the last spawn page, taking the place of one with the same path,
 * and the menu is then told to update. A save whose icon cannot be made is logged and gets no
 * button.
 */
#include "persistence/save_system.h"

#include <algorithm>

#include "core/global_setting.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "platform/scene/log.h"
#include "platform/storage/paths.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

int SaveSystem::IndexOf(const Ref<SceneObject>& templateRoot) const {
  if (!templateRoot) return -1;
  auto it = std::find(objectsIDs.begin(), objectsIDs.end(), templateRoot);
  return it == objectsIDs.end() ? -1 : static_cast<int>(it - objectsIDs.begin());
}

void SaveSystem::AddSaveToSpawnMenu(const SaveObjectDataContainer& container, const std::string& name) {
  if (name == "Copy") return;
  Result<Sprite> icon = SaveIconSprite(container);
  if (!icon) {
    Log::Warning("Broken save: " + name);
    return;
  }
  auto button = std::make_shared<SpawnButton>();
  button->Icon = icon.Value();
  button->name = name;
  button->path = name + kSaveExtension;
  SpawnPages& pages = *SpawnButtonsList::localSpawnButtonList;
  // Both lists are tested before back() is called on them, since back() on an empty vector is
  // undefined.
  if (pages.empty() || pages.back().category.empty()) return;
  auto& buttons = pages.back().category.back().buttons;
  // Matched by file: two saves may show the same label ("My.car" and "My" both read "My").
  auto same = std::find_if(buttons.begin(), buttons.end(),
                           [&](const std::shared_ptr<SpawnButton>& b) { return b->path == button->path; });
  if (same != buttons.end())
    *same = std::move(button);
  else
    buttons.push_back(std::move(button));
  if (GlobalSetting::spawnMenu) GlobalSetting::spawnMenu->UpdateSaves();
}

}  // namespace kb
