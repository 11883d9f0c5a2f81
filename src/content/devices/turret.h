// The Turret of the Firearms page: a gun head on a tripod that turns to and shoots at humans in
// range. Dragging it moves the whole; tearing the head off its stand wrecks it.
#pragma once

#include "platform/scene/world.h"

namespace kb {

// Built on first use in this world.
const Template& TurretTemplate();

}  // namespace kb
