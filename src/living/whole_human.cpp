#include "living/whole_human.h"

#include "core/properties.h"
#include "living/human_controller.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// The top-most limb of the chain of limbs that holds `limb`.
SceneObject& TopLimb(SceneObject& limb) {
  SceneObject* top = &limb;
  while (SceneObject* parent = top->ParentPtr()) {
    if (!parent->Get<HumanController>()) break;
    top = parent;
  }
  return *top;
}

}  // namespace

SceneObject* HumanRoot(SceneObject& limb) {
  return TopLimb(limb).ParentPtr();
}

std::vector<Properties*> WholeHuman(HumanController& limb) {
  // Every piece of a human is one subtree under the root whose limbs share one identity, so the
  // piece of a limb is its top limb's subtree.
  return TopLimb(limb.Object()).GetAllInChildren<Properties>();
}

}  // namespace kb
