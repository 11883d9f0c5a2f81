// The hidden debug console of a scene: the log capture, its panel and the volume-key listener
// that opens it.
#pragma once

#include "platform/scene/scene_object.h"

namespace kb {

class ConsoleToGUI;

// On the screen canvas; its panel shows over everything while open and lets touches through.
Ref<ConsoleToGUI> AddConsole(Ref<SceneObject> canvas);

}  // namespace kb
