// The clothing sets: helmet, shirt, trousers and vest. Each is a root with its pieces laid out as
// they sit on the stock human, so a set spawned over a human goes on at once.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The template of a clothing set by its catalogue name; an empty template for an unknown name.
const Template& ClothingSet(std::string_view name);

}  // namespace kb
