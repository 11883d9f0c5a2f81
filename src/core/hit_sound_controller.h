// HitSoundController: the sounds of one body. It plays an impact when the body is struck, a
// bullet impact when a bullet hits it and a friction loop while it slides, from the packs of the
// main camera's SoundController, chosen by the physics material of the collider involved.
//
// It owns exactly two audio sources and reuses them, so a new impact cuts the last one off. Before
// the first frame it removes every other audio source on its own object (put other sounds on
// children). Both sources follow the time scale: slow motion lowers the pitch, a pause holds them.
#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace kb {

class AudioSource;
class Body;
class Camera;
class Collider;
class SoundController;
struct Contact;
struct SoundPack;

class HitSoundController : public Component {
 public:
  // Impact volume is the relative speed (units/s) over this, up to kMaxVolume.
  static constexpr float kSpeedForFullVolume = 20;
  static constexpr float kMaxVolume = 0.3f;
  static constexpr float kBulletVolume = 0.3f;
  // A contact counts as an impact above this relative speed (units/s)...
  static constexpr float kImpactSpeed = 1;
  // ...or while this body spins faster than this (degrees/s).
  static constexpr float kImpactSpin = 100;
  // Friction sounds while the body moves faster than this (units/s) and spins slower than
  // kFrictionMaxSpin (degrees/s): rolling is not sliding.
  static constexpr float kFrictionSpeed = 0.3f;
  static constexpr float kFrictionMaxSpin = 15;
  // Against another body, the two must move apart by more than this (units/s) to rub.
  static constexpr float kFrictionRelativeSpeed = 0.01f;
  static constexpr float kMinDistance = 10;  // world units within which a source is at full volume

  Ref<AudioSource> source;          // impacts and bullet impacts
  Ref<AudioSource> frictionSource;  // the friction loop
  Ref<Body> rigidBody;              // this object's own body, taken before the first frame
  Ref<Camera> mainCamera;           // whose SoundController holds the packs

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const Contact& contact) override;
  void OnContactStay(const Contact& contact) override;
  void OnContactEnd(const Contact& contact) override;

  // A random impact of pack `index`, at clamp(power / kSpeedForFullVolume, 0, kMaxVolume).
  void PlayImpact(int index, float power);
  void PlayBulletImpact(int index);
  // Sets the loop's clip and volume (as PlayImpact's) on every call; starts it when not looping.
  void PlayFriction(int index, float power);

  // The pack an impact on `collider` sounds: metal by its object's tag ("Mechanic" 1, "Weapon" 2,
  // "MelleeWeapon" 3, any other 6), the rest by the material code. Empty without a material.
  static std::optional<int> ImpactPackIndex(const Collider& collider);

 private:
  const SoundPack* FindPack(int index) const;
  void StopFriction();
  AudioSource& MakeSource();
};

}  // namespace kb
