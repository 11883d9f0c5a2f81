// The spawn catalogue: pages (one per object type), their categories and entries, and the mods
// loaded in this process. The scene's holder, on an object named "SpawnButtons", hands its page
// list over at creation; the first holder survives scene loads, yet each new scene's holder
// replaces the page list before it removes itself, so only the loaded mods carry over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

// One entry: a template to spawn, or a save file of the saves page.
class SpawnButton {
 public:
  std::string name;         // the label, and the name of the built button object
  std::string path;         // "" for a template; a save's file name with its extension
  Sprite Icon;              // what the button shows
  Ref<SceneObject> Object;  // the template root (or a mod's inactive copy); none for a save
};

struct Category {
  std::string name;  // the title shown above its rows
  std::vector<std::shared_ptr<SpawnButton>> buttons;
};

struct SpawnButtonList {
  std::string name;  // the page's type name, which mods are matched against
  std::vector<Category> category;
};

// A loaded mod, as the mod loader lists it.
struct ModedObject {
  std::string name;            // the mod file's name up to its first '.'
  std::string id;              // the mod's unique id, or the name when it has none
  std::string category;        // a scene category to join, when one has this name
  std::string customCategory;  // lower case: the category made for it otherwise
  std::string type;            // the name of the page it belongs on
  Ref<SceneObject> Object;     // the inactive copy that stands for the mod
  Sprite icon;
};

using SpawnPages = std::vector<SpawnButtonList>;

class SpawnButtonsList : public Component {
 public:
  static constexpr const char* kObjectName = "SpawnButtons";

  // The pages of the current scene, replaced by each holder at its creation.
  static inline std::shared_ptr<SpawnPages> spawnButtonList = std::make_shared<SpawnPages>();
  // The save system's way in; the menu makes it the very same list as spawnButtonList.
  static inline std::shared_ptr<SpawnPages> localSpawnButtonList = std::make_shared<SpawnPages>();
  // The mods loaded in this process; never emptied.
  static inline std::vector<ModedObject> modedObjects;

  SpawnPages spawnButtonListPublic;  // the scene's pages

  void OnCreate() override;

  // The last category of the last page (the saves), or nullptr when there is none.
  static Category* SavesCategory();
  // Back to the state before the first scene (tests).
  static void ResetStatics();
};

}  // namespace kb
