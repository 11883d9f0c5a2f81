// The card that covers the game screen while an interstitial ad is on screen.
#pragma once

#include "platform/scene/scene_object.h"

namespace kb {

// On the screen canvas, in front of the game's controls; call it after they are built.
void AddAdScreen(Ref<SceneObject> canvas);

}  // namespace kb
