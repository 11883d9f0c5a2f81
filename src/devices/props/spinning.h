// Spinning: a blade that turns at a constant rate and slips through static bodies. Each physics step
// it sets its body spinning at kAngularVelocity; a static body it touches is put out of reach of its
// collider until the two no longer overlap, then they collide again.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace kb {

class Body;
class BoxCollider;
class Collider;

class Spinning : public Component {
 public:
  static constexpr float kAngularVelocity = -60;  // degrees per second, clockwise

  std::vector<Ref<Collider>> colliders;  // the static colliders passed through right now
  Ref<Body> rigbody2D;                   // its own body, taken before the first frame
  Ref<BoxCollider> coll;                 // its own box, taken before the first frame

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
  void OnContactStay(const Contact& contact) override;

 private:
  void PassThrough(const Contact& contact);
};

}  // namespace kb
