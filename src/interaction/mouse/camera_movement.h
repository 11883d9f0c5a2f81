// CameraMovement: a camera controller for a mouse, for scenes that want plain mouse play. The
// wheel zooms, the primary button grabs and drags any body under the pointer through a target
// joint, and dragging on empty space pans. It has none of the touch controller's taps, menus,
// turning, snapping, limits or shake. The primary button is finger 0, as the input gives it.
#pragma once

#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Camera;
class TargetJoint;

class CameraMovement : public Component {
 public:
  static constexpr float kMinSize = 0.5f, kMaxSize = 10;  // orthographic size limits, world units
  static constexpr float kGrabFrequency = 20;             // Hz

  float scrollSensitivity = 0.5f;  // orthographic size per wheel notch
  bool canDrag = false;            // the press began outside UI: it may pan
  Vec3 mousePos{0};                // the pointer's world point at the end of the last frame
  RayHit hit;                      // under the pointer at the last press
  Ref<SceneObject> grabTarget;
  Ref<TargetJoint> trgJoint;
  Ref<Camera> mainCamera;

  void OnStart() override;
  void OnFrame() override;

 private:
  Vec3 PointerWorld() const;
  void WheelZoom();
  void Press();
  void Hold();
  void Release();
  Vec2 pointer_{0};  // the last screen point of finger 0
};

}  // namespace kb
