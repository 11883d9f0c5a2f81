// The whole human of a limb: every object component of the limb tree it belongs to.
//
// A human is one root object whose children are limb trees (child 0 the intact body, later ones
// limbs that came off, each with an identity of its own). The root is found from the limb's own chain of
// limbs, not from the top of the scene tree, so a human under a selection group or a load container is still
// one human.
#pragma once

#include <vector>

namespace kb {

class HumanController;
class Properties;
class SceneObject;

// The human root above `limb`: the parent of the top-most limb of the unbroken chain of limbs
// (objects with a HumanController) that holds `limb`. Nullptr when that limb has no parent.
SceneObject* HumanRoot(SceneObject& limb);

// Every active Properties of the piece of the human that holds `limb`: the subtree of the top-most
// limb of its chain, whose limbs all share the limb's rootIndex.
std::vector<Properties*> WholeHuman(HumanController& limb);

}  // namespace kb
