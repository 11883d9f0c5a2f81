// Arrow: the crossbow's bolt. In flight it turns its point into the wind; when its point strikes
// wood, flesh, cloth, fruit, plush or the ground fast enough it sticks there with a joint that a
// hard pull breaks, and a limb takes a projectile wound. Far outside the map it is removed.
#pragma once

#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace kb {

class Body;
class FixedJoint;

class Arrow : public Component {
 public:
  static constexpr float kSteerSpeed = 3;     // world units per second above which it turns nose first
  static constexpr float kStickSpeed = 9;     // impact speed along the shaft that drives the point in
  static constexpr float kPointShare = 0.3f;  // the front share of the shaft that counts as its point
  static constexpr float kHoldForce = 250;    // N that pull a stuck arrow out
  static constexpr std::string_view kStickFilter = "mcadof";  // material letters it sticks into

  float damage = 45;     // to a limb it sticks into
  float length = 0.86f;  // world units, the shaft from end to point along +x, centred
  AudioClip hitSound;    // played where it sticks
  bool stuck = false;
  Ref<Body> rigbody;
  Ref<FixedJoint> hold;

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
  void OnJointBreak(Joint& joint) override;

 private:
  bool AtPoint(Vec2 worldPoint) const;
  void Stick(const Contact& contact);
};

}  // namespace kb
