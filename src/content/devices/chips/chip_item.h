// The logic chip of the Machines page: a small device whose gate network the player draws on the
// chip editor screen (context menu, "Edit chip").
#pragma once

#include "platform/scene/world.h"

namespace kb {

// Built on first use in this world.
const Template& LogicChipTemplate();

}  // namespace kb
