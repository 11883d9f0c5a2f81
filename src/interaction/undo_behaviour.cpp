#include "interaction/undo_behaviour.h"

#include "platform/scene/world.h"

namespace kb {

void UndoBehaviour::Undo() {
  if (history.empty()) return;
  for (const Ref<SceneObject>& object : history.back().obj)
    if (object) World::Get().Destroy(object);
  history.pop_back();
}

}  // namespace kb
