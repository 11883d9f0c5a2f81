// The blast effects of the explosives: fireball, flash, sparks and smoke, with shock waves for the
// bombs and a bubbling version under water, and the shrapnel they throw. Each plays once and
// removes itself.
#pragma once

#include "platform/scene/world.h"

namespace kb {

enum class BlastSize { Grenade, Flash, Bomb, LargeBomb };

struct BlastEffects {
  Template dry;         // above water
  Template underWater;  // bubbles and a dull flash
  Template shrapnel;    // debris thrown by the blast
};

// The effects of one size of blast, built on first use in this world.
const BlastEffects& BlastEffectsFor(BlastSize size);

}  // namespace kb
