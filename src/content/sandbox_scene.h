// A temporary scene of props on flat ground, until the game's own scenes exist.
#pragma once

#include <string>

namespace kb {

class World;

void RegisterSandboxScene(World& world, const std::string& name);

}  // namespace kb
