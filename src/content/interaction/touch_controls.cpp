#include "content/interaction/touch_controls.h"

#include "interaction/camera_movement_for_phone.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// Layers a finger picks through the pick circle: everything but map bounds (7) and water (9), so a
// touch beside a prop on the ground still finds the prop.
constexpr LayerMask kGrabMask = kAllLayers & ~LayerBit(7) & ~LayerBit(9);

}  // namespace

CameraMovementForPhone& AddTouchController(SceneObject& camera, Vec2 maxPos) {
  auto& controller = camera.Add<CameraMovementForPhone>();
  controller.maxPos = maxPos;
  controller.grabMask = kGrabMask;
  return controller;
}

}  // namespace kb
