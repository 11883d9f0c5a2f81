// The device parameter window that the context menu opens on a device: one row per named input
// slot, its name and its value in a number field.
#pragma once

#include "platform/scene/world.h"

namespace kb {

// Built once per world (and again after a world reset).
const Template& ParameterWindowTemplate(World& world);

}  // namespace kb
