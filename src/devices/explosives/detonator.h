// Detonator: the fuse and blast of an explosive (grenades, bombs, mines, sticky charges).
//
// Arming (the message "Active", the weapon trigger, an activation link or anything that raises
// `activationInput` above 0) starts the grenade visuals and the fuse sound, sends "Activate" to the
// explosive's own object and, after `delay` seconds of game time, detonates it. An explosive is
// armed once and explodes once; nothing disarms it.
//
// The blast shakes the camera, shows its effect, plays its sound, scorches what is close, casts
// `raysCount` rays of length `explosionRadius` that heat, push and hurt the first thing each ray
// meets (a body covering k rays is served k times), may set off other explosives, spawns debris
// and removes the explosive.
#pragma once

#include <vector>

#include "devices/mechanic.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;
class Collider;
class GranadeActivation;
class Properties;
class Splash;

class Detonator : public Mechanic {
 public:
  static constexpr float kDefaultDelay = 3;            // seconds of game time from arming to the blast
  static constexpr int kDefaultRays = 90;              // 4 degrees apart
  static constexpr float kChainDelayMin = 0.1f;        // seconds: an explosive set off by another ...
  static constexpr float kChainDelayMax = 0.2f;        // ... goes off this much later
  static constexpr float kShakeScale = 8000;           // |power x damage| / this is the shake at 1 unit
  static constexpr float kScorchRadius = 0.5f;         // world units around the blast that get scorched
  static constexpr float kScorchScale = 0.3f;          // the scorch decal's size
  static constexpr float kUnderWaterSoundDepth = 100;  // world units: muffles the blast under water

  // ---- data, in declaration order ("template": the explosive's template sets it) ----
  float explosionRadius = 0;               // template: length of every ray, where falloff reaches 0
  float explosionPower = 0;                // template: impulse (N s) per ray that meets a body
  float explosionDamage = 0;               // template: damage at distance 0; 0 or less pushes nothing
  float delay = kDefaultDelay;             // template: fuse, seconds of game time
  float temperatureAddition = 0;           // template: degrees added per ray at distance 0
  bool flash = false;                      // template: sends "Flash" to every body pushed
  Ref<AudioSource> detonateSound;          // template, optional: the fuse sound, on a child
  AudioClip explosionSound;                // template: the blast
  Template explosionEffect;                // template: the effect above water
  Template explosionEffectUnderWater;      // template: the effect under water
  std::vector<Template> spawnOnExplosion;  // template: debris made at the blast
  Ref<GranadeActivation> anim;             // template, optional: arming visuals
  int raysCount = kDefaultRays;
  Ref<Splash> splash;      // the object's water state, taken before the first frame
  bool acivated = false;   // the fuse has started; never cleared
  bool detonated = false;  // the blast has happened; the object goes at the end of this step

  // Arms the explosive: visuals, fuse sound, the fuse, "Activate". Once only. Also "Active".
  void Active() override;
  // Arming by another blast: a silent fuse of 0.1 to 0.2 s unless already armed.
  void DelayedDetonate();
  // The blast at `explosionPos`; nothing when it has happened already.
  void Detonate(Vec2 explosionPos);
  // Scorch decals on every collider within kScorchRadius of `position`, except on humans.
  void PaintCloseObjects(Vec2 position);

  // The share of damage a body at distance d gets: 1 - d / radius, unclamped (below 0 far out).
  static float Falloff(float distance, float radius);
  // The shake a blast of this power and damage gives a camera at `distance` (at least 1 unit).
  static float ShakeFor(float power, float damage, float distance);

  void OnStart() override;
  void OnFrame() override;

 private:
  Routine Delay(float time);
  bool UnderWater() const;
  void ShakeCamera(Vec2 position) const;
  void HideSprite();
  void ShowEffect(Vec2 position, bool underWater) const;
  void PlayBlast(Vec2 position, bool underWater) const;
  void RemoveOwnColliders();
  void CastRays(Vec2 explosionPos);
  // The first collider along the ray that is not the explosive's own, or none.
  Collider* FirstHit(Vec2 origin, Vec2 direction, Vec2* point) const;
  void Serve(Collider& hit, Vec2 hitPoint, Vec2 explosionPos);
  void Push(Properties& target, Vec2 hitPoint, Vec2 explosionPos);
  void SpawnDebris(Vec2 position) const;
};

}  // namespace kb
