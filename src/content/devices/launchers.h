// The launchers of the Firearms page and what they fire: Homing gun, Rocket launcher, Grenade
// launcher, Crossbow, Pulse emitter and Random gun. Each is a template with its own picture, shot
// sound and effects; they fire through the trigger (two fingers or the right mouse button), a
// hand, an activation link or "Active". All point their barrel along +x.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The template of launcher `name`, built on first use in this world; an unknown name gives an
// empty template with a warning.
const Template& LauncherTemplate(std::string_view name);

}  // namespace kb
