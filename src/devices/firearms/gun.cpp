/*
 * Turns a trigger, held fire or a message into shots. Requests go through Shoot, which either
 * fires at once or starts a wind-up whose routine calls Shoot again; Fire then does the work of
 * one shot. `ticker` is the shared cooldown, set by Shoot and Fire and run down in OnFrame, while
 * `canShoot` blocks both the trigger and a delayed shot. Projectiles get their values right after
 * being spawned.
 */
#include "devices/firearms/gun.h"

#include <cmath>

#include "core/effects/particle_helpers.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "devices/firearms/bullet.h"
#include "devices/firearms/laser.h"
#include "devices/launchers/proto_bullet.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/tag.h"

namespace kb {

namespace {

constexpr const char* kShootParameter = "Shoot";

bool IsWater(const Collider& collider) {
  static const Tag kWater("Water");
  return collider.Object().tag == kWater;
}

}  // namespace

void Gun::DeclareMessages(Messages<Gun>& m) {
  m.On("Active", &Gun::Active);
  m.On("ThrowShell", &Gun::ThrowShell);
}

void Gun::OnStart() {
  // The builder shows the template colours until the player picks others.
  if (muzzle && !customMuzzleFlashColor)
    if (const auto* colors = muzzle.Root().Get<ParticleColorSet>()) muzzleFlashColor = colors->color;
  if (bullet && !customBulletColor)
    if (const auto* line = bullet.Root().Get<LineRenderer>()) bulletColor = line->startColor;
}

void Gun::OnFrame() {
  const Time& time = World::Get().time;
  if (AudioSource* sound = shootSound.Get()) sound->pitch = time.timeScale;
  // The cooldown is tested before it runs down. With a shootingDelay of 0.1 and frames of 0.03 it
  // goes 0.07, 0.04, 0.01, -0.02, so the next shot comes on the fourth frame after.
  if ((isShooting || IsOn()) && ticker <= 0) Shoot(false);
  if (ticker > 0) ticker -= time.deltaTime;
}

void Gun::OnTriggerBegin(Collider& other) {
  if (IsWater(other)) canShoot = false;
}

void Gun::OnTriggerEnd(Collider& other) {
  if (IsWater(other)) canShoot = true;
}

void Gun::Shoot(bool shootWithoutDelay) {
  // Tested again when the wind-up ends, so a weapon that went into water meanwhile does not fire.
  if (!canShoot) return;
  // This path does not look at `ticker`; for a weapon without wind-up the callers do that where
  // the cooldown should count.
  if (delay == 0 || shootWithoutDelay) {
    Fire();
    return;
  }
  if (ticker > 0) return;
  if (AudioSource* sound = shootSound.Get()) sound->PlayOneShot(sound->clip);
  if (Animator* animator = shootingAnimator.Get()) animator->SetBool(kShootParameter, true);
  // Blocks further triggers during the wind-up. With delay 0.5 and shootingDelay 1, Fire sets it
  // again at 0.5, so the next trigger is taken at about 1.5 seconds.
  ticker = shootingDelay;
  StartRoutine(DelayedShot());
}

Routine Gun::DelayedShot() {
  co_await Wait::Seconds(delay);
  Shoot(true);
}

void Gun::Active() {
  if (const Animator* animator = shootingAnimator.Get()) {
    // This class sets the bool but does not clear it; until something else does, the message is
    // ignored.
    if (!animator->GetBool(kShootParameter) && ticker <= 0) Shoot(false);
    return;
  }
  Shoot(false);
}

void Gun::Fire() {
  // Listeners run before the recoil and before any projectile exists.
  onShoot.Raise();
  ShakeCamera();
  Heat();
  ShowMuzzleFlash();
  // A weapon with a wind-up already played its sound and animation in Shoot.
  if (delay == 0) {
    if (Animator* animator = shootingAnimator.Get()) animator->SetBool(kShootParameter, true);
    if (AudioSource* sound = shootSound.Get()) sound->PlayOneShot(sound->clip);
  }
  Recoil();
  if (throwShell) ThrowShell();
  for (int i = 0; i < bulletsPerShot; i++) SpawnProjectile();
  ticker = shootingDelay;
}

void Gun::ShakeCamera() const {
  const Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return;
  auto* controller = camera->Object().Get<CameraMovementForPhone>();
  if (!controller) return;
  float distance = glm::distance(Vec2(Object().Position()), Vec2(camera->Object().Position()));
  // A recoil of 3000 shakes by 0.1 up to distance 1 and by 0.02 at distance 5; the max keeps near
  // shots from growing without bound.
  float shake = std::abs(recoil) / kShakeDivisor / std::max(distance, 1.0f);
  // Only ever raises the intensity, so a weak shot does not cut short a stronger shake.
  if (controller->shakeIntensity < shake) controller->shakeIntensity = shake;
}

void Gun::Heat() const {
  if (temperatureAddition == 0) return;
  if (auto* properties = Object().Get<Properties>()) properties->temperature += temperatureAddition;
}

float Gun::FacingAngle() const {
  return Object().Angle() + (Object().IsMirrored() ? 180.0f : 0.0f);
}

Vec3 Gun::CreatedScale() const {
  Vec3 own = Object().LocalScale();
  // The x scale loses its sign because FacingAngle already turns mirrored shots by 180; keeping
  // both would turn them back.
  return {std::abs(own.x), own.y, 1};
}

void Gun::ShowMuzzleFlash() const {
  if (!muzzle || !muzzleFlashTransform) return;
  Ref<SceneObject> flash =
      World::Get().Instantiate(muzzle, muzzleFlashTransform->Position(), RotationZ(FacingAngle()));
  flash->SetLocalScale(CreatedScale());
  if (customMuzzleFlashColor)
    if (auto* colors = flash->Get<ParticleColorSet>()) {
      // The colour has to be in place before Set applies it and before the system plays.
      colors->color = muzzleFlashColor;
      colors->Set();
    }
  if (auto* system = flash->Get<ParticleSystem>()) system->Play();
}

void Gun::Recoil() const {
  const auto* properties = Object().Get<Properties>();
  Body* body = Object().Get<Body>();
  // A levitating weapon gets no recoil; one without Properties does.
  if (!body || (properties && properties->levitate)) return;
  Vec2 right = Vec2(Object().TransformDirection(Vec3(1, 0, 0)));
  Vec2 at = bulletTrowerPos ? Vec2(bulletTrowerPos->Position()) : Vec2(Object().Position());
  // The signed world scale makes bigger weapons kick harder and reverses the push on a mirrored
  // one. Acting at the bullet point, it can also turn the weapon.
  body->AddForceAtPosition(right * recoil * Object().WorldScale().x, at);
}

// Also reached by the "ThrowShell" message, so an animation can time the shell when `throwShell`
// is off.
void Gun::ThrowShell() {
  if (!particleSys) return;
  const SceneObject& point = particle ? *particle : Object();
  float angle = point.Angle() + (Object().IsMirrored() ? 180.0f : 0.0f);
  World::Get().Instantiate(particleSys, point.Position(), RotationZ(angle));
}

void Gun::SpawnProjectile() const {
  if (!bullet) return;
  const SceneObject& point = bulletTrowerPos ? *bulletTrowerPos : Object();
  Ref<SceneObject> shot = World::Get().Instantiate(bullet, point.Position());
  if (!shot) return;
  shot->SetLocalScale(CreatedScale());
  // Drawn anew for each projectile, so the pellets of one shot fan out: a spread of 5 gives up to
  // 5 degrees either way.
  float angle = FacingAngle() + Rng().Range(-spread, spread);
  if (auto* b = shot->Get<Bullet>()) {
    // The whole weapon is ignored by its root, because the shot starts close to the weapon's own
    // colliders.
    b->gameObjectIngores.push_back(Object().Root().Self());
    b->damage = damage;
    b->penetration = penetration;
    b->force = bulletHitForce;
    b->angle = angle;
  } else if (auto* laser = shot->Get<Laser>()) {
    laser->damage = damage;
    laser->angle = angle;
  } else if (auto* round = shot->Get<ProtoBullet>()) {
    round->damage = damage;
    round->angle = angle;
  }
  if (customBulletColor)
    if (auto* line = shot->Get<LineRenderer>()) line->startColor = bulletColor;
}

}  // namespace kb
