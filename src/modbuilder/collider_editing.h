// What the colliders tab's list, its settings panels and its handle boxes share: the edited
// object's space (E, local to world, and its inverse, through ModMenuGlobalSettings::selectedObject
// of the moment; without one, the world's), the test for a touch on the screen's interface, tints
// and how a panel shows a number.
#pragma once

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/ref.h"

namespace kb {

class InputField;
class SceneObject;

namespace collider_editing {

Vec3 ToWorld(Vec2 local);
Vec3 ToLocal(Vec3 world);
// Whether the screen point is on the screen's interface (not on the handles in the world).
bool OverScreenControls(Vec2 screen);
// Every image under `root` takes `color`: times its own colour, or keeping only its own alpha.
void SetImageColors(SceneObject& root, Color color, bool keepOwnColor);
// The field shows `value` as builder fields do, without telling its listeners.
void Show(const Ref<InputField>& field, float value);

}  // namespace collider_editing
}  // namespace kb
