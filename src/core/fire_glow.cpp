/*
 * Drives a fire's light and crackle from its particle system on each frame. Enabled fires register
 * in a static list, which OnFrame reads through OverlappingFires to divide brightness among
 * neighbours, while a level that falls once the flames stop scales both light and sound.
 */
#include "core/fire_glow.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light2d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

namespace {
constexpr float kMaxPhase = 100;  // seconds
// Two incommensurate sines make an irregular flicker, in radians per second.
constexpr float kFlickerFast = 23.0f, kFlickerSlow = 7.3f;
}  // namespace

void FireGlow::OnCreate() {
  phase_ = Rng().Range(0.0f, kMaxPhase);
}

void FireGlow::OnEnable() {
  enabled_.push_back(this);
}

void FireGlow::OnDisable() {
  // The list holds raw pointers that other fires dereference every frame, so a disabled fire must
  // not stay in it.
  std::erase(enabled_, this);
}

int FireGlow::OverlappingFires() const {
  if (!light) return 1;
  const Vec3 at = light->Object().Position();
  const float reach = light->outerRadius * light->outerRadius;
  int count = 0;
  for (const FireGlow* other : enabled_) {
    if (!other->light) continue;
    const Vec3 offset = other->light->Object().Position() - at;
    // Both sides are squared, which spares a square root; depth is ignored.
    if (offset.x * offset.x + offset.y * offset.y <= reach) count++;
  }
  // A disabled fire is not in the list and could count 0, which OnFrame would divide by.
  return std::max(count, 1);
}

void FireGlow::OnFrame() {
  const ParticleSystem* flames = Get<ParticleSystem>();
  bool burning = flames && flames->IsPlaying();
  float dt = World::Get().time.deltaTime;
  if (!burning) level_ = fadeTime > 0 ? std::max(level_ - dt / fadeTime, 0.0f) : 0.0f;
  float size = flames ? std::clamp(flames->main.startSize.max, 0.0f, 1.0f) : 0.0f;
  float t = float(World::Get().time.time) + phase_;
  // The weights add up to 1, so wave stays within -1 to 1; a flicker of 0.25 swings the light
  // between 0.75 and 1.25 of its mean.
  float wave = 0.6f * std::sin(t * kFlickerFast) + 0.4f * std::sin(t * kFlickerSlow);
  if (light) {
    const float share = 1.0f / float(OverlappingFires());
    light->intensity = std::max(intensity * share * size * level_ * (1 + flicker * wave), 0.0f);
  }
  if (crackle) crackle->volume = volume * size * level_;
}

}  // namespace kb
