// The pose of a living limb: each physics step it turns towards the main limb's rotation plus its
// rest angle (set by the animation clips), with the panic wobble, the hit kick and the pain twitch
// on top, and it drags against the ground while the human walks.
#include <algorithm>

#include "living/animation_controller.h"
#include "living/human_controller.h"
#include "living/is_on_ground.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

constexpr float kWalkDrag = 0.1f;   // of the horizontal velocity, per step, while walking
constexpr float kLooseGain = 0.1f;  // a limb that remembers its pose turns this much slower

bool Grounded(const Ref<IsOnGround>& sensor) {
  return sensor && sensor->isGrounded;
}

// Interpolates an angle along the shorter way, t in [0, 1].
float LerpAngle(float from, float to, float t) {
  return from + WrapAngle(to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

bool HumanController::PlayingClip(const void* clip) const {
  if (!clip || !animator) return false;
  return animator->CurrentClip(0) == clip;
}

bool HumanController::PlayingAnyClip() const {
  return animator && animator->CurrentClip(0) != nullptr;
}

void HumanController::Pose(float dt) {
  if (!rb) return;
  if ((Grounded(grounded) || Grounded(grounded2)) && animController &&
      PlayingClip(animController->walk.get()))
    rb->AddForce(Vec2(-rb->Velocity().x * kWalkDrag, 0));

  if (!humanControllerMainObj || humanControllerMainObj->rootIndex != rootIndex || rootIndex != 0) return;
  if (!PlayingAnyClip() || !humanControllerMainObj->rb) return;
  const bool firm = !rememberPos || (animController &&
                                     (animController->animationIndex > 1 || animController->animationDebug));
  const float gain = firm ? 1.0f : kLooseGain;
  const float facing = Object().IsMirrored() ? -1.0f : 1.0f;
  const float target = humanControllerMainObj->rb->Pose().angle + restRotation * facing;
  const float r = LerpAngle(rb->Pose().angle, target, gain * force * dt);
  rb->MoveRotation(r + panicRotationAddition + restRotationAddition + painRotationAddition);
}

}  // namespace kb
