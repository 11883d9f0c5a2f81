#include "platform/math/noise.h"

#include <algorithm>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace kb {

float PerlinNoise(float x, float y) {
  // stb's noise lies in about [-1, 1]; it wraps at 256 to stay exact far from the origin.
  constexpr int kWrap = 256;
  float n = stb_perlin_noise3(x, y, 0, kWrap, kWrap, 0);
  return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

}  // namespace kb
