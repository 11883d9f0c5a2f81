/*
 * Runs one randomly chosen bound action per shot, then shows the flash and plays the sound. Held
 * input and a direct Active pass the same `ticker` check, and the physics step runs that cooldown
 * down. Actions on a distant object cast their ray through AimTarget when they run and give up
 * when it returns null. GunShot and ThrowerShot hand over to a weapon among the children instead.
 */
#include "devices/firearms/lool_gun.h"

#include <algorithm>
#include <cmath>

#include "core/properties.h"
#include "devices/explosives/detonator.h"
#include "devices/firearms/gun.h"
#include "devices/launchers/item_thrower.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace kb {

namespace {

bool IgnoredByAim(const SceneObject& o) {
  static const Tag bound("Bound"), easterEgg("EasterEgg"), water("Water");
  return o.tag == bound || o.tag == easterEgg || o.tag == water;
}

}  // namespace

void LoolGun::OnPhysicsStep() {
  ticker = std::max(ticker - kCooldownPerStep, 0.0f);
}

void LoolGun::OnFrame() {
  if (IsOn()) Active();
  if (AudioSource* source = shootingAudioSource.Get()) source->pitch = World::Get().time.timeScale;
}

void LoolGun::Active() {
  if (ticker > 0) return;
  // Set before Fire, so an action that calls this gun's Active again returns at once instead of
  // recursing. At 0.1 per step, 10 lasts about 100 steps.
  ticker = kCooldown;
  Fire();
}

void LoolGun::Fire() {
  // An empty list or an empty action still gives a flash and a sound.
  if (!boundEvents.empty()) {
    // With three actions the index must be 0 to 2, so this relies on the integer Range leaving out
    // its upper bound. The reference points into `boundEvents`, so an action must not alter that
    // list while it runs.
    const std::function<void()>& action = boundEvents[Rng().Range(0, static_cast<int>(boundEvents.size()))];
    if (action) action();
  }
  ShowMuzzle();
  if (AudioSource* source = shootingAudioSource.Get()) source->PlayOneShot(source->clip);
}

void LoolGun::ShowMuzzle() const {
  SceneObject* point = muzzleFlash.Get();
  if (!point || !muzzle) return;
  Ref<SceneObject> flash = World::Get().Instantiate(muzzle, point->Position());
  Vec3 scale = Object().LocalScale();
  // Only the size is taken from x; its sign is dropped because mirroring is done by the angle
  // below.
  flash->SetLocalScale(Vec3(std::abs(scale.x), scale.y, 1));
  // The mirrored gun's flash turns round with it (a bare z angle would point it forwards).
  flash->SetAngle(point->Angle() + (Object().IsMirrored() ? 180 : 0));
  if (ParticleSystem* particles = flash->Get<ParticleSystem>()) particles->Play();
}

SceneObject* LoolGun::AimTarget() const {
  const SceneObject* point = muzzleFlash.Get();
  if (!point) return nullptr;
  Vec2 direction = Vec2(point->TransformDirection(Vec3(Object().IsMirrored() ? -1 : 1, 0, 0)));
  std::optional<RayHit> hit = Physics::Get().RaycastFirst(Vec2(point->Position()), direction);
  // The first thing struck decides. Water in front of a crate ends the aim; the ray does not look
  // past it.
  if (!hit || IgnoredByAim(hit->collider->Object())) return nullptr;
  // Shown before the caller checks the target's components, so a strike can be visible and still
  // change nothing.
  if (hitEffect) World::Get().Instantiate(hitEffect, Vec3(hit->point, 0));
  return &hit->collider->Object();
}

void LoolGun::GunShot() {
  if (Gun* gun = Object().GetInChildren<Gun>()) gun->Active();
}

void LoolGun::ThrowerShot() {
  // ItemThrower::Active refuses while its animator's "Shoot" is true; that shot still costs this
  // gun its full cooldown.
  if (ItemThrower* thrower = Object().GetInChildren<ItemThrower>()) thrower->Active();
}

void LoolGun::RandomScaler() {
  SceneObject* target = AimTarget();
  if (!target) return;
  Vec3 scale = target->LocalScale();
  // The factors multiply the current scale, so repeated hits compound: an x of 2 becomes something
  // from 1 to 6. They are positive, so a mirrored target stays mirrored.
  scale.x *= Rng().Range(kMinScale, kMaxScale);
  scale.y *= Rng().Range(kMinScale, kMaxScale);
  target->SetLocalScale(scale);
}

void LoolGun::MakeExplosive() {
  SceneObject* target = AimTarget();
  if (!target) return;
  // An object that already has a detonator keeps its own settings and is merely set off. A new one
  // must be filled in before Active is called.
  Detonator* explosive = target->Get<Detonator>();
  if (!explosive) {
    explosive = &target->Add<Detonator>();
    explosive->temperatureAddition = kExplosiveTemperature;
    explosive->explosionRadius = kExplosiveRadius;
    explosive->explosionPower = kExplosivePower;
    explosive->explosionDamage = kExplosiveDamage;
    explosive->delay = 0;
    explosive->explosionEffect = explosiveEffect;
    explosive->explosionEffectUnderWater = explosiveEffectUnderWater;
    explosive->explosionSound = detonateSound;
    explosive->spawnOnExplosion.clear();
  }
  explosive->Active();
}

void LoolGun::AddRandomForce() {
  SceneObject* target = AimTarget();
  if (!target) return;
  Properties* properties = target->Get<Properties>();
  Body* body = target->Get<Body>();
  if (!properties || !body) return;
  // A static body does not respond to impulses, so it is made dynamic first, and `freezed` is
  // cleared to match.
  if (body->Type() == BodyType::Static) {
    body->SetType(BodyType::Dynamic);
    properties->freezed = false;
  }
  // The angle is drawn in degrees' range but taken as radians, as the gun always has.
  float t = Rng().Range(-180.0f, 180.0f);
  // The drawn range covers about 57 full turns (360 / 6.28), so directions still spread all the
  // way round.
  Vec2 direction(std::cos(t), std::sin(t));
  float impulse;
  if (Rng().Value() < 0.5f) {
    properties->gravity = !properties->gravity;
    impulse = Rng().Range(kGravityImpulseMin, kGravityImpulseMax);
  } else {
    impulse = Rng().Range(kShoveImpulseMin, kShoveImpulseMax);
  }
  body->AddImpulse(direction * impulse);
}

void LoolGun::Ignite() {
  if (SceneObject* target = AimTarget())
    if (Properties* properties = target->Get<Properties>()) properties->Ignite();
}

}  // namespace kb
