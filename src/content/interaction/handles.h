// The object handles of the game screen: the rotation handle that the joint tool puts beside an
// object, the resize tool's overlay that the context menu opens, and the weapon trigger gauge.
#pragma once

#include "platform/scene/world.h"

namespace kb {

class CameraMovementForPhone;
class SceneStart;
class Slider;
struct GameSceneParts;

// A round grip with a close button (RotateObject); the joint tool makes it under the screen canvas.
const Template& RotationBallTemplate();
// The resize overlay (SetUIObjectPos) with its height and width bars and the corner grip
// (SizerStretch). Open it as a child of the screen canvas, first among its siblings, and set its
// trgObject, or its trgObjectsOf for the selection.
const Template& ResizeCrossTemplate();
// Opens the resize tool over `target` (or, with `selection`, over the touch controller's
// selection), the way the context menu's Resize action does; returns the overlay.
Ref<SceneObject> OpenResizeTool(Ref<SceneObject> target, bool selection = false);

// The trigger gauge on the screen, hidden below the bottom bar until a weapon is fired; it is the
// controller's shootingSlider. Also gives the scene's joint tool its rotation handle template.
Slider& AddHandles(SceneStart& scene, const GameSceneParts& parts);

}  // namespace kb
