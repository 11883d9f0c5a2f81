// ProtoBullet: the homing gun's round. A projectile the physics engine moves: at its start it
// casts a ray along its heading and takes the first thing that is not another round as its
// target, then flies towards that point with a sideways drift of its own, and past it in the
// direction it last had. It wounds the first limb it touches (a projectile wound with blood),
// damages breakables, and goes out in water or on any hit with a material. Far outside the map it
// is removed.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class Body;

class ProtoBullet : public Component {
 public:
  static constexpr float kMinSpeed = 0.3f;         // units per second; slower rounds are removed
  static constexpr float kArrivedDistance = 0.2f;  // world units from the target
  static constexpr float kAimStep = 0.1f;          // the aim ray starts this far ahead (x y-scale)
  static constexpr float kTrailWidthPerScale = 0.04f;
  static constexpr float kNoTargetRange = 100;  // world units ahead when the ray finds nothing
  static constexpr int kMaxAimRays = 32;        // rounds in a row the aim looks past

  float damage = 40;
  float angle = 0;    // degrees
  float speed = 100;  // world units per second
  Vec3 targetPosition{0};
  Vec2 lastDirection{0};  // the velocity last set while homing
  float reversed = 0;     // sideways drift, world units per second along the round's up axis
  bool stopGoToTarget = false;
  Ref<Body> rigbody;

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(Collider& other) override;

 private:
  void Aim();
  bool Arrived(Vec2 toTarget) const;
  void Impact(Collider& other);
};

}  // namespace kb
