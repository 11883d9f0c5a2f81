// The gate templates of the chip editor, in the order stored networks refer to (append only):
// 0 Add, 1 Display, 2 Constant, 3 Input value; the wire; and the pin-type icons.
#pragma once

#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace kb {

struct ChipGateKit {
  std::vector<Template> gates;  // by template index
  Template wire;
  std::vector<Sprite> pinIcons;  // by pin type
};
// Built once per world.
const ChipGateKit& ChipGates(World& world);

}  // namespace kb
