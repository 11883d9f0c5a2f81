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

}  // namespace kb
