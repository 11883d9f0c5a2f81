// The eyes tab of a living mod: blinking, the eyelid colour and the marking of the eye texels.
#pragma once

#include "platform/scene/ref.h"

namespace kb {

class SceneObject;

void BuildEyesTab(Ref<SceneObject> tab);

}  // namespace kb
