// The builder camera's touch handling: one finger pans the content container, two fingers pinch
// the orthographic size (and move the camera in depth with it), and while a living object is being
// built a tap on a limb selects it and glides the body so that the limb comes over the preview.
// A touch that begins on the interface neither pans nor picks; a pinch blocks panning until every
// finger has been lifted.
#pragma once

#include "platform/input/input.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace kb {

class Camera;

class CameraMovementForModMenu : public Component {
 public:
  static constexpr float kPickRadius = 0.2f;      // world units from a limb's centre
  static constexpr float kContainerLimit = 10;    // |x|, |y| of the container
  static constexpr float kCandidateAlpha = 0.6f;  // a limb under a finger
  static constexpr float kFadedAlpha = 0.3f;      // a limb not being edited
  static constexpr float kNearDepth = -10;        // camera z at minZoom
  static constexpr float kDepthRange = 10;        // further back at maxZoom
  static constexpr double kGlideStepSeconds = 0.01;
  static constexpr float kGlideFraction = 0.2f;

  Ref<SceneObject> canvasContainer;
  float minZoom = 0.1f;
  float maxZoom = 5;
  float scrollSensitivity = 0.1f;
  bool canMoveCamera = false;
  Ref<SceneObject> selectedObject;  // the pick candidate
  Ref<SceneObject> selectedObjectRoot;
  Vec3 targetPos{0};
  Ref<Camera> mainCamera;
  Vec3 startMousePos{0};
  Vec3 startCanvasPos{0};
  bool wasZoommed = false;
  Vec2 lastTouchPos{0};

  void OnStart() override;
  void OnFrame() override;
  void Zoom();
  bool IsPointerOverUIObject();
  Routine SlowUpdate();
  // The glide goal that puts `limb` over the preview holder.
  void TargetLimb(const SceneObject& limb);

 private:
  Vec3 FingerWorld(Vec2 screen) const;
  Vec3 ViewOffset() const;
  void Pick(TouchPhase phase, Vec2 screen);
};

}  // namespace kb
