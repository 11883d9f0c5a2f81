/*
 * Runs a fade on the object's sprite and then takes the object apart. OnFrame lowers the colour
 * until alpha is 0, and the frame after that calls Finish, which does the clean-up in a fixed
 * order.
 */
#include "core/behaviours/desintegrate.h"

#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

const Tag kParticleTag("Particle");

// Itself and every active object below it.
void StopParticleEffects(SceneObject& object) {
  // An inactive object ends the search for its whole branch.
  if (!object.ActiveInHierarchy()) return;
  if (object.tag == kParticleTag)
    for (ParticleSystem* system : object.GetAll<ParticleSystem>()) system->Stop(false, false);
  for (const Ref<SceneObject>& child : object.Children())
    if (child) StopParticleEffects(*child);
}

}  // namespace

void Desintegrate::OnStart() {
  spriteRenderer = Get<SpriteRenderer>();
  // Only this component is removed; an object without a sprite stays in the world.
  if (!spriteRenderer) World::Get().Destroy(Ref<Component>(this));
}

void Desintegrate::OnFrame() {
  SpriteRenderer* sprite = spriteRenderer.Get();
  if (!sprite) return;
  Color c = sprite->color;
  if (c.a > 0) {
    const float dt = World::Get().time.deltaTime;
    c.r = Clamp01(c.r - kDarkenPerSecond * dt);
    c.g = Clamp01(c.g - kDarkenPerSecond * dt);
    c.b = Clamp01(c.b - kDarkenPerSecond * dt);
    // Clamping makes alpha land on exactly 0, which is what ends the fade. From 1 it takes 1 /
    // 0.9, about 1.1 seconds.
    c.a = Clamp01(c.a - kFadePerSecond * dt);
    sprite->color = c;
    return;
  }
  Finish();
}

void Desintegrate::Finish() {
  // Must come before the children are released, since the search walks down through them.
  StopParticleEffects(Object());
  // A copy, because changing a child's parent alters the list being walked.
  std::vector<Ref<SceneObject>> children(Object().Children().begin(), Object().Children().end());
  for (const Ref<SceneObject>& child : children)
    if (child) child->SetParent(Object().Parent(), true);
  World::Get().Destroy(ObjectRef());
}

}  // namespace kb
