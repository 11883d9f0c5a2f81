// The touch controller of the game's scenes, set up on the main camera's object, and its screen
// parts: the selection box and group templates, the snap, pan and loupe switches, the loupe, the
// activation buttons and the unfollow panel.
#pragma once

#include "platform/math/vec.h"

namespace kb {

class CameraMovementForPhone;
class SceneObject;
struct GameScreen;

// Adds the touch controller to the camera's object; `maxPos` is the map's upper camera limits.
CameraMovementForPhone& AddTouchController(SceneObject& camera, Vec2 maxPos);

// Builds the controller's screen parts into the game screen and hands them to the controller.
void AddTouchScreenParts(CameraMovementForPhone& controller, const GameScreen& screen);

}  // namespace kb
