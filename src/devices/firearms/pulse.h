// Pulse: the pulse emitter. While its activation input is on it sends a pushing pulse at most once
// per cooldown; "Active" sends one when the cooldown allows. Each pulse shakes the camera, shows
// the pulse effect, plays its sound and kicks the emitter back (unless it is held levitating).
//
// The cooldown is 10, lowered by 0.1 each physics step (half a second at the 0.005 s step), so a
// paused world never pulses again. The emitter runs its own physics step in place of the device
// base's and relays nothing along its links.
#pragma once

#include "devices/mechanic.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;

class Pulse : public Mechanic {
 public:
  static constexpr float kCooldown = 10;
  static constexpr float kCooldownPerStep = 0.1f;
  static constexpr float kShakeDivisor = 30000;  // |recoil| / this / distance is the camera shake

  Template pulseEffect;             // the pulse, created at `pulseTransform`
  Ref<SceneObject> pulseTransform;  // emission point; its right axis is the pulse's direction
  Ref<AudioSource> shootSource;     // optional
  float recoil = 10;                // force along the right axis at the emission point, N
  float ticker = 0;                 // cooldown left
  bool canShoot = false;            // the cooldown was over at the last physics step

  void OnPhysicsStep() override;
  void OnFrame() override;
  void Active() override { Shoot(); }
  // One pulse, when the cooldown was over at the last physics step.
  void Shoot();

 private:
  void ShakeCamera() const;
  void Kick() const;
};

}  // namespace kb
