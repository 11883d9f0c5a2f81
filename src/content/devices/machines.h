// The powered machines of the Machines page: a motor wheel that drives, a lever and a latch button
// that switch.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The machine template named as on the Machines page; built on first use in this world.
const Template& MachineTemplate(std::string_view name);

}  // namespace kb
