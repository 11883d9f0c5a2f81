// The particle effects of the context menu's actions. Each plays once when told to, in front of the
// props, and removes itself; the menu shapes its emitter like the target's sprite.
#pragma once

#include "platform/scene/world.h"

namespace kb {

struct MenuEffects {
  Template freeze;      // frost settling on the object
  Template unfreeze;    // the frost melting off in drops
  Template gravityOn;   // motes pulled down
  Template gravityOff;  // motes floating up
  Template dissolve;    // the object falling apart into its own colours
};
MenuEffects MakeMenuEffects(World& world);

}  // namespace kb
