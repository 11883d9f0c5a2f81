// The particle phase: moves every enabled system once a frame, on scaled or real time.
#include <algorithm>

#include "platform/particles/particle_detail.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace kb::particle_detail {

Systems& Systems::Get() {
  static Systems systems;
  return systems;
}

Systems::Systems() {
  World::Get().AddSystem(Phase::Particles, [this] { RunPhase(); });
}

void Systems::Add(ParticleSystem& system) {
  systems_.push_back(Ref<ParticleSystem>(&system));
}

void Systems::Remove(ParticleSystem& system) {
  std::erase(systems_, Ref<ParticleSystem>(&system));
}

void Systems::RunPhase() {
  const Time& time = World::Get().time;
  // A copy: systems made or disabled by collision callbacks change the list.
  std::vector<Ref<ParticleSystem>> now = systems_;
  for (const Ref<ParticleSystem>& ref : now) {
    ParticleSystem* s = ref.Get();
    if (!s || !s->IsActiveAndEnabled() || s->IsDestroyPending()) continue;
    float seconds = s->main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    try {
      s->Simulate(seconds);
    } catch (const std::exception& e) {
      LogCallbackException(*s, "particle phase", e.what());
    }
  }
  std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
}

float SeededIn(const MinMax& range, uint32_t seed, uint32_t salt) {
  if (range.min == range.max) return range.min;
  // A 32-bit mix (the finaliser of a well-known hash) spreads neighbouring seeds apart.
  uint32_t h = seed ^ (salt * 0x9e3779b9u);
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  float t = float(h >> 8) / float((1u << 24) - 1);
  return range.min + (range.max - range.min) * t;
}

const Sprite& DefaultDot() {
  constexpr int kSize = 16;  // pixels
  static const Sprite dot = [] {
    Picture picture(kSize, kSize);
    for (int y = 0; y < kSize; y++)
      for (int x = 0; x < kSize; x++) {
        float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - Vec2(kSize * 0.5f)) / (kSize * 0.5f);
        float alpha = 1 - SmoothStep01(d);  // full at the centre, nothing at the rim
        picture.Set(x, y, Color(1, 1, 1, alpha).To32());
      }
    return Sprite::FromPicture(picture, {0.5f, 0.5f}, kSize);
  }();
  return dot;
}

}  // namespace kb::particle_detail
