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
// A long press on empty space opens the selection box; while the world is paused a held object of
// the selection takes the whole selection with it as one group (camera_movement_selection.cpp).
// The loupe, the activation buttons and the unfollow panel are in camera_movement_screen.cpp;
// weapon aiming and the trigger gauge in camera_movement_weapon.cpp. The context menu's actions
// belong to other work; their hooks here are the fields those parts share.
#pragma once

#include <string>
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
class RectTransform;
class RotateObject;
class Slider;
class UISmoothSlide;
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

  static constexpr float kLongPressSeconds = 0.2f;  // real time a still finger opens the box after
  static constexpr float kFollowDrift = 0.01f;      // world units a press may drift while following
  static constexpr float kSelectZoneScale = 3;      // the box's scale on the canvas
  static constexpr float kSelectedAlpha = 0.7f;     // opacity of selected sprites
  static constexpr float kMinSelectableZ = -10;     // objects at or below this z are never selected
  static constexpr float kLoupeAbove = 0.25f;       // loupe offset above the finger, screen heights
  static constexpr float kLoupeBeside = 0.15f;      // near the top: offset right, screen widths

  // ---- set by the scene ----
  Ref<RectTransform> pointPreview;  // the loupe panel on the screen canvas; none: no loupe
  Ref<Camera> pointCamera;          // draws the zoomed view into the loupe panel
  Ref<Toggle> snapToggle;           // snapping switch; none: off
  Ref<Toggle> dragToggle;           // panning switch; none: panning on
  Ref<Toggle> previewToggle;        // loupe switch; none: off
  Template menu;                    // the context menu, with a ContextMenu at its root; none: no menu
  Ref<SceneObject> mainCanvas;      // the screen canvas, parent of context menus and the box
  Template selectZone;              // the selection box, a rectangle for the canvas; none: no box
  Template selectedContainer;       // the selection group, an empty object; none: a plain object
  Ref<SceneObject> UnfollowMenu;    // the unfollow panel, with a UISmoothSlide
  std::vector<Ref<UISmoothSlide>> activationButtons;  // opened while an activatable object is held
  Ref<ConstraintController> constraintController;     // none: GlobalSetting's, else the tool is None
  LayerMask grabMask = kAllLayers;                    // layers the pick circle considers
  // The weapon trigger gauge; its object carries a UISmoothSlide that shows and hides it.
  Ref<Slider> shootingSlider;

  // ---- shared state ----
  Ref<SceneObject> followTarget;
  Ref<SceneObject> capturedSelectZone;  // the open selection box, or none
  Ref<SceneObject> grabTarget;          // the held object, or none
  Vec2 maxPos{0};                       // the camera's upper x and y limits (the map's)
  // The selection: objects with a body that is not kinematic, or with RigidBodyData; they may be
  // child objects (limbs). Destroyed entries are pruned each frame.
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
  Vec2 capturedSelectZonePos{0};  // the screen point where the selection box was opened

  // ---- operations ----
  void ContextMenuOpen(Ref<SceneObject> obj);  // for grabTarget when obj is none
  void StartDragging(Collider& collider);
  void StartDragging(SceneObject& object);
  void MoveObject();
  void Rotate();
  void RotatePaused();
  void ResetValues();  // the release
  bool IsPointerOverUIObject(int touchIndex = 0);
  // Selection (camera_movement_selection.cpp).
  // Waits `delay` seconds of real time and sends `func` to this object if the pointer has not
  // moved from the world point `pos` (by under kFollowDrift while following).
  Routine DelayRoutine(std::string func, float delay, Vec3 pos);
  void SelectZoneOpen();
  void GetObjectsInSelectZone();
  void CleanSelected();  // selected sprites back to full opacity
  void PaintSelected();  // each selected object's own sprite white at kSelectedAlpha
  // p lies in the rectangle spanned by a and b, bounds included.
  static bool IsInRange(Vec2 a, Vec2 b, Vec2 p);
  bool IsSelected(const SceneObject* object) const;
  // Screen parts (camera_movement_screen.cpp).
  void PointPreview();
  void ActivateTarget();  // "Active" to the held object, then to the tapped static one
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

  static void DeclareMessages(Messages<CameraMovementForPhone>& m);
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
  void Grab(Collider& picked);
  SceneObject* StaticTapObject(Collider& picked) const;
  void TakeGrabOffset();
  void Pan();
  void ClampToLimits();
  void DestroyTargetJoints(SceneObject* object);
  // Selection group and upkeep.
  void SelectionUpkeep();
  void StretchSelectZone();
  // Creates the group at `at` (z 0) and gathers the selected objects' roots into it, keeping their
  // world placement; grabTarget becomes the group.
  void FormGroup(Vec3 at);
  void FormGroupIfHeldIsSelected(Vec3 at);
  void ReformGroup(Vec3 at);
  void DissolveGroup();  // members to the top level where they are; the group goes
  void TintSelection(float alpha);
  Vec2 ScreenToCanvas(Vec2 screen) const;  // a canvas child's anchored position at its centre anchor
  // Screen parts.
  void UnfollowPanel();
  void HideLoupe();
  void OpenActivationButtons();
  void CloseActivationButtons();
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
