// The game's maps, one entry each in menu order: the key the menu hands over, the map template,
// where the camera starts and how far it may go, and the ground profile the menu's tile draws.
#pragma once

#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/world.h"
#include "shell/level_asset.h"

namespace kb {

struct MapEntry {
  std::string key;  // also the tile's title
  LevelNameType type;
  Template (*build)();
  Vec3 cameraStart;
  Vec2 cameraMax;
  float gravity;              // world units / s^2 along y
  std::vector<Vec2> profile;  // the ground's surface, for the menu's silhouette
  Vec2 extent;                // world units the map spans from the origin (x) and its highest ground (y)
  std::string caption;        // what the map is for, on its tile
};

// Every map, in the menu's order; built once.
const std::vector<MapEntry>& MapEntries();

}  // namespace kb
