// ConstraintController: the scene's joint tool, which turns a one-finger gesture into a joint, an
// erase, a tap activation, the rotation handle or an activation wire. The scene holds one, reached
// as GlobalSetting::defaultConstraintController.
//
// Only the state other components read is here so far; the tools and the gesture come with the
// joint tools' own work.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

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

class ConstraintController : public Component {
 public:
  // The selected tool. The touch controller grabs and drags only while it is None or RotationBall.
  ConstraintToolId selectedID = ConstraintToolId::None;
  // The live rotation handle (it carries a RotateObject), or empty. Properties reads it to end
  // levitation once the handle is gone or turns another object.
  Ref<SceneObject> thisBall;
  // The rotation handle (a RotateObject on the screen canvas) that the RotationBall tool puts
  // beside the object it taps.
  Template rotationBall;
};

}  // namespace kb
