// The Living page's other humans: the stock body with a look, sounds and flags of its own.
//   "Infected"      grey-green, purple blood, every limb infected; it bites other humans' limbs.
//   "Immortal"      gilded; every limb immortal, so unhurt, fire-proof and untearable.
//   "Robot"         steel plates over wiring, leaks oil, rings like metal and clanks when it breaks.
//   "Popcorn human" buttered; its limbs pop corn while they burn, and burst into popcorn.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The template of that variant, built on first use in this world; the stock human for an unknown
// name.
const Template& HumanVariant(std::string_view name);

}  // namespace kb
