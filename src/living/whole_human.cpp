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
  SceneObject& top = TopLimb(limb.Object());
  SceneObject* root = top.ParentPtr();
  if (!root) return top.GetAllInChildren<Properties>();
  int count = int(root->Children().size());
  // A limb moved under its human by hand (a loaded save, a mod) may carry a stale index.
  if (limb.rootIndex < 0 || limb.rootIndex >= count) limb.rootIndex = top.SiblingIndex();
  const Ref<SceneObject>& tree = root->Children()[limb.rootIndex];
  if (!tree) return {};
  return tree->GetAllInChildren<Properties>();
}

}  // namespace kb
