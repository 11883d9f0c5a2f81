// Smooth 2D noise for patterns that should look organic (rot patches, stains).
#pragma once

namespace kb {

// Perlin noise at (x, y), in [0, 1]; about 0.5 on average, and exactly 0.5 on whole-number points.
// The pattern repeats every 256 units in each axis.
float PerlinNoise(float x, float y);

}  // namespace kb
