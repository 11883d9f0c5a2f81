#include "content/maps/backdrop_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace kb {

namespace {

// Sine waves summed into a ridge: whole cycles across the width (times `ridges`) so that the band
// tiles, at counts that share no rhythm, so that no bump repeats within one width.
constexpr int kWaves = 5;
constexpr int kWaveCycles[kWaves] = {1, 2, 3, 5, 8};
constexpr float kWaveFalloff = 0.6f;  // each wave's amplitude relative to the previous one

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The ridge height at column x, 0..1 around 0.5: whole periods over the width, so it tiles.
struct Ridge {
  float phase[kWaves];
  int width, ridges;

  Ridge(int w, int r, uint32_t seed) : width(w), ridges(std::max(r, 1)) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> turn(0, 2 * std::numbers::pi_v<float>);
    for (float& p : phase) p = turn(random);
  }
  float At(int x) const {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < kWaves; i++) {
      const float cycles = float(ridges * kWaveCycles[i]);
      sum +=
          amplitude * std::sin(2 * std::numbers::pi_v<float> * cycles * float(x) / float(width) + phase[i]);
      total += amplitude;
      amplitude *= kWaveFalloff;
    }
    return 0.5f + 0.5f * sum / total;
  }
};

}  // namespace

Picture SkyPicture(int height, Color horizon, Color zenith) {
  Picture sky(1, std::max(height, 1));
  for (int y = 0; y < sky.height; y++) {
    const float t = float(y) / float(std::max(sky.height - 1, 1));
    sky.Set(0, y, Mix(horizon, zenith, std::sqrt(t)).To32());
  }
  return sky;
}

Picture HillsPicture(const HillsLook& look) {
  Picture hills(std::max(look.width, 1), std::max(look.height, 1));
  const Ridge ridge(hills.width, look.ridges, look.seed);
  std::mt19937 random(look.seed * 7919u + 1);
  std::uniform_real_distribution<float> chance(0, 1);
  for (int x = 0; x < hills.width; x++) {
    const float swing = (ridge.At(x) - 0.5f) * 2 * look.roughness;
    const int top = std::clamp(int((look.meanHeight + swing) * float(hills.height)), 1, hills.height);
    for (int y = 0; y < top; y++) {
      Color c = Mix(look.bottom, look.top, float(y) / float(top));
      if (y >= top - 2) c = look.rim;
      if (look.speckle > 0 && chance(random) < look.speckle) c = Mix(c, Color(0, 0, 0, 1), 0.08f);
      hills.Set(x, y, c.To32());
    }
  }
  return hills;
}

}  // namespace kb
