// A contact between two colliders, as one of them sees it: `collider` and `body` are the receiver's own.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/ref.h"

namespace kb {

class Collider;
class Body;

struct Contact {
  Ref<Collider> collider, otherCollider;
  Ref<Body> body, otherBody;  // empty for a collider that belongs to no body
  Vec2 point{0};              // world units, the mean of the touching points
  Vec2 normal{0};             // unit, the direction the receiver is pushed (from the other towards it)
  Vec2 relativeVelocity{0};   // the receiver's velocity minus the other's at the point, before solving
  float normalImpulse = 0;    // N s, summed over the points, after solving
  int pointCount = 0;
};

}  // namespace kb
