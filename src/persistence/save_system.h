// SaveSystem: the scene's save system, reached as GlobalSetting::saveSystem. So far it holds the
// template catalogue that gives objects their identity, puts saves on the spawn menu's saves page
// and reads save files for the spawner. Writing saves and creating their objects come with the
// save format's loader and writer.
#pragma once

#include <string>
#include <vector>

#include "persistence/save_file.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

class SaveSystem : public Component {
 public:
  // The template catalogue: an object's `objectId` is the index of its template root here.
  std::vector<Ref<SceneObject>> objectsIDs;
  Template loadContainer;  // the container a save is loaded into: carries a SelfDestroyOnEnable

  // The index of `templateRoot` in objectsIDs, or -1.
  int IndexOf(const Ref<SceneObject>& templateRoot) const;

  // Puts a button for the save `name` on the saves page (replacing one of the same name) and
  // rebuilds that page. The copy buffer "Copy" gets none; neither does a save whose icon does not
  // decode ("Broken save: " in the log).
  void AddSaveToSpawnMenu(const SaveObjectDataContainer& container, const std::string& name);

  // Loads the save file `name` (with its extension) from the saves folder into a new container
  // and returns it; nothing (and nothing created) when the file cannot be read or does not parse,
  // with "Broken save: " and the name in the log.
  Ref<SceneObject> Load(const std::string& name, bool mustBeDestroyed, Vec3 loadPosition, bool isFlipped,
                        bool localLoadPreview);
};

}  // namespace kb
