/*
 * Compares the body's velocity with the one stored at the previous physics step and rolls the body
 * back when the two differ too much.
 */
#include "interaction/joints/fixed_joint_stabilizer.h"

#include "core/properties.h"
#include "interaction/joints/constraint_remover.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/log.h"

namespace kb {

void FixedJointStabilizer::OnStart() {
  if (!constraintRemover) constraintRemover = Get<ConstraintRemover>();
  if (constraintRemover)
    if (FixedJoint* weld = constraintRemover->fixedJoint.Get())
      if (Properties* p = weld->Object().Get<Properties>()) properties = Ref<Properties>(*p);
  // Starting from the body's own pose and velocity: a weld made on a moving body is no jump.
  if (Properties* p = properties.Get(); p && p->rb) {
    lastPos = p->Object().Position();
    lastVelocity = p->rb->Velocity();
  }
}

void FixedJointStabilizer::OnPhysicsStep() {
  Properties* p = properties.Get();
  if (!p || !p->rb) return;
  Body& body = *p->rb;
  // The difference is a vector: from rest, (6, 8) is exactly 10 and passes, while (6, 9) is about
  // 10.8 and is undone.
  if (glm::length(body.Velocity() - lastVelocity) > kMaxVelocityJump) {
    Log::Info("crph!");
    body.SetVelocity(Vec2(0));
    p->Object().SetPosition(lastPos);
  }
  // Stored after any rollback, so the next step compares with rest.
  lastVelocity = body.Velocity();
  lastPos = p->Object().Position();
}

}  // namespace kb
