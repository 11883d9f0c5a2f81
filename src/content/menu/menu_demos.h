// The main menu's live demo: a small stage out of the menu's sight, the camera that films it onto
// a projector screen beside the menu, and the contraptions that play on it in turn.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace kb {

class SceneStart;

void AddMenuDemo(SceneStart& scene, Ref<SceneObject> canvas);

}  // namespace kb
