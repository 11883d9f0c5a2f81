// UndoBehaviour: the undo history, a list of groups of objects, oldest first. Spawning records the
// new objects as one group; undoing destroys the newest group's objects. Breaking appends an
// object's gibs to the group that spawned it, so that one undo removes the pieces too.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

struct UndoGroup {
  std::vector<Ref<SceneObject>> obj;  // the group's objects; entries may be dead already
};

class UndoBehaviour : public Component {
 public:
  std::vector<UndoGroup> history;  // oldest first

  // Records `objects` as the newest group.
  void AddGroup(std::vector<Ref<SceneObject>> objects) { history.push_back({std::move(objects)}); }
  // Destroys the objects of the newest group and forgets it; an empty history does nothing.
  void Undo();
};

}  // namespace kb
