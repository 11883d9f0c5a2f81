// ConstraintController: the scene's joint tool, which turns a one-finger gesture into a joint, an
// erase, a tap activation, the rotation handle or an activation wire. The scene holds one, on the
// object named "ConstraintButton", reached as GlobalSetting::defaultConstraintController.
//
// A gesture starts when a finger goes down on a body outside the interface (the body is tinted,
// a preview follows the finger) and ends when that finger lifts: the selected tool then acts
// between the first body and whatever lies under the finger. A cancelled touch or a change of tool
// ends the gesture without acting. Points are snapped, when the snap switch is on, to multiples of
// 1 / snapScale in the touched object's own frame. The joint kinds, their visuals and records are
// in joint_tools.cpp; what keeps a visual and its joint in step is ConstraintRemover.
#pragma once

#include <optional>
#include <vector>

#include "devices/mechanic.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

class Camera;
class Collider;
class Joint;
class RopePreviewRender;
class Toggle;

// The tool ids held in ConstraintController::selectedID. The numbers are stored in joint records
// and save files: append only.
enum class ConstraintToolId {
  None = 0,
  Erase = 1,
  Rope = 2,
  BreakableRope = 3,
  Rod = 4,
  BreakableRod = 5,
  Weld = 6,
  BreakableWeld = 7,
  TapActivate = 8,
  Spring = 9,
  Pin = 10,
  BreakablePin = 11,
  RotationBall = 12,
  ActivationWire = 13,
};
inline constexpr int kConstraintToolCount = 14;

// Indices into ConstraintController::constraints, the joint visual templates.
enum class ConstraintVisual {
  Rope = 0,
  BreakableRope,
  Rod,
  BreakableRod,
  Weld,
  BreakableWeld,
  Spring,
  Pin,
  BreakablePin,
  ActivationWire,
  Count
};

class ConstraintController : public Component {
 public:
  static constexpr float kBreakForce = 5000;      // N: breakable ropes, rods and welds
  static constexpr float kPinBreakForce = 10000;  // N: breakable pins
  static constexpr float kSpringFrequency = 6;    // Hz
  static constexpr float kPinDepth = -3;          // a pin's mark sits in front of the pinned bodies
  static constexpr Vec2 kWeldWorldAnchor{1, 1};   // both anchors of a weld to the world
  static Color EraseTint() { return {1, 0, 0, 1}; }
  static Color ToolTint() { return {0, 1, 1, 1}; }

  // ---- set by the scene ----
  ConstraintToolId selectedID = ConstraintToolId::None;  // the tool; grabbing works at None or RotationBall
  Ref<Toggle> snapToggle;             // the snap switch; none: the touch controller's, else off
  std::vector<Template> constraints;  // the joint visuals, by ConstraintVisual
  Template ropePreview;               // carries a RopePreviewRender
  Template pinPreview;
  Template rotationBall;                // carries a RotateObject; none: the rotation tool makes no handle
  Template DeleteEffect;                // particles of an erase
  Template ActivationSelectMenu;        // the link slot picker (GetInputAndOutputData)
  float snapScale = 0.1f;               // snapped coordinates are multiples of 1 / snapScale
  std::vector<AudioClip> attachSounds;  // takes of a joint taking hold (made by a gesture)
  std::vector<AudioClip> eraseSounds;   // takes of an erase

  // ---- state ----
  Ref<SceneObject> lastHighlighted;  // the object the gesture tinted last
  // The live rotation handle, or empty. Properties reads it to end levitation once the handle is
  // gone or turns another object.
  Ref<SceneObject> thisBall;
  Ref<RopePreviewRender> lastRopePreview;
  Ref<SceneObject> lastPinPreview;
  Ref<SceneObject> trg;  // the first object of the running gesture
  Ref<Camera> mainCamera;
  Vec2 posBegin{0};  // the gesture's start in trg's frame
  RayHit hit;        // the latest point query
  bool snap = false;
  int fingerId = -1;  // the finger the gesture follows; -1 when none
  Vec2 lastTouchPos{0};

  // Makes what tool `constraintId` makes between `first` and `second` (none: the world body or
  // nothing, by tool). `customConstraint` is the save loader's restore mode: the end point (and
  // for some tools the length `dist`) come from the arguments instead of the pointer.
  void AddConstraint(Ref<SceneObject> first, Ref<SceneObject> second, Vec2 firstPosBegin, int constraintId,
                     Vec2 endPos, Vec2 positionAddition, bool customConstraint, float dist,
                     bool addToUndoHistory, std::optional<MechanicConnection> mechanicConnection);
  // Appends a joint record to `target`'s Properties (trg when empty); nothing without Properties.
  // `endJoint` is not used.
  void AddConstraintLink(int id, Vec3 start, Vec3 end, Ref<SceneObject> endObject, Ref<Joint> joint,
                         Ref<SceneObject> target, float dist, Ref<Joint> endJoint,
                         std::optional<MechanicConnection> mechanicConnection);
  // AddConstraint after the next physics step, without undo: the save loader starts one per
  // record, so that loaded objects settle into the physics world before they are joined.
  Routine DelayedAddConstraint(Ref<SceneObject> first, Ref<SceneObject> second, Vec2 firstPosBegin,
                               int constraintId, Vec2 endPos, Vec2 positionAddition, bool customConstraint,
                               float dist, std::optional<MechanicConnection> mechanicConnection);
  // Each coordinate to the nearest multiple of 1 / snapScale, halves to even.
  Vec3 Snap(Vec3 v) const;
  bool IsPointerOverUIObject();

  void OnStart() override;
  void OnFrame() override;

 private:
  // ---- the gesture (constraint_controller.cpp) ----
  int Tool() const { return static_cast<int>(selectedID); }
  Vec3 PointerWorld() const;
  Collider* PointQuery();  // stores the hit
  static SceneObject* BodyOf(const Collider& collider);
  static bool HasBody(const SceneObject& o);
  Vec3 SnappedIn(const SceneObject& frame, Vec3 world) const;  // snapped in frame, back to world
  void RotationHandleTouches();
  void ToolTouches();
  void TouchBegan(int finger);
  void TouchMoved();
  void TouchEnded();
  void EndGesture();  // drops previews, tint and the first object without acting
  void Highlight(SceneObject& o);
  static void Tint(SceneObject* o, Color c);
  static void Untint(SceneObject* o) { Tint(o, Color::White()); }

  // ---- the tools (joint_tools.cpp) ----
  struct Call {
    Ref<SceneObject> first, second;
    Vec2 s{0};  // the start point in first's frame
    Vec2 e{0};  // the end point of the frame
    Vec2 endPos{0};
    bool restore = false;
    float dist = 0;
    int id = 0;
    std::optional<MechanicConnection> link;
  };
  SceneObject* WorldBody() const;
  bool SecondPresent(const Call& c) const;
  Ref<SceneObject> MakeVisual(ConstraintVisual kind, const SceneObject& first) const;
  Ref<SceneObject> LineJoint(const Call& c);
  Ref<SceneObject> Weld(const Call& c);
  Ref<SceneObject> Pin(const Call& c);
  // The first body under `point` other than `first` (and not the camera's or a pick object): what a
  // pin holds to; none: the world body.
  SceneObject* PinTarget(const SceneObject& first, Vec3 point) const;
  void FinishLineJoint(const Call& c, SceneObject& visual, Joint& joint);
  void Erase(SceneObject& first);
  void PlayEraseEffect(SceneObject& first) const;
  void TapActivate();
  void RotationHandle();
  Ref<SceneObject> ActivationWire(const Call& c);
  void OpenSlotPicker(const Call& c, SceneObject& visual, Mechanic& sender, Mechanic& receiver) const;
  void AddToUndo(SceneObject& visual) const;
  static void PlayOneOf(const std::vector<AudioClip>& takes, Vec3 at);

  ConstraintToolId lastTool_ = ConstraintToolId::None;  // to see a change of tool
  Vec2 pointer_{0};                                     // screen point of the touch being handled
};

}  // namespace kb
