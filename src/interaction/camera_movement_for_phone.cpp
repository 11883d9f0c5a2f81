// The touch side of the controller: the per-frame order, picking, grabbing and dragging through a
// target joint, taps and double taps, two-finger turns and the release.
#include "interaction/camera_movement_for_phone.h"

#include <cmath>

#include "core/global_setting.h"
#include "core/properties.h"
#include "core/rigid_body_data.h"
#include "interaction/constraint_controller.h"
#include "interaction/context_menu.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/tag.h"
#include "platform/ui/event_system.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

float TimeScale() {
  return World::Get().time.timeScale;
}
bool Paused() {
  return TimeScale() == 0;
}

Body* OwnBody(const SceneObject* object) {
  return object ? object->Get<Body>() : nullptr;
}
bool IsStatic(const Body* body) {
  return body && body->Type() == BodyType::Static;
}

}  // namespace

// ---- small helpers ----

ConstraintToolId CameraMovementForPhone::Tool() const {
  const ConstraintController* tool =
      constraintController ? constraintController.Get() : GlobalSetting::defaultConstraintController.Get();
  return tool ? tool->selectedID : ConstraintToolId::None;
}

bool CameraMovementForPhone::ToolLetsGrab() const {
  ConstraintToolId tool = Tool();
  return tool == ConstraintToolId::None || tool == ConstraintToolId::RotationBall;
}

Camera* CameraMovementForPhone::Cam() const {
  if (Camera* camera = mainCamera.Get()) return camera;
  return Get<Camera>();
}

Vec3 CameraMovementForPhone::WorldPoint(Vec2 screen) const {
  Camera* camera = Cam();
  return camera ? camera->ScreenToWorld(screen) : Vec3(screen, 0);
}

Vec3 CameraMovementForPhone::TouchWorld(int index) const {
  return WorldPoint(Input::Get().GetTouch(index).position);
}

Vec3 CameraMovementForPhone::PointerWorld() const {
  const Input& input = Input::Get();
  if (input.TouchCount() == 0) return WorldPoint(lastTouchPos);
  // With two fingers the pointer is taken as their middle: the wheel's pinch is centred on the
  // mouse pointer, so that point stays under it while zooming.
  if (input.TouchCount() == 2)
    return WorldPoint((input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f);
  return WorldPoint(input.GetTouch(0).position);
}

float CameraMovementForPhone::FingerAngle() const {
  Vec2 d = Input::Get().GetTouch(0).position - Input::Get().GetTouch(1).position;
  return glm::degrees(std::atan2(d.y, d.x));
}

float CameraMovementForPhone::Snapped(float value, float scale) const {
  if (!snap || !(scale > 0) || !std::isfinite(scale)) return value;
  return std::nearbyint(value * scale) / scale;  // the default rounding mode sends halves to even
}

bool CameraMovementForPhone::IsPointerOverUIObject(int touchIndex) {
  const Input& input = Input::Get();
  if (input.TouchCount() > 0 && touchIndex < input.TouchCount())
    lastTouchPos = input.GetTouch(touchIndex).position;
  return EventSystem::Get().IsPointerOverUI(lastTouchPos);
}

void CameraMovementForPhone::DestroyTargetJoints(SceneObject* object) {
  if (!object) return;
  for (TargetJoint* joint : object->GetAll<TargetJoint>()) World::Get().Destroy(Ref<Component>(*joint));
}

// ---- the frame ----

void CameraMovementForPhone::OnStart() {
  if (!mainCamera)
    mainCamera = GlobalSetting::mainCamera ? GlobalSetting::mainCamera : Ref<Camera>(Get<Camera>());
  mousePos = PointerWorld();
  Physics::Get().SetGravity(Vec2(0, kGravity));
  SetScrollSensitivity();
}

void CameraMovementForPhone::OnFrame() {
  const Input& input = Input::Get();
  // 1. The tap meter: a grab that pushed it over the level opens the menu one frame later, unless
  // the finger has moved by then.
  if (tapRate > kDoubleTapLevel && grabTarget) {
    ContextMenuOpen({});
    tapRate = 0;
  } else if (tapRate > 0) {
    tapRate -= kTapDecayPerSecond * World::Get().time.unscaledDeltaTime;
  } else {
    tapRate = 0;
  }
  // 2. Snapping follows its switch.
  snap = snapToggle && snapToggle->IsOn();
  // 3. A turned body stays at its angle while the fingers stay down.
  if (grabTarget && startRotating) HoldAngle(trgAngle);
  // 4. The unfollow panel shows while following.
  UnfollowPanel();
  // 5. The loupe shows only in frames that hold an object (the one-finger step shows it again).
  HideLoupe();
  // 6. By the number of touches; three or more do nothing.
  switch (input.TouchCount()) {
    case 0:
      NoTouch();
      break;
    case 1:
      OneTouch();
      break;
    case 2:
      TwoTouches();
      break;
    default:
      break;
  }
  // 7. Selection upkeep: destroyed entries leave the selection.
  SelectionUpkeep();
  // 8. With nothing held the trigger gauge goes away.
  CloseGaugeWhenIdle();
  lastTouchCount = input.TouchCount();
}

void CameraMovementForPhone::NoTouch() {
  if (isDraging && grabTarget) {
    startRotating = isRotating = false;
    DestroyTargetJoints(grabTarget.Get());
  }
  if (justStopped) {
    ResetValues();
    justStopped = false;
  }
}

void CameraMovementForPhone::TwoTouches() {
  if (lastTouchCount != 2) mousePos = PointerWorld();
  justStopped = true;
  if (!isDraging || !ToolLetsGrab()) {
    Zoom();
    return;
  }
  bool secondOverUi = IsPointerOverUIObject(1);
  if (!secondOverUi && !isRotating) canRotate = wasRotated = true;
  // The first finger keeps dragging while the second presses a button.
  if (secondOverUi) MoveObject();
  if (!canRotate) return;
  if (!Paused()) {
    Rotate();
    return;
  }
  bool hadGroup = static_cast<bool>(thisSelectContainer);
  FormGroupIfHeldIsSelected(PointerWorld());
  if (thisSelectContainer) {
    grabTarget = thisSelectContainer;
    // The group turns about the fingers' middle; a later one-finger drag keeps it under finger 0.
    if (!hadGroup) mouseDifference = TouchWorld(0) - thisSelectContainer->Position();
  }
  RotatePaused();
}

void CameraMovementForPhone::OneTouch() {
  const Input& input = Input::Get();
  Touch touch = input.GetTouch(0);
  if (lastTouchCount == 0) lastTouchId = touch.fingerId;
  if (lastTouchCount == 2) {
    // One of two fingers lifted: the holding one releases the object.
    if (grabTarget && touch.fingerId != lastTouchId)
      ResetValues();
    else
      mousePos = TouchWorld(0);
  }
  lastTouchId = touch.fingerId;
  justStopped = true;
  if (wasRotated) canRotate = wasRotated = false;
  WeaponOneFinger();
  isRotating = false;
  if (touch.phase == TouchPhase::Began) TouchBegin();
  // A finger held still may be a long press: a new routine each such frame, the first to see the
  // full delay opens the box.
  if (touch.phase == TouchPhase::Stationary && canDrag && !wasDragged)
    StartRoutine(DelayRoutine("SelectZoneOpen", kLongPressSeconds, PointerWorld()));
  if (touch.phase == TouchPhase::Moved) TouchMove();
  if (grabTarget) PointPreview();
  // A cancelled touch gets no release here: the first frame with no finger releases it.
  if (touch.phase == TouchPhase::Ended) ResetValues();
  mousePos = TouchWorld(0);
}

// ---- picking and grabbing ----

Collider* CameraMovementForPhone::Pick() {
  Vec2 point(PointerWorld());
  std::vector<RayHit> hits = Physics::Get().Raycast(point, Vec2(1, 0), 0);
  Collider* last = hits.empty() ? nullptr : hits.back().collider.Get();
  bool seeThrough = !last || last->Object().tag == Tag("Water") || last->Object().tag == Tag("Bound");
  if (!seeThrough) return last;
  Camera* camera = Cam();
  float radius = kPickRadiusPerSize * (camera ? camera->orthographicSize : 1);
  std::vector<Ref<Collider>> near = Physics::Get().OverlapCircle(point, radius, grabMask);
  return near.empty() ? nullptr : near.front().Get();
}

SceneObject* CameraMovementForPhone::StaticTapObject(Collider& picked) const {
  SceneObject& object = picked.Object();
  if (IsStatic(OwnBody(&object))) return &object;
  if (object.Get<RigidBodyData>()) {
    SceneObject& root = object.Root();
    if (IsStatic(OwnBody(&root))) return &root;
    SceneObject* first = root.ChildCount() > 0 ? &root.Child(0) : nullptr;
    return IsStatic(OwnBody(first)) ? first : nullptr;
  }
  SceneObject* parent = object.ParentPtr();
  return IsStatic(OwnBody(parent)) ? parent : nullptr;
}

void CameraMovementForPhone::TouchBegin() {
  Collider* picked = Pick();
  // Touching a member of a live group gathers the selection around the finger again.
  if (picked && thisSelectContainer && OwnBody(&picked->Object()) && IsSelected(&picked->Object()))
    ReformGroup(PointerWorld());
  mousePos = TouchWorld(0);
  if (IsPointerOverUIObject(0)) {
    canDrag = false;
    return;
  }
  freezedObject = {};
  // A static tap holds nothing: it marks the object for activation and counts towards a double
  // tap, which opens the menu at once.
  if (picked && Tool() == ConstraintToolId::None && !Paused())
    if (SceneObject* tapped = StaticTapObject(*picked)) {
      freezedObject = tapped->Self();
      CountTap(*tapped);
      lastTarget = freezedObject;
      if (tapRate > kDoubleTapLevel) {
        ContextMenuOpen(freezedObject);
        tapRate = 0;
      }
      picked = nullptr;
    }
  canDrag = true;
  if (picked) Grab(*picked);
  OpenActivationButtons();
}

void CameraMovementForPhone::Grab(Collider& picked) {
  SceneObject& object = picked.Object();
  Body* body = OwnBody(&object);
  if (body && body->Type() != BodyType::Kinematic) {
    StartDragging(picked);
  } else if (object.Get<RigidBodyData>()) {
    // A welded part: its body went into the root (or the root's first child) it is glued to. The
    // offset is taken as for any grab, so a paused drag does not jump by an older grab's offset.
    SceneObject& root = object.Root();
    SceneObject* holder = OwnBody(&root) ? &root : (root.ChildCount() > 0 ? &root.Child(0) : nullptr);
    if (!OwnBody(holder)) return;
    StartDragging(*holder);
  } else if (OwnBody(object.ParentPtr())) {
    StartDragging(*object.ParentPtr());
  } else {
    return;
  }
  TakeGrabOffset();
}

void CameraMovementForPhone::TakeGrabOffset() {
  bool inSelection =
      std::find(selectedObjects.begin(), selectedObjects.end(), grabTarget) != selectedObjects.end();
  if (grabTarget && !inSelection) mouseDifference = PointerWorld() - grabTarget->Position();
}

void CameraMovementForPhone::CountTap(const SceneObject& touched) {
  // With no previous target the touch starts the meter as a new object would, so the first double
  // tap of a scene takes two taps, not three.
  if (lastTarget && lastTarget.Get() == &touched)
    tapRate += kDoubleTapLevel;
  else
    tapRate = kDoubleTapLevel;
}

void CameraMovementForPhone::StartDragging(Collider& collider) {
  StartDragging(collider.Object());
}

void CameraMovementForPhone::StartDragging(SceneObject& object) {
  grabTarget = object.Self();
  CountTap(object);
  targetBody = Ref<Body>(OwnBody(&object));
  if (!Paused() && ToolLetsGrab() && targetBody) {
    Vec3 finger = TouchWorld(0);
    TargetJoint& joint = object.Add<TargetJoint>();
    joint.anchor = Vec2(object.InverseTransformPoint(finger));
    joint.target = Vec2(finger);
    joint.frequency = kGrabFrequency;
    trgJoint = Ref<TargetJoint>(joint);
  }
  isDraging = true;
}

// ---- dragging, turning, release ----

void CameraMovementForPhone::HoldAngle(float degrees) {
  heldAngle_ = degrees;
  if (Body* body = targetBody.Get()) body->MoveRotation(degrees);
}

void CameraMovementForPhone::KeepHeldAngle() {
  // A move-rotation sets the speed that reaches the angle in one physics step; a frame holds
  // several steps, so it is renewed in each one or the body would overshoot and spin.
  if (!grabTarget || !startRotating) return;
  if (Body* body = targetBody.Get(); body && !IsStatic(body)) body->MoveRotation(heldAngle_);
}

void CameraMovementForPhone::TouchMove() {
  if (grabTarget && ToolLetsGrab())
    MoveObject();
  else if (canDrag && !grabTarget)
    Pan();
  else if (capturedSelectZone)
    StretchSelectZone();
}

void CameraMovementForPhone::MoveObject() {
  wasDragged = true;
  Vec3 finger = TouchWorld(0);
  if (!Paused()) {
    if (TargetJoint* joint = trgJoint.Get())
      joint->target = Vec2(Snapped(finger.x, snapScale), Snapped(finger.y, snapScale));
    else
      ResetValues();  // a grab made while paused has no joint: time resumed, so let go
    return;
  }
  if (!grabTarget) return;
  auto dragPosition = [&](Vec3 point) {
    return Vec3(Snapped(point.x - mouseDifference.x, snapScale),
                Snapped(point.y - mouseDifference.y, snapScale), 0);
  };
  // A held member of the selection takes the whole selection: the group forms where the finger
  // was at the end of the last frame, so the members do not jump and this frame's move counts.
  // Its origin rides under the finger (no offset), so a second finger turns it about the first
  // rather than about a point an older grab's offset left somewhere else.
  if (!thisSelectContainer && IsSelected(grabTarget.Get())) mouseDifference = Vec3(0);
  FormGroupIfHeldIsSelected(dragPosition(mousePos));
  grabTarget->SetPosition(dragPosition(finger));
  if (Body* body = targetBody.Get(); body && !IsStatic(body)) body->SetVelocity(Vec2(0));
}

void CameraMovementForPhone::Rotate() {
  Body* body = targetBody.Get();
  TargetJoint* joint = trgJoint.Get();
  if (!grabTarget || !joint || !body || IsStatic(body)) return;
  const Properties* properties = grabTarget->Get<Properties>();
  // A hand that holds it decides its angle; the gauge still fires a weapon it holds.
  if (!properties || !properties->takenBy) TurnHeld(*body, *joint);
  if (HoldsWeapon()) WeaponTrigger();
}

void CameraMovementForPhone::TurnHeld(Body& body, TargetJoint& joint) {
  float fingerAngle = FingerAngle();
  if (!startRotating) {
    startRotating = isRotating = true;
    angleDifference = body.Pose().angle - fingerAngle;
    trgAngle = body.Pose().angle;  // held where it is until the fingers turn
    return;
  }
  if (HoldsWeapon()) {
    AimWeapon(joint);
    return;
  }
  if (!isRotating) angleDifference = body.Pose().angle - fingerAngle;
  isRotating = true;
  joint.target = Vec2(TouchWorld(0));
  trgAngle = fingerAngle + angleDifference;
  HoldAngle(Snapped(trgAngle, rotationSnapScale));
}

void CameraMovementForPhone::RotatePaused() {
  SceneObject* held = grabTarget.Get();
  if (!held) return;
  float fingerAngle = FingerAngle();
  if (!isRotating) {
    const Body* body = targetBody.Get();
    angleDifference = (body ? body->Pose().angle : held->Angle()) - fingerAngle;
  }
  isRotating = true;
  trgAngle = fingerAngle + angleDifference;
  held->SetRotation(RotationZ(Snapped(trgAngle, rotationSnapScale)));
}

void CameraMovementForPhone::ResetValues() {
  freezedObject = {};
  for (SceneObject* ghost : World::Get().FindAllWithTag(Tag("Ghost"))) World::Get().Destroy(ghost->Self());
  DissolveGroup();  // grabTarget is the held object again
  if (grabTarget && targetBody) {
    lastTarget = grabTarget;
    if (!IsStatic(targetBody.Get())) targetBody->SetFixedRotation(false);
    WeaponRelease();
    DestroyTargetJoints(grabTarget.Get());
  }
  // The grab's own joint goes in every case: grabTarget may have become another object (the
  // selection group) or gone, and a joint left behind would pull the body for ever.
  if (trgJoint) World::Get().Destroy(Ref<Component>(trgJoint));
  if (capturedSelectZone) World::Get().Destroy(capturedSelectZone);
  capturedSelectZone = {};
  CloseActivationButtons();
  wasActivated = canDrag = canRotate = wasRotated = startRotating = isRotating = isDraging = wasDragged =
      false;
  grabTarget = {};
}

void CameraMovementForPhone::ContextMenuOpen(Ref<SceneObject> obj) {
  if (wasDragged || (!obj && !grabTarget)) return;
  std::optional<RayHit> under = Physics::Get().RaycastFirst(Vec2(PointerWorld()), Vec2(1, 0), 0);
  hit = under.value_or(RayHit{});
  wasDragged = true;  // one touch opens at most one menu
  if (!menu) return;
  Ref<SceneObject> opened = World::Get().Instantiate(menu.Root(), mainCanvas);
  opened->SetLocalScale(Vec3(1));
  opened->SetPosition(Vec3(Input::Get().GetTouch(0).position, 0));
  if (ContextMenu* contextMenu = opened->Get<ContextMenu>()) {
    contextMenu->trg = obj ? obj : grabTarget;
    if (Collider* collider = hit.collider.Get()) contextMenu->origin = collider->ObjectRef();
  }
}

}  // namespace kb
