// The weapon side of the touch controller: a held object tagged "Weapon" turns its barrel to the
// second finger, and spreading the two fingers fills the trigger gauge; from half the screen it
// fires, until the fingers close again, the second finger lifts or the weapon is let go.
#include <cmath>

#include "core/ui/smooth_panels.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/handles/rotate_object.h"
#include "interaction/weapon_switch.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"
#include "platform/scene/tag.h"
#include "platform/ui/slider.h"

namespace kb {

namespace {

UISmoothSlide* Panel(const Ref<Slider>& gauge) {
  return gauge ? gauge->Object().Get<UISmoothSlide>() : nullptr;
}

// The panel takes a new command only once its last slide has finished.
void OpenWhenStill(UISmoothSlide* panel) {
  if (panel && !panel->isMoving) panel->Open();
}
void CloseWhenStill(UISmoothSlide* panel) {
  if (panel && !panel->isMoving) panel->Close();
}

}  // namespace

bool CameraMovementForPhone::HoldsWeapon() const {
  return grabTarget && grabTarget->tag == Tag("Weapon");
}

void CameraMovementForPhone::ActivateWeapon() {
  if (!grabTarget) return;
  wasActivated = true;
  FireWeapon(*grabTarget, PulseSwitch::Included);
}

void CameraMovementForPhone::DeactivateWeapon() {
  if (grabTarget && wasActivated) HoldWeaponOff(*grabTarget, PulseSwitch::Included);
}

void CameraMovementForPhone::SwitchWeaponOff() {
  if (grabTarget) HoldWeaponOff(*grabTarget, PulseSwitch::Included);
}

void CameraMovementForPhone::AimWeapon(TargetJoint& joint) {
  Vec2 fromSecondFinger = Vec2(grabTarget->Position() - TouchWorld(1));
  float aim = glm::degrees(std::atan2(fromSecondFinger.y, fromSecondFinger.x)) + 180;
  if (grabTarget->WorldScale().x < 0) aim += 180;  // a mirrored barrel points along local -x
  if (!isRotating) angleDifference = aim;
  isRotating = true;
  joint.target = Vec2(TouchWorld(0));
  trgAngle = aim;
  HoldAngle(Snapped(aim, rotationSnapScale));
}

void CameraMovementForPhone::WeaponTrigger() {
  MoveObject();
  OpenWhenStill(Panel(shootingSlider));
  const Input& input = Input::Get();
  Camera* camera = Cam();
  if (!camera) return;
  float spread = glm::distance(camera->ScreenToViewport(input.GetTouch(0).position),
                               camera->ScreenToViewport(input.GetTouch(1).position));
  // The threshold reads the gauge back: a gauge that cannot reach it never fires.
  if (Slider* gauge = shootingSlider.Get()) {
    gauge->SetValue(spread);
    spread = gauge->Value();
  }
  if (spread >= kFireSpread)
    ActivateWeapon();
  else if (wasActivated)
    DeactivateWeapon();
}

void CameraMovementForPhone::WeaponOneFinger() {
  if (!HoldsWeapon()) return;
  if (const Body* body = targetBody.Get(); body && body->Type() == BodyType::Static) return;
  if (wasActivated) SwitchWeaponOff();
  CloseWhenStill(Panel(shootingSlider));
}

void CameraMovementForPhone::WeaponRelease() {
  if (!HoldsWeapon() || !wasActivated) return;
  SwitchWeaponOff();
  if (UISmoothSlide* panel = Panel(shootingSlider)) panel->Close();
}

void CameraMovementForPhone::CloseGaugeWhenIdle() {
  // A rotation handle on a weapon shows the gauge without a held object.
  if (grabTarget || gaugeHandle) return;
  CloseWhenStill(Panel(shootingSlider));
}

}  // namespace kb
