// HumanController: the state of one body part of a ragdoll human (health, bones, blood, burns).
//
// Declared here so that the object component can find it on a limb; the state and behaviour come
// with the human's own work.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class HumanController : public Component {};

}  // namespace kb
