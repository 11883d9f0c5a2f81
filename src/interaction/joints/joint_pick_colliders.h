// The pick objects of joint visuals: a small child with its own body and a trigger, tagged
// "Constraint", that the eraser (and, for pins, the selection box) can touch without touching the
// joined bodies. It is on only while a tool needs it. Destroying the pick object (the eraser, undo)
// removes the whole visual in the next frame, and with it the joint and its record.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Camera;
class ConstraintController;
class LineRenderer;

// On visuals drawn as a line: the pick object sits at the line's middle.
class RopeCollider : public Component {
 public:
  Ref<SceneObject> coll;
  Ref<LineRenderer> line;
  Ref<ConstraintController> controller;
  Ref<Camera> mainCamera;

  void OnStart() override;
  void OnFrame() override;

 private:
  void PlaceAtMiddle();
};

// On pin visuals: on while erasing or while a selection box is open.
class PinCollider : public Component {
 public:
  Ref<SceneObject> coll;
  Ref<ConstraintController> controller;
  Ref<Camera> mainCamera;

  void OnStart() override;
  void OnFrame() override;
};

// The scene's joint tool: the controller on "ConstraintButton", else the hub's.
ConstraintController* FindConstraintController();

}  // namespace kb
