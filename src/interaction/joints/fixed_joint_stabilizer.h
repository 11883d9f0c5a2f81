// FixedJointStabilizer: on weld visuals, puts the welded body back where it was at the previous
// physics step, at rest, when its velocity jumps by more than kMaxVelocityJump in one step (a
// weld fighting a collision can fling a body away).
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class ConstraintRemover;
class Properties;

class FixedJointStabilizer : public Component {
 public:
  static constexpr float kMaxVelocityJump = 10;  // world units per second within one step

  Ref<ConstraintRemover> constraintRemover;  // the visual's remover (template)
  Ref<Properties> properties;                // of the body the weld sits on
  Vec3 lastPos{0};
  Vec2 lastVelocity{0};

  void OnStart() override;
  void OnPhysicsStep() override;
};

}  // namespace kb
