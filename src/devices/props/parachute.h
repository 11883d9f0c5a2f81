// Parachute: a canopy that opens by itself when its load falls faster than kOpenSpeed, brakes the
// fall and the spin with up to kMaxForce x kForceLimit N, folds again once the load stops falling or
// lands in water, and burns: a canopy set alight chars for 201 steps, fire or not, and never opens
// again.
//
// It works on its own body, or, without one, on its parent's (the load's) body and Properties.
#pragma once

#include "platform/math/vec.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/component.h"

namespace kb {

class AudioSource;
class Body;
class ParachuteRender;
class Properties;

class Parachute : public Component {
 public:
  static constexpr float kOpenSpeed = 10;        // world units per second of fall that open it
  static constexpr float kStillFalling = -0.1f;  // vertical speed above which it folds
  static constexpr float kOpenHeight = 2.5f;     // world units the canopy rises over its rest
  static constexpr float kRiseStep = 0.1f;       // world units the canopy moves per step
  static constexpr float kUnfoldStep = 0.04f;    // of the canopy picture's height per step
  static constexpr float kSpeedToForce = 3;
  static constexpr float kMaxForce = 10;
  static constexpr float kDrag = 3;           // N per unit of speed and of force
  static constexpr float kForceLimit = 8;     // N per unit of force, per axis
  static constexpr Vec2 kPullPoint{0, 0.3f};  // where the lines pull, in the parachute's space
  static constexpr float kSpinDamping = -10;
  static constexpr float kLean = 2.25f;  // degrees of canopy lean per unit of sideways speed
  static constexpr float kBurnStep = 0.001f;
  static constexpr float kBurntOut = 0.2f;
  static constexpr float kSeedRange = 1000;

  Ref<ParachuteRender> parachuteRender;
  Ref<LineRenderer> clothRenderer;   // its material carries "_Seed" and "_BurnIntens"
  Ref<Properties> properties;        // the load's
  Ref<AudioSource> openAudioSource;  // plays as the canopy opens
  Ref<SceneObject> cloth;            // rises kOpenHeight while open
  Ref<SceneObject> part;             // the canopy picture: unfolds in y and leans with the wind
  Ref<SceneObject> part2;            // leans with it
  bool isOpenned = false;
  Ref<Body> rigbody;          // the load's body
  Vec3 target{0};             // the cloth's goal, local
  float force = 0;            // the current drag strength, 0..kMaxForce
  float burnScale = -0.001f;  // how burnt the cloth is, up to kBurntOut
  bool isBurning = false;

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void TakeLoad();
  void Burn();
  void Open(Vec2 v, float w);
  void Closed(Vec2 v);
  void MoveCloth();

  bool canOpen_ = true;  // neither burnt out nor in water, this step
};

}  // namespace kb
