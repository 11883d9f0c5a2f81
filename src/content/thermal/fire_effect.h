// The fire effect: flames and smoke rising from a burning object's sprite, with a flickering light
// and a crackle. The object component attaches one when the object catches fire, sizes it from the
// sprite and plays it; stopped, it fades and removes itself once its last particle is gone.
#pragma once

#include "platform/scene/world.h"

namespace kb {

class GlobalSetting;

Template MakeFireEffect(World& world);

// Gives the scene's hub the thermal model's templates (the fire effect), built once per world.
void SetThermalTemplates(World& world, GlobalSetting& hub);

}  // namespace kb
