/*
 * Takes back the latest addition to the world by destroying the newest group that still has
 * something left to destroy.
 */
#include "interaction/undo_behaviour.h"

#include "platform/scene/world.h"

namespace kb {

void UndoBehaviour::Undo() {
  while (!history.empty()) {
    bool destroyed = false;
    // Objects already waiting for destruction count as gone, so a second undo in the same frame
    // reaches an older group.
    for (const Ref<SceneObject>& object : history.back().obj)
      if (object && !object->IsDestroyPending()) {
        World::Get().Destroy(object);
        destroyed = true;
      }
    history.pop_back();
    if (destroyed) return;
  }
}

}  // namespace kb
