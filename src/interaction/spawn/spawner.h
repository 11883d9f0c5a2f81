// Spawner: places a spawn button's object into the world at the finger. A template button makes a
// new copy; a save button loads its file through the save system. Each spawn may show a first-time
// tip, counts towards the next ad, fits the new object's colliders, gives it its catalogue
// identity and enters it into the undo history.
#pragma once

#include <string>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Camera;
class OpenConfirmation;

// The finger's world point (the first touch; z = 0): where spawns and previews go.
Vec3 SpawnFingerPoint();
// True when the saves folder holds a file at `path` (a save button's path, relative to it).
bool SaveFileExists(const std::string& path);

class Spawner : public Component {
 public:
  static constexpr int kSpawnsPerAd = 3;

  Ref<SceneObject> spawnObject;            // the template; for a save, the container of the last load
  std::string path;                        // "" for a template; a save's file name with its extension
  Ref<OpenConfirmation> openConfirmation;  // asked before deleting the save (scene)
  Ref<SceneObject> lastObject;             // made by the last spawn
  Ref<Camera> mainCamera;

  void OnStart() override;
  // Spawns at the finger.
  void Spawn();
  // Spawns at a world point (the finger's, for Spawn).
  void SpawnAt(Vec3 point);
  void ShowTutorial();
  // Asks before deleting this button's save; nothing for a template or the copy buffer.
  void DeleteSaveConfirmation();
  // Deletes this button's save file and its entry, and rebuilds the saves page.
  void DeleteSave();

  // The button is mirrored: its preview holder (this object's parent) has a negative world x scale.
  bool IsMirrored() const;
};

}  // namespace kb
