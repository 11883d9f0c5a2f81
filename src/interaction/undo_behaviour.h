// UndoBehaviour: the undo history, a list of groups of objects, oldest first. A group is what was
// added together: one spawned template, the objects of one spawned save, one joint's pick object,
// one worn clothing set. Undo removes the newest group that still has an object in the world;
// nothing moved, changed or deleted is restored. Breaking appends an object's gibs to the group
// that spawned it, so that one undo removes the pieces too.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

struct UndoContainer {
  std::vector<Ref<SceneObject>> obj;  // the group's objects; entries may be dead already
};

class UndoBehaviour : public Component {
 public:
  std::vector<UndoContainer> history;  // oldest first; no length limit

  // Appends a group of one object.
  void AddElement(Ref<SceneObject> object) { history.push_back({{object}}); }
  // Appends a group of these objects.
  void AddElement(std::vector<Ref<SceneObject>> objects) { history.push_back({std::move(objects)}); }
  // Destroys the objects of the newest group that still has a live one, dropping on the way the
  // newer groups whose objects are all gone. An empty history does nothing.
  void Undo();
  void Clear() { history.clear(); }
};

}  // namespace kb
