/*
 * Each frame first turns a close request into a shrink, then eases the size, places the overlay
 * and finally destroys it at zero width. A non-empty selection is placed after the single target,
 * so it wins when both are set.
 */
#include "interaction/handles/set_ui_object_pos.h"

#include "core/global_setting.h"
#include "core/ui/ui_easing.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"

namespace kb {

const std::vector<Ref<SceneObject>>& SetUIObjectPos::TrgObjects() const {
  // The function returns a reference, so the empty case needs a list that outlives the call.
  static const std::vector<Ref<SceneObject>> kNone;
  const CameraMovementForPhone* controller = trgObjectsOf.Get();
  return controller ? controller->selectedObjects : kNone;
}

void SetUIObjectPos::OnStart() {
  if (!rectTrasform) rectTrasform = Ref<RectTransform>(Get<RectTransform>());
  if (rectTrasform) rectTrasform->sizeDelta = Vec2(0);
  timeStartedLerping = kit::UnscaledNow();
}

void SetUIObjectPos::OnFrame() {
  RectTransform* rect = rectTrasform.Get();
  if (!rect) return;
  // The test on `target` lets this run once; otherwise the clock would restart each frame and the
  // shrink would never finish.
  if (isDetroying && target != 0) {
    timeStartedLerping = kit::UnscaledNow();
    start = target;
    target = 0;
  }
  if (rect->sizeDelta.x != target)
    rect->sizeDelta = Vec2(start + (target - start) * kit::SmoothStepSince(timeStartedLerping, lerpTime));
  const Camera* camera = GlobalSetting::mainCamera.Get();
  SceneObject* cross = Object().ChildCount() > 0 ? &Object().Child(0) : nullptr;
  if (SceneObject* single = trgObject.Get(); single && camera) {
    Object().SetPosition(Vec3(camera->WorldToScreen(single->Position()), 0));
    if (cross) cross->SetRotation(single->Rotation());
  }
  const std::vector<Ref<SceneObject>>& selection = TrgObjects();
  if (!selection.empty()) {
    PlaceOverSelection(selection);
    if (cross) cross->SetRotation(Quat(1, 0, 0, 0));
  } else if (!trgObject) {
    // The closing step above has already run, so the shrink starts on the next frame.
    isDetroying = true;
  }
  // The size must be eased before this test, because OnStart leaves the width at 0. When the
  // shrink's fraction reaches 1, 1000 + (0 - 1000) * 1 gives exactly 0.
  if (rect->sizeDelta.x == 0) World::Get().Destroy(ObjectRef());
}

void SetUIObjectPos::PlaceOverSelection(const std::vector<Ref<SceneObject>>& selection) {
  const Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return;
  // Gone entries add nothing but still count, as the selection upkeep prunes them within a frame.
  Vec2 sum(0);
  for (const Ref<SceneObject>& entry : selection)
    if (entry) sum += camera->WorldToScreen(entry->Position());
  // The average is taken in screen space: entries at x 100 and 300 put the overlay at 200. The
  // caller rules out an empty list, which would divide by zero.
  Object().SetPosition(Vec3(sum / float(selection.size()), 0));
}

}  // namespace kb
