// ConstraintController: the scene's joint tool, which turns a one-finger gesture into a joint, an
// erase, a tap activation, the rotation handle or an activation wire. The scene holds one, reached
// as GlobalSetting::defaultConstraintController.
//
// Only the state other components read is here so far; the tools and the gesture come with the
// joint tools' own work.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class ConstraintController : public Component {
 public:
  // The live rotation handle (it carries a RotateObject), or empty. Properties reads it to end
  // levitation once the handle is gone or turns another object.
  Ref<SceneObject> thisBall;
};

}  // namespace kb
