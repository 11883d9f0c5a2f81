// The scenes of the game, registered with the world by name.
#pragma once

namespace kb {

void RegisterScenes();

}  // namespace kb
