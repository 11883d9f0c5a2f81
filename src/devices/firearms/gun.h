// Gun: a firearm. While its activation input is on (the player's trigger, a link, a turret) or
// `isShooting` is held, it fires one shot every `shootingDelay` seconds of game time; the "Active"
// message fires one shot. A shot shakes the camera, heats the weapon, pushes it back, shows the
// muzzle flash, ejects a shell, plays the shot sound, raises `onShoot` and spawns `bulletsPerShot`
// projectiles (a Bullet or a Laser, by what the `bullet` template carries).
//
// A weapon with a `delay` winds up: sound and animation at the trigger, the rest `delay` seconds
// later. The cooldown starts at the trigger and again when the delayed shot leaves.
//
// Templates set the points: `bulletTrowerPos` just outside the collider along +x (the recoil acts
// there), `muzzleFlashTransform` at the muzzle, `particle` where shells leave. A mirrored weapon
// (negative world x-scale) fires along its angle + 180.
#pragma once

#include "devices/mechanic.h"
#include "platform/math/color.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class Animator;
class AudioSource;

class Gun : public Mechanic {
 public:
  static constexpr float kShakeDivisor = 30000;  // |recoil| / this / distance is the camera shake

  float damage = 0;         // handed to each projectile
  float penetration = 0;    // handed to each Bullet
  float recoil = 0;         // force along the right axis at the bullet point; negative kicks back
  float shootingDelay = 1;  // seconds between shots
  float delay = 0;          // wind-up seconds between trigger and shot; 0 fires at once
  float spread = 0;         // degrees either side of the barrel, drawn per projectile
  float bulletHitForce = 0.8f;
  float temperatureAddition = 0;  // degrees added to the weapon per shot
  int bulletsPerShot = 1;
  bool isShooting = false;  // held fire (StartShooting / StopShooting)
  bool throwShell = false;  // eject a shell with every shot
  Template bullet;
  Template particleSys;            // the shell
  Template muzzle;                 // the flash, a particle system (optionally with a ParticleColorSet)
  Ref<Animator> shootingAnimator;  // has the bool "Shoot"
  Ref<AudioSource> shootSound;
  Ref<SceneObject> bulletTrowerPos;
  Ref<SceneObject> particle;
  Ref<SceneObject> muzzleFlashTransform;
  Event<> onShoot;
  bool customMuzzleFlashColor = false;
  Color muzzleFlashColor{0, 0, 0, 0};
  bool customBulletColor = false;
  Color bulletColor{0, 0, 0, 0};
  float ticker = 0;      // cooldown left, seconds
  bool canShoot = true;  // false inside water

  static void DeclareMessages(Messages<Gun>& m);

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;

  // Fires now, or starts the wind-up; nothing in water.
  void Shoot(bool shootWithoutDelay);
  // One shot; a weapon with an animator waits for its animation and its cooldown.
  void Active() override;
  void StartShooting() { isShooting = true; }
  void StopShooting() { isShooting = false; }
  void ThrowShell();

 private:
  Routine DelayedShot();
  void Fire();
  void ShakeCamera() const;
  void Heat() const;
  void ShowMuzzleFlash() const;
  void Recoil() const;
  void SpawnProjectile() const;
  // The angle what the weapon creates flies at: its own, turned round when mirrored.
  float FacingAngle() const;
  Vec3 CreatedScale() const;
};

}  // namespace kb
