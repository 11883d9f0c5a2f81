// Templates built once per world: the first call builds, later calls hand back the same template,
// and a world reset (tests) that kills it gets it built again. Scenes that are entered again and
// again (the game scene from the menu) would otherwise leave a new dormant copy behind each time.
//
//   menu.buttonPreset = BuiltOnce<ButtonTemplate>();
#pragma once

#include "platform/scene/world.h"

namespace kb {

template <Template (*Build)(World&)>
const Template& BuiltOnce() {
  static Template built;
  if (!built) built = Build(World::Get());
  return built;
}

}  // namespace kb
