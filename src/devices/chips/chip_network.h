// Storing a chip's network from its twins and the visible gates, and rebuilding the visible gates
// and wires from the stored form when the editor opens for a chip.
#pragma once

#include <vector>

#include "devices/chips/vp_chip.h"

namespace kb {

// The stored form of the holder's network: wiring read from the twins, positions from the visible
// gates under `gates` (the editor's gate container), matched by child index.
std::vector<GateSave> StoreNetwork(const MainGate& holder, const SceneObject& gates);

// Creates the visible gates of `saved` under the editor's gate container, their wires under the
// wire container, and links each to the twin at the same child index of `holder`. A record whose
// template index is unknown is skipped with a warning, and wires into or out of it are left out.
void RestoreNetwork(const std::vector<GateSave>& saved, MainGate& holder);

}  // namespace kb
