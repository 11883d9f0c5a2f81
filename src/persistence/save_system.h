// SaveSystem: the scene's save system, reached as GlobalSetting::saveSystem. It holds the template
// catalogue that gives objects their identity, writes the touch controller's selection as a save
// file (the copy buffer is the save "Copy"), puts saves on the spawn menu's saves page and turns a
// save file back into objects.
//
// Players trade save files, so the loader trusts nothing in one: the whole file is read and
// checked (numbers finite, every index, slot, layer and parent in range, no parent cycles) before
// the first object is made, and a load that fails part way takes everything it made with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/save_file.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/storage/result.h"

namespace kb {

class Camera;
class CameraMovementForPhone;
class Mechanic;
class Properties;

class SaveSystem : public Component {
 public:
  // The template catalogue: an object's `objectId` is the index of its template root here.
  std::vector<Ref<SceneObject>> objectsIDs;
  Template loadContainer;  // the container a save is loaded into: carries a SelfDestroyOnEnable
  // The numbering of the last save or load: position i is object number i of the file. A load
  // keeps an empty slot for a record whose object could not be made.
  std::vector<Ref<SceneObject>> saveIds;
  bool loadPreview = false;  // the last load was a drag preview: objects placed, nothing set up

  // The index of `templateRoot` in objectsIDs, or -1.
  int IndexOf(const Ref<SceneObject>& templateRoot) const;

  // Saves the touch controller's selection as `Saves/<name>.vepsave` with format `version`,
  // replacing a file of that name only once the new one is whole, then empties the selection and
  // (unless it is the copy buffer) puts the save on the saves page. An error, with the selection
  // left as it was, when the name is refused or the file cannot be written.
  Status Save(const std::string& name, int version);
  // The same for an explicit list of selected objects (the selection list itself is emptied).
  Status Save(const std::string& name, int version, std::vector<Ref<SceneObject>>& selectedObjects);

  // Puts a button for the save `name` on the saves page (replacing one of the same name) and
  // rebuilds that page. The copy buffer "Copy" gets none; neither does a save whose icon does not
  // decode ("Broken save: " in the log).
  void AddSaveToSpawnMenu(const SaveObjectDataContainer& container, const std::string& name);

  // Loads the save file `name` (with its extension) from the saves folder into a new container
  // and returns it, unplaced; nothing (and nothing left in the world) when the file cannot be
  // read, does not parse or fails its checks, with "Broken save: " and the reason in the log.
  // A preview load (`localLoadPreview`) only makes and places the objects; otherwise their state,
  // humans, joints (one physics step later) and wires are restored too, joints to the world body
  // placed for a container put at `loadPosition`, mirrored when `isFlipped`.
  Ref<SceneObject> Load(const std::string& name, bool mustBeDestroyed, Vec3 loadPosition, bool isFlipped,
                        bool localLoadPreview);
  // Load from text already read (the fuzz target), without the size event.
  Ref<SceneObject> LoadText(std::string_view text, bool mustBeDestroyed, Vec3 loadPosition, bool isFlipped,
                            bool localLoadPreview);

  // The 64 x 64 PNG icon of `roots`, framed on their sprites and rendered by
  // GlobalSetting::saveCamera (`centre` gives the depth); a transparent picture when there is no
  // icon camera or nothing can draw.
  static std::vector<uint8_t> GetIcon(const std::vector<Ref<SceneObject>>& roots, Vec3 centre);
};

}  // namespace kb
