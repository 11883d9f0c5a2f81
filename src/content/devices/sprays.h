// The sprays of the Firearms page: Watergun, Extinguisher, Flamethrower, Freezer, Acid sprayer and
// Torch. Each is a hand-held sprayer tagged "Weapon", nozzle along +x, with its own picture,
// sounds and particle effect; the effect's particles carry what the spray does to what they hit:
//   Watergun      "Extinguish": water cools towards the surroundings, puts out fire, washes decals
//   Extinguisher  "Extinguish": a cloud of foam, wider and slower than water
//   Flamethrower  "Ignite":     a long flame that heats and lights what it licks
//   Freezer       "Freezer":    an icy mist that cools far below zero
//   Acid sprayer  "Acid":       green drops that eat into flesh
//   Torch         "Burn":       a short blue jet that burns into flesh, with a hot tip that heats
// Under water every spray gives a stream of bubbles instead.
#pragma once

#include <span>
#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The names of the spray items, in catalogue order.
std::span<const std::string_view> SprayItemNames();
// The template of spray item `name`, built on first use in this world; an unknown name gives an
// empty template with a warning.
const Template& SprayItem(std::string_view name);

}  // namespace kb
