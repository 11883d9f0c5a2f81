// LoolGun: the random-effect gun. Each time it fires it runs one of its bound actions, chosen at
// random: shoot its firearm, throw its item, rescale, make explosive, push or ignite whatever its
// aim ray hits. It fires while its activation input is on, at most once per cooldown, and on
// "Active" when the cooldown is over.
//
// The cooldown is 10, lowered by 0.1 each physics step (half a second at the 0.005 s step). The gun
// runs its own physics step in place of the device base's and relays nothing along its links.
#pragma once

#include <functional>
#include <vector>

#include "devices/mechanic.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;
class Collider;

class LoolGun : public Mechanic {
 public:
  static constexpr float kCooldown = 10;
  static constexpr float kCooldownPerStep = 0.1f;
  // What MakeExplosive gives an object that has no explosive of its own.
  static constexpr float kExplosiveTemperature = 10;
  static constexpr float kExplosiveRadius = 7;
  static constexpr float kExplosivePower = 8;
  static constexpr float kExplosiveDamage = 50;
  // RandomScaler's range of factors, per axis.
  static constexpr float kMinScale = 0.5f;
  static constexpr float kMaxScale = 3;
  // AddRandomForce's impulses, N s: gentle when it also switches gravity, else a hard shove.
  static constexpr float kGravityImpulseMin = 5, kGravityImpulseMax = 30;
  static constexpr float kShoveImpulseMin = 50, kShoveImpulseMax = 300;

  // Parameterless actions bound to this gun's operations (or any component's) by the template;
  // the Refs they capture follow the gun when it is cloned.
  std::vector<std::function<void()>> boundEvents;
  Ref<AudioSource> shootingAudioSource;  // its clip is the shot sound
  Template hitEffect;                    // where the aim ray strikes
  Template explosiveEffect;              // handed to an explosive made by MakeExplosive
  Template explosiveEffectUnderWater;
  Template muzzle;  // the flash, a particle system
  AudioClip detonateSound;
  Ref<SceneObject> muzzleFlash;  // muzzle point; its right axis aims
  float ticker = 0;

  void OnPhysicsStep() override;
  void OnFrame() override;
  // One shot when the cooldown is over.
  void Active() override;

  // The actions.
  void GunShot();
  void ThrowerShot();
  void RandomScaler();
  void MakeExplosive();
  void AddRandomForce();
  void Ignite();

 private:
  void Fire();
  void ShowMuzzle() const;
  // The object the aim ray strikes, after showing the hit effect there; none when it strikes
  // nothing, a map bound, an easter egg or water.
  SceneObject* AimTarget() const;
};

}  // namespace kb
