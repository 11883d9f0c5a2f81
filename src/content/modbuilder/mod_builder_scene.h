// The "ModBuilder" scene: the builder camera over the preview, the lists to start an object from
// (base templates, stored mods), the builder panel with its step bar and tabs, the mass label and
// the way back to the menu.
#pragma once

#include "platform/scene/world.h"

namespace kb {

inline constexpr const char* kModBuilderScene = "ModBuilder";

void BuildModBuilder(World& world);

}  // namespace kb
