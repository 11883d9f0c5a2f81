// RigidBodyData: the mass of an object whose body was removed when it was glued into another, so
// that the body can be given back with the same mass when the object is taken out again.
#pragma once

#include "platform/math/vec.h"
#include "platform/physics/body.h"
#include "platform/scene/component.h"

namespace kb {

class RigidBodyData : public Component {
 public:
  Ref<Body> rigbody2D;
  float mass = 0;        // kg
  Vec2 centerOfMass{0};  // in the body's local frame, world units

  // Takes the object's body and stores its mass and centre of mass; without a body nothing is stored.
  void Remember() {
    rigbody2D = Get<Body>();
    if (!rigbody2D) return;
    mass = rigbody2D->Mass();
    centerOfMass = rigbody2D->CenterOfMass();
  }
};

}  // namespace kb
