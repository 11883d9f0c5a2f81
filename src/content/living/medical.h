// The medical items: bandage, splint, limb connector, heart monitor and the seven syringes.
#pragma once

#include <span>
#include <string_view>

#include "platform/scene/world.h"

namespace kb {

struct SyringeKind {
  const char* name;    // catalogue name
  const char* effect;  // the message it injects
  const char* fluid;   // medical/fluid_<fluid>
  Color colour;        // its fluid's colour, for its squirt
};

// In catalogue order.
std::span<const SyringeKind> SyringeKinds();

// The template of a medical item by its catalogue name; an empty template for an unknown name.
const Template& MedicalItem(std::string_view name);

}  // namespace kb
