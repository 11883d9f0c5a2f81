// CameraMovementForPhone: the touch controller on the main camera. Each frame it turns the fingers
// into a tap, a double tap, a grab and drag of a body through a target joint, a two-finger turn of
// the held body, a pinch zoom or a pan, and after the frame it follows an object and keeps the
// camera inside the map's limits; each physics step it shakes the camera.
//
// The scene holds exactly one, on the object of GlobalSetting::mainCamera; other code finds it
// there and reads and writes the fields below (the held object, the selection, following, shake,
// the map limits). Screen points are pixels from the bottom-left corner; world points of screen
// points are at depth 0 with the camera's own z. Angles are degrees.
//
// The selection box and group, the context menu's actions, the loupe and the activation buttons
// belong to other work; their hooks here are the fields those parts share. Weapon aiming and the
// trigger gauge are in camera_movement_weapon.cpp.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

class Body;
class Camera;
class Collider;
class ConstraintController;
class RotateObject;
class Slider;
class TargetJoint;
class Toggle;
struct Touch;
enum class ConstraintToolId;

class CameraMovementForPhone : public Component {
 public:
  static constexpr float kPickRadiusPerSize = 0.08f;         // pick circle radius / orthographic size
  static constexpr float kGrabFrequency = 20;                // Hz, the target joint's stiffness
  static constexpr float kDoubleTapLevel = 10;               // the tap meter above this opens the menu
  static constexpr float kTapDecayPerSecond = 20;            // so two taps count within 0.5 s
  static constexpr float kNearZoomZ = -10, kFarZoomZ = -20;  // camera z at minZoom and maxZoom
  static constexpr float kMaxShake = 3;                      // bound of shakeIntensity
  static constexpr float kMaxShakeOffset = 0.3f;             // world units per step
  static constexpr float kShakeDecayPerStep = 0.01f;
  static constexpr float kGravity = -9.8f;  // m/s^2, until the map sets its own

  // ---- set by the scene ----
  Ref<Toggle> snapToggle;       // snapping switch; none: off
  Ref<Toggle> dragToggle;       // panning switch; none: panning on
  Template menu;                // the context menu, with a ContextMenu at its root; none: no menu
  Ref<SceneObject> mainCanvas;  // the screen canvas, parent of context menus
  Ref<ConstraintController> constraintController;  // none: GlobalSetting's, else the tool is None
  LayerMask grabMask = kAllLayers;                 // layers the pick circle considers
  // The weapon trigger gauge; its object carries a UISmoothSlide that shows and hides it.
  Ref<Slider> shootingSlider;

  // ---- shared state ----
  Ref<SceneObject> followTarget;
  Ref<SceneObject> capturedSelectZone;  // the open selection box, or none
  Ref<SceneObject> grabTarget;          // the held object, or none
  Vec2 maxPos{0};                       // the camera's upper x and y limits (the map's)
  std::vector<Ref<SceneObject>> selectedObjects;

  float minZoom = 0.5f, maxZoom = 10;  // limits of the orthographic size
  float scrollSensitivity = 0.1f;      // pinch sensitivity; the settings replace it
  float snapScale = 4, rotationSnapScale = 4;
  float shakeIntensity = 0;  // 0..kMaxShake; a shake lasts about intensity / 0.01 steps
  bool follow = false;
  bool snap = false;
  bool canZoom = true;
  bool canDrag = false;  // the current touch began outside UI: it may pan

  // ---- gesture state (other parts read some of it) ----
  Ref<Camera> mainCamera;
  Ref<SceneObject> thisSelectContainer;  // the live selection group, or none
  Ref<SceneObject> freezedObject;        // the static object tapped at the last touch begin
  Ref<SceneObject> lastTarget;           // the object of the previous grab or static tap
  Ref<TargetJoint> trgJoint;             // the joint of the current grab
  Ref<Body> targetBody;                  // grabTarget's body
  Vec3 mousePos{0};                      // the finger's world point at the end of the last touch frame
  Vec3 mouseDifference{0};  // the grab offset: finger world point minus the held object's position
  Vec3 shakePos{0};         // the shake offset currently added to the camera
  RayHit hit;               // under the pointer when the context menu last opened
  int lastTouchCount = 0;
  int lastTouchId = 0;
  float angleDifference = 0;  // body angle minus finger angle at the start of a turn
  float trgAngle = 0;         // the angle the turned body is held at
  float tapRate = 0;          // the double-tap meter
  bool startRotating = false, isRotating = false, isDraging = false, wasDragged = false;
  bool canRotate = false, wasRotated = false, justStopped = false;
  bool wasActivated = false;      // this grab has switched the held weapon on
  Ref<RotateObject> gaugeHandle;  // a rotation handle on a weapon shows the gauge: it stays open
  Vec2 lastTouchPos{0};           // the screen point of the last UI test

  // ---- operations ----
  void ContextMenuOpen(Ref<SceneObject> obj);  // for grabTarget when obj is none
  void StartDragging(Collider& collider);
  void StartDragging(SceneObject& object);
  void MoveObject();
  void Rotate();
  void RotatePaused();
  void ResetValues();  // the release
  bool IsPointerOverUIObject(int touchIndex = 0);
  // Weapon work (camera_movement_weapon.cpp).
  static constexpr float kFireSpread = 0.5f;  // finger distance, in viewport units, that fires
  void ActivateWeapon();
  void DeactivateWeapon();
  // Camera work (camera_movement_camera.cpp).
  void SetScrollSensitivity();
  void Zoom();
  void Follow();
  void Unfollow() { follow = false; }
  // With the snap switch on, rounds to the nearest 1 / scale, halves to even; else unchanged.
  float Snapped(float value, float scale) const;

  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;

 private:
  ConstraintToolId Tool() const;
  bool ToolLetsGrab() const;  // None or RotationBall
  Camera* Cam() const;
  Vec3 WorldPoint(Vec2 screen) const;
  Vec3 PointerWorld() const;  // the pointer: touch 0, or the middle of two fingers
  Vec3 TouchWorld(int index) const;
  float FingerAngle() const;  // of touch 0 minus touch 1, in screen space
  void CountTap(const SceneObject& touched);
  void NoTouch();
  void TwoTouches();
  void OneTouch();
  void TouchBegin();
  void TouchMove();
  Collider* Pick();
  SceneObject* StaticTapObject(Collider& picked) const;
  void TakeGrabOffset();
  void Pan();
  void ClampToLimits();
  void DestroyTargetJoints(SceneObject* object);
  void HoldAngle(float degrees);  // turns the held body to this angle in the next physics steps
  void KeepHeldAngle();           // each physics step while turned
  void TurnHeld(Body& body, TargetJoint& joint);  // the turn of Rotate, without a hand on it
  bool HoldsWeapon() const;
  void AimWeapon(TargetJoint& joint);  // turns the barrel side to the second finger
  void WeaponTrigger();                // the finger spread drives the gauge
  void WeaponOneFinger();              // the second finger lifted: stop firing
  void WeaponRelease();
  void CloseGaugeWhenIdle();
  void SwitchWeaponOff();

  float heldAngle_ = 0;  // degrees, the angle last given to the held body
};

}  // namespace kb
