#include "interaction/handles/rotate_object.h"

#include <cmath>

#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "core/ui/ui_easing.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/weapon_switch.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/scene/tag.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace kb {

namespace {

float MirrorSign(const SceneObject& object) {
  return object.WorldScale().x < 0 ? -1.0f : 1.0f;
}

Camera* MainCamera() {
  return GlobalSetting::mainCamera.Get();
}

bool IsWeapon(const SceneObject& object) {
  return object.tag == Tag("Weapon");
}

// A panel is open exactly when its target is not its rest position.
bool PanelOpen(const UISmoothSlide& panel) {
  return !kit::SameValue(panel.target, panel.startPos);
}

}  // namespace

void RotateObject::OnStart() {
  if (!rectTransform) rectTransform = Ref<RectTransform>(Get<RectTransform>());
  targetScale = Vec2(kOpenSize);
  startScale = Vec2(0.01f);
  if (rectTransform) rectTransform->sizeDelta = Vec2(0);
  timeStartedLerping = kit::UnscaledNow();
  if (Camera* camera = MainCamera())
    cameraMovement = Ref<CameraMovementForPhone>(camera->Get<CameraMovementForPhone>());
  // One unit out on the side the object's front faces, so it does not jump when the handle appears.
  if (SceneObject* target = trg.Get()) {
    float z = glm::radians(target->Angle());
    positionAddition = Vec2(std::cos(z), std::sin(z)) * MirrorSign(*target);
  }
}

void RotateObject::OnFrame() {
  if (rectTransform)
    rectTransform->sizeDelta =
        startScale + (targetScale - startScale) * kit::SmoothStepSince(timeStartedLerping, lerpTime);
  SceneObject* target = trg.Get();
  if (!target) {
    World::Get().Destroy(ObjectRef());
    return;
  }
  Camera* camera = MainCamera();
  if (!camera) return;
  Vec3 anchor = target->Position() + Vec3(positionAddition, 0);
  Object().SetPosition(Vec3(camera->WorldToScreen(Vec3(Vec2(anchor), 0)), 0));
  Vec3 handleWorld = camera->ScreenToWorld(Vec2(Object().Position()));
  handleWorld.z = 0;
  TurnTarget(*target, handleWorld);
  if (IsWeapon(*target)) Trigger(*target, handleWorld);
}

void RotateObject::TurnTarget(SceneObject& target, Vec3 handleWorld) {
  targetBody = Ref<Body>(target.Get<Body>());
  if (!targetBody) return;
  Vec2 away = Vec2(target.Position()) - Vec2(handleWorld);
  if (glm::length(away) <= 0) return;  // the handle on the object: no direction to face
  Vec2 d = glm::normalize(away);
  float angle = -glm::degrees(std::atan2(d.x, d.y)) - 90 * MirrorSign(target);
  // Moving the object teleports its body; while paused only the orientation changes, as the body
  // is not stepped. The velocity is left to levitation.
  target.SetAngle(angle);
}

void RotateObject::Trigger(const SceneObject& target, Vec3 handleWorld) {
  CameraMovementForPhone* controller = cameraMovement.Get();
  Slider* gauge = controller ? controller->shootingSlider.Get() : nullptr;
  float pull = glm::distance(handleWorld, Vec3(Vec2(target.Position()), 0)) * kGaugePerWorldUnit;
  if (gauge) {
    // The gauge stays open while the handle is on a weapon: the controller leaves it to us, and
    // an open panel is not told again, which would restart its slide every frame.
    controller->gaugeHandle = Ref<RotateObject>(*this);
    if (UISmoothSlide* panel = GaugePanel(); panel && !PanelOpen(*panel)) panel->Open();
    gauge->SetValue(pull);
    pull = gauge->Value();
  }
  if (pull >= kFireLevel)
    ActivateWeapon();
  else
    DeactivateWeapon();
}

UISmoothSlide* RotateObject::GaugePanel() const {
  CameraMovementForPhone* controller = cameraMovement.Get();
  Slider* gauge = controller ? controller->shootingSlider.Get() : nullptr;
  return gauge ? gauge->Object().Get<UISmoothSlide>() : nullptr;
}

void RotateObject::Drag(Vec2 screenPoint) {
  Camera* camera = MainCamera();
  SceneObject* target = trg.Get();
  if (!camera || !target || !std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
  Object().SetPosition(Vec3(screenPoint, 0));
  positionAddition = Vec2(camera->ScreenToWorld(screenPoint)) - Vec2(target->Position());
}

void RotateObject::Close() {
  startScale = rectTransform ? rectTransform->sizeDelta : targetScale;
  targetScale = Vec2(0);
  timeStartedLerping = kit::UnscaledNow();
}

void RotateObject::ActivateWeapon() {
  if (SceneObject* target = trg.Get()) FireWeapon(*target, PulseSwitch::Left);
}

void RotateObject::DeactivateWeapon() {
  if (SceneObject* target = trg.Get()) HoldWeaponOff(*target, PulseSwitch::Left);
}

void RotateObject::OnDestroy() {
  DeactivateWeapon();
  CameraMovementForPhone* controller = cameraMovement.Get();
  if (controller && controller->gaugeHandle.Get() == this) controller->gaugeHandle = {};
  if (UISmoothSlide* panel = GaugePanel()) panel->Close();
}

}  // namespace kb
