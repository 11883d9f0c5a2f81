/*
 * Changes the colour, material or rotation of particles and sprites. The components work
 * independently: some act once, at creation or start, while the two that turn particles read them
 * into a reused buffer each frame, change them and write them back.
 */
#include "core/effects/particle_helpers.h"

#include <algorithm>

#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

void ParticleColorSet::Set() {
  for (const Ref<ParticleSystem>& ref : particleSystems) {
    ParticleSystem* system = ref.Get();
    if (!system) continue;
    MinMaxColor& start = system->main.startColor;
    start.min = Color(color.r, color.g, color.b, start.min.a);
    start.max = Color(color.r, color.g, color.b, start.max.a);
  }
}

void ParticleLocalRotation::OnFrame() {
  ParticleSystem* target = system.Get();
  if (!target || target->GetParticles(part) == 0) return;
  part.resize(1);
  // Cancels the object's own turn: at 30 degrees the particle gets -30.
  part[0].rotation = -Object().Angle();
  target->SetParticles(part);
}

void ParticleRandomizer::OnCreate() {
  for (Particle& entry : particles) {
    ParticleSystem* target = entry.particleSystem.Get();
    if (!target || entry.materials.empty()) continue;
    target->material = entry.materials[Rng().Range(0, int(entry.materials.size()))];
  }
  // Played after the loop, so an own system that is also listed starts with its chosen material.
  if (ParticleSystem* own = Get<ParticleSystem>()) own->Play();
}

void SparkRandomize::OnStart() {
  ParticleSystem* target = system.Get();
  // A negative count would become a huge size in resize; a missing system gives no slots.
  int slots = target ? std::clamp(target->main.maxParticles, 0, ParticleSystem::kMaxParticlesLimit) : 0;
  rand.resize(slots);
  for (float& angle : rand) angle = Rng().Range(min, max);
}

void SparkRandomize::OnFrame() {
  ParticleSystem* target = system.Get();
  if (!target) return;
  int count = target->GetParticles(part);
  if (count == 0) return;
  float rootAngle = Object().Root().Angle();
  // Particles beyond the drawn angles keep their rotation. An angle of 120 under a root at 30
  // gives 120 - 30 - 90 = 0.
  for (int i = 0; i < count && i < int(rand.size()); i++)
    part[i].rotation = rand[i] - rootAngle + kSparkOffset;
  target->SetParticles(part);
}

Color RandomColor::Blend(int step) {
  // Step 500 gives an even mix; the last step gives 0.999, just short of pure blue.
  float t = float(std::clamp(step, 0, kSteps - 1)) / kSteps;
  return Lerp(Color(1, 0, 0, 1), Color(0, 0, 1, 1), t);
}

void RandomColor::OnStart() {
  if (!spriteRenderer) spriteRenderer = Get<SpriteRenderer>();
  if (SpriteRenderer* renderer = spriteRenderer.Get()) renderer->color = Blend(Rng().Range(0, kSteps));
}

}  // namespace kb
