// Generated pictures of the maps: the blade and its post, and the silhouettes of the map tiles.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/render/picture.h"
#include "platform/render/sprite.h"

namespace kb {

// The blade map's steel blade (14 x 0.5 units, pivot at its hub) and the post it turns on (sliced).
Sprite BladeSprite();
Sprite BladePostSprite();
// A smaller blade, for the map's tile.
Sprite BladeIconSprite(int lengthPixels);

// The ground under `profile` seen whole, for a tile `width` x `height` pixels: the map's length
// across the width, its highest ground a little under the top half; soil below a lit surface line.
Picture SilhouettePicture(const std::vector<Vec2>& profile, Vec2 extent, int width, int height, Color soil,
                          Color surface);

}  // namespace kb
