// Small parts of particular firearms: spinning barrels and cylinders, flickering flash sprites,
// slide animations, shell events and the railgun's arc. Each sits on one part of a weapon
// template, which sets its fields.
#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Animator;
class AudioSource;
class Gun;
class SpriteRenderer;

// Material parameters of the turning parts (assets/shaders/barrel_spin.frag).
inline constexpr const char* kSpinOffset = "_Offset";  // y: turns

// Copies the weapon's heat glow and frost onto a part that draws with a material of its own.
void FollowWeaponLook(const SceneObject& weapon, Material& part);

// The rotary gun's barrel cluster: spins up while the gun fires, then runs down by 20 turns per
// second each second and comes to rest on a whole turn when it can.
class MinigunSpinning : public Component {
 public:
  static constexpr float kSpinSpeed = 30;  // turns per second while firing
  static constexpr float kSlowDown = 20;   // turns per second lost each second
  static constexpr float kRestSpeed = 0.1f;

  Ref<Gun> gunScript;
  Material spinMaterial;
  Ref<SceneObject> main;  // the weapon
  Ref<AudioSource> loopSource, stopSource;
  Material thisMaterial;
  Ref<SpriteRenderer> spriteRenderer;
  float spinSpeed = 0;
  bool isShoting = false;

  void OnStart() override;
  void OnFrame() override;

 private:
  float Offset() const;
  void SetOffset(float turns);
};

// A flash picture that shows one of its sprites for `duration` seconds after each "Shot".
class MuzzleFlashRandomizer : public Component {
 public:
  std::vector<Sprite> muzzleFlash;
  float duration = 0.1f;
  float ticker = 0;

  static void DeclareMessages(Messages<MuzzleFlashRandomizer>& m);
  void Shot();
  void OnFrame() override;
};

// The events of a pistol's slide animation.
class PistolShootingAnimation : public Component {
 public:
  Ref<Animator> animator;
  Ref<SceneObject> mainObj;

  static void DeclareMessages(Messages<PistolShootingAnimation>& m);
  void StartAnimation();
  void Shoot();  // sends "Shot" to the weapon (its flash picture)
  void StopAnimation();
};

// Animation event of a lever or pump: the weapon ejects its shell now.
class SendShellThrow : public Component {
 public:
  Ref<SceneObject> main;

  static void DeclareMessages(Messages<SendShellThrow>& m);
  void ThrowShell();
};

// The railgun's arc: a crackle of electricity at the muzzle on every shot.
class RailgunElectricEffect : public Component {
 public:
  Template electricEffect;
  Ref<Gun> gun;

  void OnStart() override;
  void OnShoot();
};

// A drum or cylinder that turns by `rotationAddition` turns per shot over `lerpTime` seconds.
class MaterialSpin : public Component {
 public:
  Material spinMaterial;
  Ref<SceneObject> main;
  Ref<Animator> animator;
  float rotationAddition = 0;  // turns per Spin
  float lerpTime = 0.3f;       // seconds
  Material thisMaterial;
  Ref<SpriteRenderer> spriteRenderer;
  float thisRotation = 0, startLerp = 0, endLerp = 0;
  double timeStartedLerping = 0;

  static void DeclareMessages(Messages<MaterialSpin>& m);
  void OnStart() override;
  void OnPhysicsStep() override;
  void Spin();
  void StopAnimation();
};

}  // namespace kb
