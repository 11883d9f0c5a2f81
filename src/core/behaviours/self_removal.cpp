#include "core/behaviours/self_removal.h"

#include "core/properties.h"
#include "platform/scene/world.h"

namespace kb {

void RemoveAfterAnimation::Remove() {
  World::Get().Destroy(ObjectRef());
}

void RemoveWithNoChildren::OnFrame() {
  // GetInChildren searches the object itself and its active descendants.
  if (!Object().GetInChildren<Properties>()) World::Get().Destroy(ObjectRef());
}

}  // namespace kb
