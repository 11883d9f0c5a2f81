/*
 * Gives a burning limb random pops. Each physics step tests the limb's state and then makes one
 * draw; a winning draw wounds the limb's picture through Pixel and starts the corn effect at that
 * same point.
 */
#include "living/popcorn_human.h"

#include "core/properties.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace kb {

void PopcornHuman::OnStart() {
  properties = Get<Properties>();
  humanController = Get<HumanController>();
  pixel = Get<Pixel>();
}

bool PopcornHuman::ReadyToPop() const {
  return properties && humanController && properties->temperature > kPopTemperature &&
         humanController->blood > 0 && properties->isOnFire;
}

void PopcornHuman::OnPhysicsStep() {
  // The state is tested first, so a limb that is not ready uses up no random number.
  if (ReadyToPop() && Rng().Range(0, kPopChance) == kPopDraw) Pop();
}

void PopcornHuman::Pop() {
  Vec2 direction(Rng().Range(-1.0f, 1.0f), Rng().Range(-1.0f, 1.0f));
  // A draw of exactly (0, 0) cannot be normalized, so it counts as straight up.
  direction = glm::length(direction) > 0 ? glm::normalize(direction) : Vec2(0, 1);
  SceneObject& self = Object();
  const Vec2 toward(self.TransformPoint(Vec3(direction, 0)));
  const Collider* collider = Get<Collider>();
  // Without a collider the pop sits at the limb's own position.
  const Vec2 at = collider ? collider->ClosestPoint(toward) : Vec2(self.Position());
  if (pixel) pixel->DirectHit(at, kPopPower, kPopRadius, kPopThickness);
  if (!cornEffect) return;
  Ref<SceneObject> fx =
      World::Get().Instantiate(cornEffect.Root(), {}, Vec3(at, self.Position().z), Quat(1, 0, 0, 0));
  if (ParticleSystem* p = fx->Get<ParticleSystem>()) p->Play();
}

}  // namespace kb
