// Internal to particles/: the list of enabled systems the particle phase moves, and small helpers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/particles/particle_modules.h"
#include "platform/scene/ref.h"

namespace kb {

class ParticleSystem;
class Sprite;

namespace particle_detail {

// Enabled systems in the order they were enabled. The first one installs the particle phase.
class Systems {
 public:
  static Systems& Get();
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

 private:
  Systems();
  void RunPhase();
  std::vector<Ref<ParticleSystem>> systems_;
};

// A value of `range` fixed by a particle's seed: the same particle draws the same value each frame.
// `salt` tells apart the values one particle draws.
float SeededIn(const MinMax& range, uint32_t seed, uint32_t salt);

// The soft round dot particles draw with when given no sprite.
const Sprite& DefaultDot();

}  // namespace particle_detail
}  // namespace kb
