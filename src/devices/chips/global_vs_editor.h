// GlobalVSEditor: the chip editor panel of the game scene, one per scene. It grows open over the
// screen for the chip that the context menu made current, holds the world still while open, and
// on close stores the network into the chip and removes the visible gates (the twins stay).
//
// The scene sets the `...Public` fields; at creation they are copied into the statics without the
// suffix, through which gates, pins and wires reach the editor. All timing is unscaled, so the
// panel moves while the world is paused.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

class GateDelete;
class MainGate;

class GlobalVSEditor : public Component {
 public:
  static constexpr float kDefaultLerpTime = 0.3f;  // seconds, unscaled
  static constexpr float kEaseExponent = 0.3f;     // fast at first, settling slowly
  static constexpr int kConstantGateIndex = 2;

  static inline std::vector<Sprite> typeSprite;  // pin icons by inputType value
  static inline Sprite defaultSprite;
  static inline Template lineTemplate;          // a wire, with GateLine
  static inline std::vector<Template> gateIDs;  // every gate template: GateSave::index refers here
  static inline Ref<GateDelete> gateDelete;
  static inline Ref<SceneObject> lineContainer;  // parent of the wires
  static inline Ref<SceneObject> chipContainer;  // parent of the visible gates
  static inline Ref<MainGate> mainGate;          // the holder of the chip being edited
  static inline Ref<GlobalVSEditor> globalVSEditor;

  // ---- set by the scene ----
  std::vector<Sprite> typeSpritePublic;
  Sprite defaultSpritePublic;
  Template lineTemplatePublic;
  std::vector<Template> gateIDsPublic;
  Ref<GateDelete> gateDeletePublic;
  Ref<SceneObject> lineContainerPublic;
  Ref<SceneObject> chipContainerPublic;
  Ref<MainGate> mainGatePublic;
  Ref<GlobalVSEditor> globalVSEditorPublic;
  std::vector<Ref<SceneObject>> deactivateList;  // shown only while the editor is open
  Vec3 targetScale{1};                           // the open scale

  // ---- run time ----
  Vec3 target{0}, startScale{0}, start{0};
  float timeStartedLerping = 0;  // unscaled seconds
  float lerpTime = kDefaultLerpTime;

  bool IsOpen() const { return open_; }
  // Pauses the world and grows the panel open.
  void Open();
  // Resumes the world, shrinks the panel, stores the network into the chip and removes the
  // visible gates. Nothing when the editor is not open, so a second close keeps what the first
  // stored.
  void Close();
  void SaveAndClose() { Close(); }

  // start + (end - start) * clamp01(smoothstep(elapsed / lerpTime) ^ 0.3).
  static Vec3 Lerp(Vec3 start, Vec3 end, float timeStartLerping, float lerpTime);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetTimeStopped(bool stopped);
  void StartSlide();
  Routine Slide();
  RoutineId slide_ = 0;
  bool open_ = false;
};

// Removes a gate or wire from its parent now and destroys it at the end of the frame, so that
// child indices (the chip's gate order) are right at once.
void RemoveNow(SceneObject& object);

}  // namespace kb
