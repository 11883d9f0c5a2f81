/*
 * Paints backdrop pictures pixel by pixel from sizes, colours and a seed, with row 0 at the
 * bottom. No state survives a call: each seeded painter starts its own generator, so adding,
 * dropping or reordering a random draw changes the picture that an existing seed gives. Pixels
 * that are not painted stay clear, which lets `Compose` lay one finished picture over another.
 */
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

// Blends all four channels, alpha included: t = 0 gives `a`, t = 1 gives `b`. It does not clamp t,
// so callers keep it within 0..1.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The ridge height at column x, 0..1 around 0.5: whole periods over the width, so it tiles.
struct Ridge {
  float phase[kWaves];
  int width, ridges;

  // At least one ridge, because 0 cycles would make each wave a constant and the skyline flat. The
  // width must be above 0, since `At` divides by it.
  Ridge(int w, int r, uint32_t seed) : width(w), ridges(std::max(r, 1)) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> turn(0, 2 * std::numbers::pi_v<float>);
    for (float& p : phase) p = turn(random);
  }
  float At(int x) const {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < kWaves; i++) {
      // Three ridges give 3, 6, 9, 15 and 24 cycles. All are whole numbers, so column `width`
      // would repeat column 0.
      const float cycles = float(ridges * kWaveCycles[i]);
      sum +=
          amplitude * std::sin(2 * std::numbers::pi_v<float> * cycles * float(x) / float(width) + phase[i]);
      total += amplitude;
      amplitude *= kWaveFalloff;
    }
    // Dividing by the summed amplitudes (1 + 0.6 + 0.36 + ..., about 2.31) keeps the result within
    // 0..1 whatever the phases.
    return 0.5f + 0.5f * sum / total;
  }
};

Color FromPixel(Color32 c) {
  return Color(float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, float(c.a) / 255);
}

}  // namespace

Picture SkyPicture(int height, Color horizon, Color zenith) {
  Picture sky(1, std::max(height, 1));
  for (int y = 0; y < sky.height; y++) {
    // The inner maximum avoids dividing by zero for a sky one pixel high, which then shows the
    // horizon colour.
    const float t = float(y) / float(std::max(sky.height - 1, 1));
    // The root climbs fast at first: a quarter of the way up, the colour is already halfway to the
    // zenith.
    sky.Set(0, y, Mix(horizon, zenith, std::sqrt(t)).To32());
  }
  return sky;
}

Picture HillsPicture(const HillsLook& look) {
  Picture hills(std::max(look.width, 1), std::max(look.height, 1));
  const Ridge ridge(hills.width, look.ridges, look.seed);
  // A different seed from the ridge's, so the speckles do not replay the numbers that set its
  // phases.
  std::mt19937 random(look.seed * 7919u + 1);
  std::uniform_real_distribution<float> chance(0, 1);
  for (int x = 0; x < hills.width; x++) {
    // Stretches the ridge to -1..1 before scaling. The default look swings 0.25 around 0.45, so a
    // picture 300 high has its ridge between about 60 and 210.
    const float swing = (ridge.At(x) - 0.5f) * 2 * look.roughness;
    // The lower bound keeps the division by `top` below valid; the upper one keeps the rows inside
    // the picture.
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

Picture CloudsPicture(int width, int height, int count, Color light, Color shade, uint32_t seed) {
  Picture clouds(std::max(width, 1), std::max(height, 1));
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int c = 0; c < count; c++) {
    const float cx = unit(random) * float(clouds.width);
    const float cy = (0.35f + 0.3f * unit(random)) * float(clouds.height);
    const float size = (0.18f + 0.12f * unit(random)) * float(clouds.height);
    // A puff: a flat base of a few discs, taller in the middle.
    constexpr int kDiscs = 6;
    for (int d = 0; d < kDiscs; d++) {
      // The discs' centres spread from -1.6 to 1.6 times `size` around the puff's centre.
      const float along = (float(d) / (kDiscs - 1) - 0.5f) * 3.2f * size;
      // The taper falls to 0.5 for the two end discs, then a random 0.8 to 1.1 varies each radius.
      const float radius = size * (1 - 0.5f * std::abs(along) / (1.6f * size)) * (0.8f + 0.3f * unit(random));
      const float dx = cx + along, dy = cy + radius * 0.4f;
      for (int y = int(dy - radius); y <= int(dy + radius); y++) {
        if (y < 0 || y >= clouds.height || float(y) < cy - size * 0.3f) continue;  // flat bottom
        for (int x = int(dx - radius); x <= int(dx + radius); x++) {
          const float r = std::hypot(float(x) - dx, float(y) - dy) / radius;
          if (r > 1) continue;
          // In C++ the remainder of a negative number is not positive, hence the second step: with
          // a width of 100, x = -3 becomes 97.
          const int wx = ((x % clouds.width) + clouds.width) % clouds.width;
          // The shade depends on the height within the puff and not on the disc, so overlapping
          // discs leave no seams.
          const float lit = std::clamp((float(y) - (cy - size * 0.3f)) / (2.2f * size), 0.0f, 1.0f);
          Color col = Mix(shade, light, lit);
          col.a = 1;
          clouds.Set(wx, y, col.To32());
        }
      }
    }
  }
  return clouds;
}

Picture StarsPicture(int size, int count, uint32_t seed) {
  Picture stars(std::max(size, 1), std::max(size, 1));
  std::mt19937 random(seed);
  // Both ends are included, hence the -1. One distribution serves x and y because the tile is
  // square.
  std::uniform_int_distribution<int> at(0, stars.width - 1);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int i = 0; i < count; i++) {
    const int x = at(random), y = at(random);
    // The product of two draws favours small values, so most stars are dim: the average is about
    // 0.45 + 0.55 * 0.25 = 0.59. It is used as the star's alpha.
    const float brightness = 0.45f + 0.55f * unit(random) * unit(random);
    const Color star(0.85f + 0.15f * unit(random), 0.88f, 0.95f, brightness);
    stars.Set(x, y, star.To32());
    if (brightness > 0.85f) {  // the brightest have a small cross
      const Color glow(star.r, star.g, star.b, brightness * 0.45f);
      // The arms wrap round the edges, so a cross on the border continues on the neighbouring
      // tile.
      stars.Set((x + 1) % stars.width, y, glow.To32());
      stars.Set((x + stars.width - 1) % stars.width, y, glow.To32());
      stars.Set(x, (y + 1) % stars.height, glow.To32());
      stars.Set(x, (y + stars.height - 1) % stars.height, glow.To32());
    }
  }
  return stars;
}

Picture PlanetPicture(int diameter, Color body, Color shadow, Color patches, uint32_t seed) {
  const int d = std::max(diameter, 4);
  Picture planet(d, d);
  const float r = float(d) / 2;
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  const float phase[3] = {unit(random) * 6.28f, unit(random) * 6.28f, unit(random) * 6.28f};
  for (int y = 0; y < d; y++)
    for (int x = 0; x < d; x++) {
      // Measured at pixel centres, so the disc is symmetric: with d = 4 the columns lie at -0.75,
      // -0.25, 0.25 and 0.75.
      const float nx = (float(x) + 0.5f - r) / r, ny = (float(y) + 0.5f - r) / r;
      const float dist = std::hypot(nx, ny);
      if (dist > 1) continue;
      // Light from the top left: the lit share falls off towards the bottom right.
      const float light = std::clamp(0.6f - 0.55f * (nx - ny) / 1.4f, 0.0f, 1.0f);
      const float blot =
          std::sin(nx * 5 + phase[0]) + std::sin(ny * 4 + phase[1]) + std::sin((nx + ny) * 3 + phase[2]);
      Color c = blot > 0.9f ? patches : body;
      // Patches are chosen before the light is applied, so they darken with the body. Towards the
      // bottom right the light drops to about 0.05, almost pure `shadow`.
      c = Mix(shadow, c, light);
      // Added after the light, so the haze shows on the dark side too.
      if (dist > 0.92f) c = Mix(c, Color(0.8f, 0.88f, 1, 1), 0.35f);  // the haze along the rim
      c.a = 1;
      planet.Set(x, y, c.To32());
    }
  return planet;
}

void Compose(Picture& base, const Picture& top, int atX, int atY) {
  for (int y = 0; y < top.height; y++)
    for (int x = 0; x < top.width; x++) {
      const int bx = x + atX, by = y + atY;
      // Parts of `top` that hang over an edge are skipped, so negative offsets are allowed.
      if (bx < 0 || by < 0 || bx >= base.width || by >= base.height) continue;
      const Color over = FromPixel(top.At(x, y));
      if (over.a <= 0) continue;
      const Color under = FromPixel(base.At(bx, by));
      // Coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and an opaque base stays at
      // 1.
      const float a = over.a + under.a * (1 - over.a);
      Color out = Mix(under, over, over.a);
      out.a = a;
      base.Set(bx, by, out.To32());
    }
}

}  // namespace kb
