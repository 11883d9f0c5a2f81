/*
 * Makes one random draw each physics step and, if the cob is hot, burning and below its limit,
 * spawns a grain effect on its outline.
 */
#include "devices/props/corn_pop.h"

#include "core/properties.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"

namespace kb {

void CornPop::OnStart() {
  properties = Get<Properties>();
}

void CornPop::OnPhysicsStep() {
  // Drawn before the tests, so the random sequence advances on every step, whether or not the cob
  // can pop.
  const int draw = Rng().Range(0, kPopChance);
  if (!properties || properties->temperature <= kPopTemperature || !properties->isOnFire) return;
  if (draw != kPopDraw || popCounter >= kMaxPops) return;
  Pop();
}

void CornPop::Pop() {
  const Collider* outline = Get<Collider>();
  if (!outline || !cornEffect) return;
  Vec2 direction(Rng().Range(-1.f, 1.f), Rng().Range(-1.f, 1.f));
  const float length = glm::length(direction);
  // A draw of exactly zero length falls back to up, which avoids a division by zero.
  direction = length > 0 ? direction / length : Vec2(0, 1);
  const Vec2 probe(Object().TransformPoint(Vec3(direction, 0)));
  const Vec2 at = outline->ClosestPoint(probe);
  Ref<SceneObject> pop = World::Get().Instantiate(cornEffect, Vec3(at, 0));
  if (auto* particles = pop->Get<ParticleSystem>()) particles->Play();
  popCounter++;
}

}  // namespace kb
