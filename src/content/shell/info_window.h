// The "How to play" pop-up: the few gestures the game is played with.
#pragma once

#include "platform/scene/world.h"

namespace kb {

// Built once per world; a copy closes itself with its button.
Template InfoWindowTemplate();

}  // namespace kb
