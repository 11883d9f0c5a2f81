// The time buttons of the game screen: pause / play and slow motion, driving the main camera's
// SlowMotion, with a view that shows the clock's state on them.
#pragma once

#include "platform/scene/ref.h"

namespace kb {

class SceneObject;

// Adds both buttons to `bar` (a row of the game screen); `camera` carries the SlowMotion.
void AddTimeButtons(Ref<SceneObject> bar, Ref<SceneObject> camera);

}  // namespace kb
