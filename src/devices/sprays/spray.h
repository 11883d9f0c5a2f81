// Spray: a sprayer (water gun, extinguisher, flamethrower, freezer, acid sprayer, torch). While its
// activation input is above 0 it keeps a particle effect running at its nozzle, with a looping
// sound and a sound at the start and at the stop.
//
// The effect's particles deliver a named effect to what they strike (ParticleEffect), so
// `effectName` decides what the spray does and `effectColor` tints it. Under water the sprayer uses
// its under-water template; the effect is swapped when the nozzle crosses a water surface.
//
// `effectName` and `effectColor` are the spray's saved state and what a needle writes into a water
// gun; a new value reaches the running effect through SetEffect and SetColor, and every effect made
// later takes both at creation.
#pragma once

#include <string>

#include "devices/mechanic.h"
#include "platform/math/color.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;
class Splash;

class Spray : public Mechanic {
 public:
  // The colour that means "keep the template's own colours".
  static constexpr Color kNoColor{0, 0, 0, 0};

  Template sprayEffect;             // the effect above water
  Template underWaterSprayEffect;   // optional: the effect under water
  Ref<SceneObject> sprayTransform;  // the nozzle: the effect starts here, along its +x
  Ref<AudioSource> loopSource;      // loops while spraying
  Ref<AudioSource> startSource;     // its clip plays once at each start
  Ref<AudioSource> stopSource;      // its clip plays once at each stop
  Ref<Splash> splash;               // optional: the sprayer's water detector
  Color effectColor = kNoColor;     // tint of the effect; kNoColor keeps the template's
  std::string effectName;           // what the particles deliver; empty keeps the template's
  Ref<SceneObject> thisEffect;      // the live effect, a child of the sprayer
  bool lastWaterCondition = false;  // the splash's under-water state at the last frame
  bool isShootingLate = false;      // the sounds are in the spraying state

  static void DeclareMessages(Messages<Spray>& m);
  // The answer to "Active": the activation becomes 1 when it is exactly 0, else 0.
  void Active() override;
  // Tints the live effect with `effectColor` (not when it is kNoColor).
  void SetColor();
  // Gives the live effect's particles `effectName`.
  void SetEffect();

  void OnFrame() override;

 private:
  bool UnderWater() const;
  // The template for a new effect: see the choice in CreateEffect's comment.
  const Template& ChooseEffect() const;
  // Whether a collider on the water layer lies at the nozzle (a frozen sprayer has no water contacts).
  bool NozzleInWaterCollider() const;
  void CreateEffect();
  void StartSounds();
  void StopSounds();
  void FollowTimeScale();
};

}  // namespace kb
