// The stock ragdoll human: a root with its animator and companions, and fourteen jointed limbs,
// each with its picture, body, collider, object component and limb state.
#pragma once

#include "platform/scene/world.h"

namespace kb {

// The "Human" template, built on first use in this world (and again after a world reset).
const Template& HumanTemplate();

}  // namespace kb
