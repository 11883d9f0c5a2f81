/*
 * Launches copies of `obj` from a launch point, paced by a timer and, where there is one, by an
 * animator's bool. OnFrame handles held fire and calls Active, which checks the animator, restarts
 * `ticker` and calls Throw. Throw creates the object, exempts it from collisions with the thrower
 * and only then pushes it. The "Shot" message goes straight to Throw, past both the timer and the
 * animator check.
 */
#include "devices/launchers/item_thrower.h"

#include <cmath>

#include "core/properties.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace kb {

namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180;
constexpr const char* kShootParameter = "Shoot";

float Sign(float v) {
  return v < 0 ? -1.0f : 1.0f;
}

}  // namespace

void ItemThrower::DeclareMessages(Messages<ItemThrower>& m) {
  m.On("Active", &ItemThrower::Active);
  m.On("Activate", &ItemThrower::Activate);
  m.On("Shot", &ItemThrower::Shot);
}

void ItemThrower::OnStart() {
  if (!properties) properties = Object().GetInParent<Properties>();  // a part of a gun uses the gun's
}

void ItemThrower::OnFrame() {
  World& world = World::Get();
  if (AudioSource* sound = shootSound.Get()) sound->pitch = world.time.timeScale;
  if (!isShooting && !IsOn()) return;
  // No timer applies here: Activate runs each frame, and without an animator it does nothing.
  if (shootingDelay == 0) {
    Activate();
    return;
  }
  // With a delay of 1 and frames of 0.25 s, a throw leaves 0.75 after its own frame, and the next
  // comes four frames later. If Active refuses because the animation still plays, `ticker` stays
  // at or below 0 and each held frame tries again.
  if (ticker <= 0) Active();
  ticker -= world.time.deltaTime;
}

void ItemThrower::Active() {
  if (Animator* animator = shootingAnimator.Get()) {
    if (animator->GetBool(kShootParameter)) return;
    animator->SetBool(kShootParameter, true);
  }
  // With or without an animator the cooldown starts here, so held fire keeps its delay.
  ticker = shootingDelay;
  Throw();
}

void ItemThrower::Activate() {
  if (Animator* animator = shootingAnimator.Get()) animator->SetBool(kShootParameter, true);
}

Ref<SceneObject> ItemThrower::Throw() {
  // Listeners are called before the checks, so they hear of it even when there is no object or
  // launch point.
  onShoot.Raise();
  SceneObject* launch = objThrower.Get();
  if (!obj || !launch) return {};
  World& world = World::Get();
  Ref<SceneObject> thrown = world.Instantiate(obj, launch->Position(), launch->Rotation());
  Vec3 scale = Object().LocalScale();
  thrown->SetLocalScale(Vec3(std::abs(scale.x), scale.y, 1));
  bool mirrored = Object().IsMirrored();
  if (mirrored) thrown->SetAngle(launch->Angle() + 180);
  if (AudioSource* sound = shootSound.Get()) sound->PlayOneShot(sound->clip);
  // Must come before the push, since the object may start out overlapping the thrower's colliders.
  IgnoreThrower(*thrown);
  Push(*thrown);
  return thrown;
}

void ItemThrower::IgnoreThrower(SceneObject& thrown) const {
  Properties* own = properties.Get();
  if (!own) return;
  // Taken from the root, so the whole weapon or vehicle carrying the thrower is exempt, pair by
  // pair. Without `properties` no pair is exempted.
  std::vector<Collider*> throwerColliders = Object().Root().GetAllInChildren<Collider>(true);
  for (Collider* mine : thrown.GetAllInChildren<Collider>(true))
    for (Collider* theirs : throwerColliders) own->AddCollidersIgnore(*mine, *theirs);
}

void ItemThrower::Push(SceneObject& thrown) const {
  Body* body = thrown.Get<Body>();
  if (!body) return;
  // Dereferenced without a check because Throw has already returned if there is no launch point.
  const SceneObject& launch = *objThrower;
  float spread = shootingSpread == 0 ? 0 : Rng().Range(-shootingSpread, shootingSpread);
  float a = (launch.Angle() + rotationAddition + spread) * kRadiansPerDegree;
  Vec3 scale = Object().LocalScale();
  // Launch angle 0 plus 90 aims straight up. Scale (2, 2) with force 100 gives 100 * 2 * 2 = 400;
  // a negative world x-scale makes it -400, straight down.
  float magnitude = Sign(Object().WorldScale().x) * force * std::abs(scale.x) * scale.y;
  body->AddForce(Vec2(std::cos(a), std::sin(a)) * magnitude);
}

}  // namespace kb
