// The break effects of the misc props: one-shot particle bursts that remove themselves.
#pragma once

#include "platform/scene/world.h"

namespace kb {

// Crumbs thrown out of the broken object's picture, in its own colours (the breaking object sets
// the shape to its sprite).
Template MakeDebrisBurst(World& world);
// Red juice and pale pips sprayed outwards: a fruit bursting.
Template MakeJuiceBurst(World& world);
// Bubbles rising: the same break under water.
Template MakeBubbleBurst(World& world);

}  // namespace kb
