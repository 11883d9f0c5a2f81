// The containers a spawn goes through. A save is loaded into a container with a
// SelfDestroyOnEnable, which releases the loaded objects into the world once the spawn is done
// (or, for a preview load, destroys them with itself). A copy container template carries a
// CopyContainerRemover: its spawned copy hands itself to the spawn menu, which releases its
// contents.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class SelfDestroyOnEnable : public Component {
 public:
  std::vector<Ref<SceneObject>> removeObjects;  // parts the save no longer lists: destroyed on release
  bool mustBeDestroyed = false;                 // the children go with the container (a preview load)

  // Moves the children to the scene root (unless they must be destroyed), destroys
  // removeObjects and then the container.
  void SelfDestroy();
};

class CopyContainerRemover : public Component {
 public:
  void OnFrame() override;
};

}  // namespace kb
