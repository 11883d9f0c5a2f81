// Aerodynamic: lift for a wing. Each physics step the body is pushed along its up axis by its speed
// along its right axis times the square of its speed, at most kMaxLift, times `muliplier` and the
// wing's area scale |sx * sy|. A wing glued into another object has no body of its own: it waits
// until it is taken out again and then lifts with its new body.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Body;
class RigidBodyData;

class Aerodynamic : public Component {
 public:
  static constexpr float kMaxLift = 20;

  float muliplier = 10;
  Ref<Body> rigBody;                 // its own body, taken before the first frame
  Ref<RigidBodyData> rigidBodyData;  // present while the body is merged into a parent

  // The lift before `muliplier` and scale for a body moving at `velocity` with right axis `right`.
  static float Lift(Vec2 velocity, Vec2 right);

  void OnStart() override;
  void OnPhysicsStep() override;
};

}  // namespace kb
