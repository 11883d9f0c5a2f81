// Shock waves: parts of the bigger explosion effects that push bodies away as they expand.
//
// ExplosionWave is a ring: it grows by 0.5 of its scale each physics step from 0.03, fading from
// alpha 0.5 to 0 while its effector's force runs down from 200 by 1 a step (200 steps).
// DirectExplosionWave is a flat band along the ground: its x scale grows by 15 a step up to 313
// while its force runs down by 0.5 a step to 100 (200 steps); what it sweeps over breaks, humans
// take 500 damage and other objects char.
//
// A wave's trigger area may start switched off; it is switched on at the first step, once the wave
// has grown past a size too small to be a shape.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class PointEffector;
class SpriteRenderer;

class ExplosionWave : public Component {
 public:
  static constexpr float kStartForce = 200;
  static constexpr float kStartScale = 0.03f;
  static constexpr float kGrowthPerStep = 0.5f;
  static constexpr float kForceLossPerStep = 1;
  static constexpr float kStartAlpha = 0.5f;

  float force = kStartForce;
  Ref<SpriteRenderer> spriteRenderer;  // template
  Ref<PointEffector> effector;         // template

  // The wave's alpha at `force`: 0.5 at full force, 0 at none.
  static float AlphaAt(float force);
  void OnStart() override;
  void OnPhysicsStep() override;
};

class DirectExplosionWave : public Component {
 public:
  static constexpr float kStartForce = 200;
  static constexpr float kStartWidth = 0.03f;
  static constexpr float kHeight = 5;
  static constexpr float kWidthPerStep = 15;
  static constexpr float kMaxWidth = 313;
  static constexpr float kForceLossPerStep = 0.5f;
  static constexpr float kEndForce = 100;
  static constexpr float kHumanDamage = 500;
  static constexpr float kBurn = 1;

  float force = kStartForce;
  Ref<PointEffector> effector;  // template

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerBegin(Collider& other) override;
};

}  // namespace kb
