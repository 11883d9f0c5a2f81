/*
 * Switches the pick objects of joint visuals on and off by polling the current tool each frame.
 * Both components find the joint tool at the start, begin with the pick object off, and destroy
 * their own visual once the pick object is gone. While it is on, its position is refreshed each
 * frame, because the joined bodies may move.
 */
#include "interaction/joints/joint_pick_colliders.h"

#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/constraint_controller.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

// Without a controller nothing counts as erasing, so the pick objects stay off.
bool Erasing(const ConstraintController* controller) {
  return controller && controller->selectedID == ConstraintToolId::Erase;
}

// Called every frame, so it acts just on a change.
void SetActive(SceneObject& o, bool active) {
  if (o.ActiveSelf() != active) o.SetActive(active);
}

}  // namespace

ConstraintController* FindConstraintController() {
  if (SceneObject* button = World::Get().Find("ConstraintButton"))
    if (auto* controller = button->Get<ConstraintController>()) return controller;
  return GlobalSetting::defaultConstraintController.Get();
}

// ---------------------------------------------------------------- rope

void RopeCollider::OnStart() {
  if (ConstraintController* found = FindConstraintController())
    controller = Ref<ConstraintController>(*found);
  mainCamera = GlobalSetting::mainCamera;
  if (coll) {
    SetActive(*coll, false);
    PlaceAtMiddle();
  }
}

void RopeCollider::PlaceAtMiddle() {
  if (!line) return;
  // Five points give index 2 and four also give index 2; two points (0, 0) and (4, 2) give (2, 1).
  // With fewer the pick object stays where it was.
  const std::vector<Vec3>& points = line->points;
  const size_t n = points.size();
  if (n > 2)
    coll->SetPosition(points[n / 2]);
  else if (n == 2)
    coll->SetPosition((points[0] + points[1]) * 0.5f);
}

void RopeCollider::OnFrame() {
  if (!coll) {
    World::Get().Destroy(ObjectRef());
    return;
  }
  const bool erasing = Erasing(controller.Get());
  // Moved before it is switched on, so that it does not appear at an old place.
  if (erasing) PlaceAtMiddle();
  SetActive(*coll, erasing);
}

// ---------------------------------------------------------------- pin

void PinCollider::OnStart() {
  if (ConstraintController* found = FindConstraintController())
    controller = Ref<ConstraintController>(*found);
  mainCamera = GlobalSetting::mainCamera;
  if (coll) SetActive(*coll, false);
}

void PinCollider::OnFrame() {
  if (!coll) {
    World::Get().Destroy(ObjectRef());
    return;
  }
  // Stays false when there is no camera or the camera has no touch component.
  bool selecting = false;
  if (mainCamera)
    if (auto* touch = mainCamera->Get<CameraMovementForPhone>())
      selecting = static_cast<bool>(touch->capturedSelectZone);
  const bool on = Erasing(controller.Get()) || selecting;
  // The pick object has a body of its own, which keeps its world pose: bring it to the pin.
  if (on) coll->SetPosition(Object().Position());
  SetActive(*coll, on);
}

}  // namespace kb
