// The touch controller of the game's scenes, set up on the main camera's object.
#pragma once

#include "platform/math/vec.h"

namespace kb {

class CameraMovementForPhone;
class SceneObject;

// Adds the touch controller to the camera's object; `maxPos` is the map's upper camera limits.
CameraMovementForPhone& AddTouchController(SceneObject& camera, Vec2 maxPos);

}  // namespace kb
