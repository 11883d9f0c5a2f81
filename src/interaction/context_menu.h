// ContextMenu: the small window of actions on an object, opened by a double tap. The touch
// controller creates it from its `menu` template under the screen canvas, at the finger, and tells
// it its target `trg` and the object under the finger `origin`.
//
// The menu grows open from a point over `lerpTime` seconds of unscaled time, builds one button per
// action that fits the target (group by group, see AddGroups), runs the chosen action and shrinks
// away again. Only one menu is open at a time: a new one closes the others through the canvas's
// MenusCloser. Sizes are canvas units.
//
// Every action follows one pattern: nothing while the menu still animates (`isMoving`; a few
// actions act at once), the whole selection when the target belongs to it, else the target alone;
// then the analytics event "ContextMenu" with the action's name and the target's name; then Close.
#pragma once

#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

class Camera;
class CameraMovementForPhone;
class ContextMenu;
class RectTransform;
class ToggleText;
class Wear;

// One button of the menu, as the scene lists it.
struct MenuButton {
  using Action = void (ContextMenu::*)();
  std::string name;            // the built button's object name; checks find their button by it
  std::string textOn;          // label while the button's state is on
  std::string textOff;         // label while it is off
  Sprite icon;                 // drawn above the label
  Action func = nullptr;       // run on a click
  Action checkFunc = nullptr;  // may be empty: run once right after the button is built, sets its state
};

class ContextMenu : public Component {
 public:
  static constexpr float kRowHeight = 145;  // one row of buttons
  static constexpr int kMaxRows = 4;        // the menu is never taller than this many rows
  static constexpr float kStartSize = 0.01f;
  static constexpr float kSnapDistance = 0.001f;  // the size snaps to its target when this close
  static constexpr float kFollowDrift = 1;        // camera travel per frame that a follow may make
  static constexpr int kAboveMenu = 4;            // the canvas's last three children stay above it
  static constexpr int kNoCollisionLayer = 31;
  static constexpr const char* kTag = "ContextMenu";
  static constexpr const char* kEvent = "ContextMenu";

  // ---- set by the scene ----
  std::vector<MenuButton> buttons;  // the general group, always shown
  MenuButton IgniteButton;          // for things that can burn
  std::vector<MenuButton> BreakableButton;
  std::vector<MenuButton> buttonsForWheels;  // when a motor wheel is under the target's root
  std::vector<MenuButton> buttonsForLiving;  // for a limb of a human
  std::vector<MenuButton> buttonsForMechanic;
  std::vector<MenuButton> buttonsForVP;  // added for a logic chip: its editor
  Template defaultButton;                // a clickable button whose child 0 carries a ToggleText
  Template layersEditor, transformEditor;
  Template mechanicEditor;  // the device parameter window (a MechanicDataMenu)
  Template resizeCross;     // the resize tool's overlay
  Template saveWindow;      // the save-name window: carries a SaveFileNameApply
  Template FreezeEffect, UnfreezeEffect, GravityOn, GravityOff, DeleteEffect;
  float lerpTime = 0.3f;  // seconds of unscaled time, each way

  // ---- set at run time ----
  Ref<SceneObject> trg;     // the object the actions apply to
  Ref<SceneObject> origin;  // the object whose collider lay under the finger, or empty
  Ref<Camera> mainCamera;
  Ref<CameraMovementForPhone> cameraMovementForPhone;
  Ref<SceneObject> container;  // where the buttons go: child 0 of child 0
  Vec2 startScale{0}, targetScale{0};
  float timeStartedLerping = 0;  // unscaled seconds
  bool isMoving = true;          // animating; most actions do nothing while set
  bool isClosing = false;
  Vec3 lastCamPos{0};
  float lastShakeInt = 0;

  // Starts the close animation; the menu destroys itself once it has shrunk to nothing.
  void Close();
  // startPos + (endPos - startPos) * smoothstep of the clamped time fraction.
  static Vec3 Lerp(Vec3 startPos, Vec3 endPos, float timeStartLerping, float lerpTime);
  void AddButtons(const std::vector<MenuButton>& group);

  // ---- actions on bodies ----
  void Parent();  // weld the selection into the target, or unweld the target
  void Remove();
  void Mirror();
  void Freeze();
  void Gravity();
  void NoCollide();
  void Ignite();
  void Breakable();
  void Resize();  // opens the resize tool on the target or the selection, or closes it
  void Follow();
  // ---- editors ----
  void OpenLayerEditor();
  void SetTransform();
  // ---- devices ----
  void Active();
  void ActivationToggle();    // switches a continuous device on or off
  void OpenMechanicEditor();  // the parameter window of the target's device
  // Makes the target's chip the edited one, opens the chip editor and rebuilds the chip's gates.
  void OpenVPEditor();
  void EngageBreaks();   // engages or frees the brake of motor wheels
  void ReverseEngine();  // turns motor wheels the other way
  // ---- humans: the selection when it is not empty, else the target ----
  void Kill();  // acts even while the menu still opens
  void Sit();
  void Walk();
  void StopAnimations();
  void TakeOff();  // the clothing set the target wears, or the one under the finger
  // ---- saves ----
  void Copy();         // the selection, or the target alone, into the copy buffer
  void SaveContext();  // opens the save-name window, which saves by itself; the menu stays
  void Save();         // saves under GlobalSetting::saveName

  // ---- checks: each sets the state of its button, found by name ----
  void ParentCheck();
  void FollowCheck();
  void FreezeCheck();
  void GravityCheck();
  void NoCollideCheck();
  void IgniteCheck();
  void BreakableCheck();
  void ResizeCheck();
  void ActivationToggleCheck();  // removes its button from a target without such a device
  void EngageBreaksCheck();
  void TakeOffCheck();  // removes its button from a human who wears nothing

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  // ---- helpers shared by the actions ----
  // The selection when the target is in it, else the target alone (when it exists).
  std::vector<Ref<SceneObject>> Targets() const;
  bool TargetInSelection() const;
  std::vector<Ref<SceneObject>>& Selection() const;
  // Sends "ContextMenu" with {action: the target's name or "null"}, then closes.
  void Finish(const char* action);
  void SendEvent(const char* action) const;
  void SendEvent(const char* action, const std::string& value) const;
  // Destroys every joint component on `object` itself, not on its children.
  static void RemoveConstrains(SceneObject& object);
  // The clothing piece that TakeOff takes off the target: its own, one worn on it, the one under
  // the finger, else any the human wears; or nullptr.
  Wear* TargetWear() const;
  // A particle effect shaped like the target, played on unscaled time.
  void playEffect(const Template& effect);

 private:
  RectTransform& Rect() const;
  void AddGroups();
  void ClampInside(Vec2 size);
  void FitWidthToButtons();
  void CloseIfCameraMoved();
  ToggleText* ToggleOf(std::string_view buttonName) const;
  void SetToggle(std::string_view buttonName, bool on) const;
  void RemoveButton(std::string_view buttonName);  // out of the grid at once, then destroyed
  void Unweld();
  // Replaces input slot `slot` of the first motor wheel under each root of the targets by a bare
  // record: `fromOne` when the slot holds exactly 1, else 1.
  void ToggleWheelSlot(int slot, float fromOne);
  void Weld();
  Ref<SceneObject> MakeResizer();
  // Opens `window` under the canvas, clamped as the menu is, and returns it.
  Ref<SceneObject> OpenWindow(const Template& window);
};

}  // namespace kb
