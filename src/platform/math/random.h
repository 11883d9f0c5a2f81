// The one seedable random source of the game: the same seed and input give the same world.
#pragma once

#include <cstdint>

namespace kb {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint64_t NextU64();
  // Uniform in [0, 1].
  float Value();
  // Uniform float in [min, max].
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);

 private:
  uint64_t state_[4];
};

// The process-wide source that game code draws from.
Random& Rng();

}  // namespace kb
