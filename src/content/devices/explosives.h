// The explosives of the spawn menu: Grenade, Flash grenade, Sticky charge, Land mine, Aerial bomb
// and Large bomb. Each is a template with its own picture, armed picture, fuse or timer sound,
// blast sound and effect; arming is by "Active", the weapon trigger or an activation link, and the
// bombs also go off on a hard landing.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

class GlobalSetting;

// The template of explosive `name`, built on first use in this world; an unknown name gives an
// empty template with a warning.
const Template& ExplosiveTemplate(std::string_view name);

// The layers explosion rays and the turret's search see: solid things, not water or sensors.
void SetExplosionLayers(GlobalSetting& hub);

}  // namespace kb
