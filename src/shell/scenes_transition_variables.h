// The map key handed from the menu to the game scene. "" when the process starts; it keeps its
// value across scene loads, so the game scene entered again without a new choice loads the same map.
#pragma once

#include <string>

namespace kb {

struct ScenesTransitionVariables {
  static inline std::string mapName;
};

}  // namespace kb
