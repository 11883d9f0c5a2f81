// The Melee page: knife, sword, spear, hammer, energy blade, frost staff, jaw trap and circular
// saw. Blades point along +y with their stab trigger past the solid edge.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The template of a melee item by its catalogue name (built on first use in the current world).
const Template& MeleeItem(std::string_view name);

}  // namespace kb
