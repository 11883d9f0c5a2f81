// HumanController: the state of one body part of a ragdoll human (health, bones, blood, burns).
//
// Declared here so that the object component can find it on a limb; only the fields that other
// parts read so far are here, and the rest of the state and behaviour come with the human's own
// work.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class HumanController : public Component {
 public:
  // Index, among the human root's children, of the tree this limb belongs to: 0 is the main body;
  // a limb that comes off moves under the human root as its last child and takes that index.
  int rootIndex = 0;
  bool isHead = false;  // template: this limb is the head, which keeps the body's heat even
  float health = 100;   // 0..100; a limb with health 0 is dead
};

}  // namespace kb
