/*
 * Entering and leaving bodies arrive as trigger calls: both repaint the body, but only entering
 * touches the selection, which lives in the controller on the main camera's object.
 */
#include "interaction/mouse/zone_select.h"

#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

void Tint(Collider& collider, Color color) {
  // Colliders without a picture (an invisible wall) just pass.
  if (SpriteRenderer* sprite = collider.Object().Get<SpriteRenderer>()) sprite->color = color;
}

}  // namespace

void ZoneSelect::OnStart() {
  mainCamera = GlobalSetting::mainCamera;
}

void ZoneSelect::OnTriggerBegin(Collider& other) {
  Tint(other, Color(0, 1, 0, 1));
  Camera* camera = mainCamera.Get();
  CameraMovementForPhone* controller = camera ? camera->Object().Get<CameraMovementForPhone>() : nullptr;
  // The tint is already on by now, so it shows even where the camera has no touch controller.
  if (!controller) return;
  // Replaces rather than adds: if A enters and then B, only B stays selected.
  controller->selectedObjects.clear();
  controller->selectedObjects.push_back(other.ObjectRef());
}

void ZoneSelect::OnTriggerEnd(Collider& other) {
  Tint(other, Color::White());
}

}  // namespace kb
