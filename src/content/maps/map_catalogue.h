// The map catalogue: one LevelAsset per map in menu order, with its themes, their placement, the
// map's gravity and its menu tile; and the map loader's list of keys. Built once per world.
#pragma once

#include <memory>
#include <vector>

#include "shell/level_asset.h"
#include "shell/map_loader.h"

namespace kb {

const std::vector<std::shared_ptr<const LevelAsset>>& LevelCatalogue();
// One entry per map of the catalogue: its template and the camera's start and limits.
std::vector<MapLoader::KeyValuePair> MapLoaderEntries();

}  // namespace kb
