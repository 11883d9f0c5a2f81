// The driver's spawn-menu requests: the catalogue as the menu shows it, and spawning an entry
// through its own button's spawner.
#include <fmt/format.h>

#include "core/global_setting.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "interaction/spawn/spawner.h"
#include "lib/game_driver.h"
#include "platform/scene/world.h"

namespace kb {

// Flattens the menu's three levels, page then category then button, into one list, so entries of a
// category stay together. A scene with no menu, or a button list not yet made, gives an empty
// list.
std::vector<CatalogueItem> GameDriver::Catalogue() const {
  std::vector<CatalogueItem> items;
  if (!GlobalSetting::spawnMenu || !SpawnButtonsList::spawnButtonList) return items;
  for (const SpawnButtonList& page : *SpawnButtonsList::spawnButtonList)
    for (const Category& category : page.category)
      for (const auto& button : category.buttons) items.push_back({button->name, page.name, category.name});
  return items;
}

bool GameDriver::Spawn(const std::string& name, Vec2 at, uint32_t* id, std::string* error) {
  SpawnMenuSorting* menu = GlobalSetting::spawnMenu.Get();
  if (!menu) {
    if (error) *error = "this scene has no spawn menu";
    return false;
  }
  Spawner* spawner = nullptr;
  // Keeps looking past a button that has the name but no spawner; the first one that has both
  // wins.
  for (const Ref<SceneObject>& button : menu->buttonObjects)
    if (button && button->name == name)
      if ((spawner = button->GetInChildren<Spawner>(true))) break;
  if (!spawner) {
    if (error) *error = fmt::format("no spawn-menu entry \"{}\"", name);
    return false;
  }
  // SpawnAt's outcome is judged by the spawner's `lastObject`: still the one from before, or none,
  // means nothing came. Without this copy, an earlier spawn from the same button would pass for a
  // new one.
  Ref<SceneObject> before = spawner->lastObject;
  bool save = !spawner->path.empty();
  spawner->SpawnAt(Vec3(at, 0));
  Ref<SceneObject> made = spawner->lastObject;
  if (!made || made == before) {
    if (error) *error = fmt::format("\"{}\" spawned nothing (see the log)", name);
    return false;
  }
  if (id) *id = save ? 0 : made.GetHandle().index;
  // Reached after a successful spawn alone; the failures above return without advancing the clock.
  RunFrame();
  return true;
}

}  // namespace kb
