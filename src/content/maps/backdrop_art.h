// Generated pictures for map backdrops: a sky gradient and bands of distant hills. Calm, mid-toned
// and low in contrast, so that the props, fire and blood in front of them stand out. The same seed
// always gives the same picture.
#pragma once

#include <cstdint>

#include "platform/math/color.h"
#include "platform/render/picture.h"

namespace kb {

// A one-pixel-wide column from `horizon` (row 0) to `zenith` (the top row), eased so that the
// haze stays low over the ground.
Picture SkyPicture(int height, Color horizon, Color zenith);

struct HillsLook {
  int width = 1000;          // pixels (at most an atlas page); the band tiles seamlessly along x
  int height = 300;          // pixels
  float meanHeight = 0.45f;  // of the picture's height, where the ridge sits on average
  float roughness = 0.25f;   // of the picture's height, how far the ridge swings
  int ridges = 3;            // bumps across the width of the broadest wave
  Color top, bottom;         // the hillside's colour at the ridge and at the foot
  Color rim;                 // a thin lit edge along the ridge, from the top-left light
  float speckle = 0;         // 0..1: share of pixels darkened a little, as far-off trees
  uint32_t seed = 1;
};

// A band of hills: opaque below a wavy ridge, clear above it.
Picture HillsPicture(const HillsLook& look);

// A band of soft clouds: `count` puffs of overlapping discs, lit from the top, on clear pixels.
// Tiles along x (puffs that cross an edge wrap round).
Picture CloudsPicture(int width, int height, int count, Color light, Color shade, uint32_t seed);

// A night sky tile of scattered stars, a few brighter than the rest, on clear pixels. Tiles.
Picture StarsPicture(int size, int count, uint32_t seed);

// A lit disc: `body` towards the top-left light, `shadow` on the far side, with patches of
// `patches` (land on a planet, maria on a moon) and a thin haze rim.
Picture PlanetPicture(int diameter, Color body, Color shadow, Color patches, uint32_t seed);

// Straight-alpha "over": `top` laid over `base` (both the same size; `top` at `at` otherwise).
void Compose(Picture& base, const Picture& top, int atX = 0, int atY = 0);

}  // namespace kb
