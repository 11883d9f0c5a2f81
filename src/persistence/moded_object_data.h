// ModedObjectData: marks every object made from a mod and holds that mod's unique id. The mod
// loader puts it on each loaded mod's inactive copy, so every instance the spawn menu makes from
// the copy carries it; the builder puts it on a reopened mod; the save writer copies `id` into the
// saved record and the save loader finds the mod again by it.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace kb {

class ModedObjectData : public Component {
 public:
  std::string id;  // the mod's unique id; never empty on a loaded mod
};

}  // namespace kb
