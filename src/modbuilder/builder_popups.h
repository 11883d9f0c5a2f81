// Where the builder's pop-ups open, and the colour dialog its panels share.
#pragma once

#include <functional>

#include "platform/math/color.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class ColorPickerDialog;
class Component;

// Pop-ups go under the builder's screen canvas; elsewhere (a panel shown on its own) under the
// nearest canvas above the caller. None without either.
Ref<SceneObject> PopUpParent(const SceneObject& caller);

// Opens the colour dialog of `dialogTemplate` on `start` for `owner`, whose `onApply` hears the
// colour chosen while the owner lives. None, with a warning, where it cannot open.
ColorPickerDialog* OpenColorDialog(const Template& dialogTemplate, Component& owner, Color start,
                                   std::function<void(Color)> onApply);

}  // namespace kb
