// The passive devices and props: a spinner, a fan, a parachute, a wing, a fin and a cooling box on
// the Machines page, and a tea cup and a corn cob among the misc props. None of them has slots or
// answers "Active": each acts by itself.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The template named as in the spawn menu ("Spinner", "Tea cup", ...); built on first use in this
// world. An unknown name gives an empty template with an error.
const Template& PropTemplate(std::string_view name);

}  // namespace kb
