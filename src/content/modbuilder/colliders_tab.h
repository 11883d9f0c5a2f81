// The builder's colliders tab: the edited object's colliders, each with its settings and its
// handles on the world canvas.
#pragma once

#include "platform/scene/ref.h"

namespace kb {

class SceneObject;

void BuildCollidersTab(Ref<SceneObject> tab);

// Makes the builder's world canvas span the camera's view at its starting half-height
// `cameraSize` (world units), so that handles drawn on it follow the finger at that zoom.
void SetUpWorldCanvas(SceneObject& canvas, float cameraSize);

}  // namespace kb
