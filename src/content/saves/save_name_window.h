// The save-name window the context menu's Save opens: a name field, Cancel and Save.
#pragma once

#include "platform/scene/world.h"

namespace kb {

Template SaveNameWindow(World& world);

}  // namespace kb
