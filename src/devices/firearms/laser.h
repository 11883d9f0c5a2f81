// Laser: a bolt of light that the physics engine moves in a straight line at `speed`. It burns
// the first thing with a material it touches (breakables lose health, limbs get a wound without
// blood), shows its spark and is gone; it passes through anything without a material, and water
// puts it out.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Body;

class Laser : public Component {
 public:
  static constexpr float kRadiansPerDegree = 0.0175f;  // the flight's own factor, close to pi/180
  static constexpr float kMinSpeed = 0.3f;             // units per second; slower bolts are removed
  static constexpr float kTrailWidthPerScale = 0.4f;

  float damage = 40;
  float angle = 0;   // degrees
  float speed = 10;  // world units per second
  Template HitEffectSpark;
  Ref<Body> rigbody;

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(Collider& other) override;

 private:
  void Impact(const Collider& other);
  void Destroy();
  bool destroyed_ = false;
};

}  // namespace kb
