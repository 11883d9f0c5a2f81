/*
 * Expands a seed into four words of state and advances them once per number drawn. Floats and
 * integers are cut from that one 64-bit stream, so an added or dropped draw shifts every later
 * result.
 */
#include "platform/math/random.h"

namespace kb {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances `seed` through its reference, so the four words differ.
  for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**: fast, and the same sequence on every machine.
uint64_t Random::NextU64() {
  uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

float Random::Value() {
  // A float holds 24 bits exactly; dividing by 2^24 - 1 makes 1.0 reachable.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
  // An empty range draws nothing, so the stream does not advance.
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return min + static_cast<int>(NextU64() % span);
}

Random& Rng() {
  static Random random;
  return random;
}

}  // namespace kb
