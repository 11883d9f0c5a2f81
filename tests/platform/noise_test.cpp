// Perlin noise: in [0, 1], the same at the same point, smooth between neighbouring points and not
// flat, which the rot patches rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/noise.h"

namespace kb {

TEST(NoiseTest, StaysInRangeIsRepeatableSmoothAndVaried) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; i++) {
    float x = 513.7f + i * 0.1f, y = 77.3f + (i % 37) * 0.1f;
    float n = PerlinNoise(x, y);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 1);
    EXPECT_EQ(n, PerlinNoise(x, y));
    EXPECT_LT(std::abs(n - PerlinNoise(x + 0.1f, y)), 0.2f) << "a step of one pixel changes it a little";
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  EXPECT_GT(hi - lo, 0.5f);
}

}  // namespace kb
