// The powered machines of the Machines page: a motor wheel, a piston, a propeller and a thruster
// that move things, a gyroscope and a rotation lock that hold their angle, a range finder that
// senses, and a lever and two buttons that switch.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The machine template named as on the Machines page; built on first use in this world.
const Template& MachineTemplate(std::string_view name);

}  // namespace kb
