/*
 * Applies a small fixed z rotation on top of the object's current one.
 */
#include "devices/props/rotating_ventel.h"

#include "platform/scene/scene_object.h"

namespace kb {

void RotatingVentel::OnPhysicsStep() {
  SceneObject& blades = Object();
  blades.SetRotation(RotationZ(kStepDegrees) * blades.Rotation());
}

}  // namespace kb
