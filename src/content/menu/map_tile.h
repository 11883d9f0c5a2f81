// A map's tile in the menu's map list: the theme's picture with the map's ground drawn over it, its
// name and what it is for. Pressing it reports the level start, hands the map key to the game scene
// and plays the transition into it.
#pragma once

#include "platform/scene/world.h"

namespace kb {

struct MapEntry;

inline constexpr float kMapTileWidth = 330, kMapTileHeight = 270;  // canvas units

// Built once per map.
Template MapTileTemplate(const MapEntry& map);

}  // namespace kb
