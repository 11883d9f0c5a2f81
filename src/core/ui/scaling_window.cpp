/*
 * Runs one scale animation from the start scale, target scale and start time that ScaleIn and
 * ScaleOut set and StepScale reads.
 */
#include "core/ui/scaling_window.h"

#include "core/ui/ui_easing.h"
#include "core/ui/value_widgets.h"
#include "platform/scene/world.h"

namespace kb {

void ScalingWindow::ScaleIn(Vec3 open) {
  timeStartedLerping = kit::UnscaledNow();
  startScale = Vec3(0);
  targetScale = open;
  Object().SetLocalScale(Vec3(0));
}

void ScalingWindow::StepScale() {
  Vec3 scale = startScale + (targetScale - startScale) * kit::SmoothStepSince(timeStartedLerping, lerpTime);
  Object().SetLocalScale(scale);
  // The isClosing test matters because an opening window also starts at scale zero and would
  // otherwise be destroyed on its first step.
  if (isClosing && glm::dot(scale, scale) < kit::kEqualSquaredDistance) World::Get().Destroy(ObjectRef());
}

void ScalingWindow::ScaleOut() {
  if (isClosing) return;
  UIButtonSound::PlayClick();
  timeStartedLerping = kit::UnscaledNow();
  startScale = Object().LocalScale();
  targetScale = Vec3(0);
  isClosing = true;
}

}  // namespace kb
