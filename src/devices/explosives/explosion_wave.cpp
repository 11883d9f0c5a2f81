/*
 * Runs two kinds of blast wave, one physics step at a time, until their force has run down and
 * they destroy themselves. Each step hands `force` to the point effector before lowering it, so
 * the first push uses the full starting value. The wave is scaled before its colliders are
 * switched on. The flat wave also acts on what enters its trigger, breaking, hurting or burning
 * it.
 */
#include "devices/explosives/explosion_wave.h"

#include <algorithm>
#include <cmath>

#include "core/breakable.h"
#include "core/properties.h"
#include "living/human_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/effectors.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

// A wave's area comes on once it has grown: at the start scale it would be too small to be a shape.
void SwitchOn(SceneObject& wave) {
  for (Collider* area : wave.GetAll<Collider>())
    if (!area->IsEnabled()) area->SetEnabled(true);
}

}  // namespace

float ExplosionWave::AlphaAt(float force) {
  // Reduces to 0.5 * sqrt(force / 200): force 50 gives t = 0.5 and alpha 0.25. The max keeps a
  // negative force out of the square root.
  const float t = std::clamp(1 - std::sqrt(std::max(force, 0.0f) / kStartForce), 0.0f, 1.0f);
  return kStartAlpha * (1 - t);
}

void ExplosionWave::OnStart() {
  Object().SetLocalScale(Vec3(kStartScale, kStartScale, 1));
}

void ExplosionWave::OnPhysicsStep() {
  if (PointEffector* push = effector.Get()) push->forceMagnitude = force;
  Object().SetLocalScale(Object().LocalScale() + Vec3(kGrowthPerStep, kGrowthPerStep, 0));
  SwitchOn(Object());
  if (SpriteRenderer* renderer = spriteRenderer.Get()) renderer->color = Color(1, 1, 1, AlphaAt(force));
  force -= kForceLossPerStep;
  if (force <= 0) World::Get().Destroy(Object().Self());
}

void DirectExplosionWave::OnStart() {
  Object().SetLocalScale(Vec3(kStartWidth, kHeight, 1));
}

void DirectExplosionWave::OnPhysicsStep() {
  if (PointEffector* push = effector.Get()) push->forceMagnitude = force;
  // From 0.03 the width reaches 300.03 after 20 steps; the 21st would make 315.03 and is held at
  // 313.
  const float width = std::clamp(Object().LocalScale().x + kWidthPerStep, 0.0f, kMaxWidth);
  Object().SetLocalScale(Vec3(width, kHeight, 1));
  SwitchOn(Object());
  force -= kForceLossPerStep;
  if (force <= kEndForce) World::Get().Destroy(Object().Self());
}

void DirectExplosionWave::OnTriggerBegin(Collider& other) {
  SceneObject& object = other.Object();
  if (Breakable* breakable = object.Get<Breakable>()) breakable->Break(false);
  Properties* properties = object.Get<Properties>();
  // An object without Properties can still break, but is neither hurt nor burned.
  if (!properties) return;
  if (HumanController* limb = object.Get<HumanController>()) {
    if (!limb->isImmortal) limb->Hit(object.Position(), kHumanDamage);
  } else {
    properties->Burn(kBurn);
  }
}

}  // namespace kb
