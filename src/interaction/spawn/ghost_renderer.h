// The drag preview of a spawn button: while a finger drags from the button, a half-transparent
// copy of the object's sprites follows it, mirrored with the menu. A save button loads its file
// for the preview and keeps only the sprites it collected.
#pragma once

#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class SpriteRenderer;
class SpawnMenuSorting;

// Keeps its object under the finger (z = 0).
class Ghost : public Component {
 public:
  void OnFrame() override;
};

class GhostRenderer : public Component {
 public:
  static constexpr float kGhostAlpha = 0.5f;
  static constexpr int kMenuLevelsUp = 5;  // button, row, page content, page, menu

  // One entry per sprite found in `root`, in the same order.
  std::vector<Ref<SpriteRenderer>> sprites;
  std::vector<Vec3> localPositions;  // world position minus the root's
  std::vector<Vec3> worldScales;
  std::vector<Quat> localRotation;  // world rotations

  Ref<SceneObject> root;   // what to preview: the template, or the preview load of a save
  Template ghostTemplate;  // one preview piece: a sprite renderer (scene)
  std::string path;        // the save file's name, for a save button
  Ref<SpawnMenuSorting> sorting;
  Ref<SceneObject> lastGhost;

  void OnStart() override;
  // Builds the preview under the finger.
  void OnDrag();
  // Removes the preview.
  void EndDrag();

 private:
  void GetAllChildren();
  void Collect(SceneObject& object, Vec3 rootPosition);
  void CreateGhost();
};

}  // namespace kb
