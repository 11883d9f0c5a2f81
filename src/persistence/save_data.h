// SaveData: the catalogue identity of a spawned object that carries no Properties (a clothing
// set, a container). The spawner and the save loader set it; the save writer reads it.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace kb {

class SaveData : public Component {
 public:
  int32_t objectId = -1;  // index of the template in SaveSystem::objectsIDs; -1 when not in it
};

}  // namespace kb
