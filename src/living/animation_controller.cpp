/*
 * Translates the state of a human's body into animator parameters. Sit, WalkPermanently and
 * StopAnimation fire a trigger and record the posture in animationIndex, which RestoreAnimation
 * compares against. Separately, OnFrame measures feet, head and lower body and writes speed, lean,
 * walking and fire; it relies on the controllers that OnStart looked up.
 */
#include "living/animation_controller.h"

#include <algorithm>

#include "core/properties.h"
#include "living/human_controller.h"
#include "living/is_on_ground.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

bool Grounded(const Ref<IsOnGround>& sensor) {
  return sensor && sensor->isGrounded;
}

}  // namespace

// Both ends are excluded and the bounds may come in either order, which the mirrored case in
// OnFrame depends on.
bool AnimationController::isInRange(float a, float b, float c) {
  return a > std::min(b, c) && a < std::max(b, c);
}

void AnimationController::Sit() {
  if (animator) animator->SetTrigger("Sit");
  // Recorded even without an animator, so the chosen posture is still known.
  animationIndex = kSit;
}

void AnimationController::WalkPermanently() {
  if (animator) animator->SetTrigger("WalkPermanently");
  animationIndex = kWalkPermanently;
}

void AnimationController::StopAnimation() {
  if (animator) animator->SetTrigger("StopAnimation");
  animationIndex = kNone;
}

void AnimationController::RestoreAnimation(int index) {
  if (index == animationIndex) return;
  if (index == kWalkPermanently) WalkPermanently();
  if (index == kSit) Sit();
}

void AnimationController::OnStart() {
  if (grounded && grounded->controller) groundedController = grounded->controller;
  if (grounded2 && grounded2->controller) groundedController2 = grounded2->controller;
  if (head) {
    headController = head->Get<HumanController>();
    headProperties = head->Get<Properties>();
  }
  if (!animationName.empty() && animator) animator->SetTrigger(animationName);
}

void AnimationController::OnFrame() {
  SceneObject& root = Object();
  // Nothing is left of the human once its last child is gone, so the empty root removes itself.
  if (root.ChildCount() == 0) {
    World::Get().Destroy(root.Self());
    return;
  }
  if (!animator) return;
  // The mean speed of both feet: 2 and 4 give 3. With a foot missing the animator keeps its last
  // value.
  if (foot1 && foot2)
    animator->SetFloat("Velocity", (glm::length(foot1->Velocity()) + glm::length(foot2->Velocity())) * 0.5f);
  if (!head || !lowerBody) return;
  const int bodyIndex = headController ? headController->rootIndex : 0;
  // Ground contact is not enough: both feet must also have the same rootIndex as the head, or 0
  // when the head has no controller.
  const bool standing = Grounded(grounded) && Grounded(grounded2) && groundedController &&
                        groundedController2 && groundedController->rootIndex == bodyIndex &&
                        groundedController2->rootIndex == bodyIndex;
  if (standing) {
    const float dx = head->Position().x - lowerBody->Position().x;
    // Mirroring flips the sign of the band. A mirrored human with dx = -0.12 is tested against
    // -0.1 and -0.16, so it walks forward.
    const float s = head->IsMirrored() ? -1.0f : 1.0f;
    // Dividing by the body's scale makes the angle independent of size; a scale of 0 gives 0
    // instead of a division by zero.
    const float height = root.Child(0).WorldScale().y;
    animator->SetFloat("Angle", height != 0 ? dx / height : 0);
    animator->SetBool("Walk", isInRange(dx, kWalkLeanMin * s, kWalkLeanMax * s));
    animator->SetBool("WalkBackward", isInRange(dx, -kWalkLeanMin * s, -kWalkLeanMax * s));
  } else {
    // The animator holds its parameters between frames, so they are cleared here or a falling
    // human would go on walking.
    animator->SetBool("Walk", false);
    animator->SetFloat("Angle", 0);
    animator->SetBool("WalkBackward", false);
  }
  animator->SetBool("IsOnFire", headProperties && headProperties->isOnFire);
}

}  // namespace kb
