// The particle effects of a human's wounds: blood streams, puffs, the burst of a torn or bursting
// limb, the chips of a broken bone and the bite of a tear. Every one plays when told to, takes the
// blood colour through its ParticleColorSet and removes itself when done.
#pragma once

#include "platform/scene/world.h"

namespace kb {

struct HumanEffects {
  Template bloodStream;  // a looping stream from an open wound; tagged "Particle" so it can be stopped
  Template bloodPuff;
  Template flesh;      // a bursting limb
  Template partBreak;  // a bursting limb without gore: pieces of its own picture
  Template boneBreak;
  Template bite;        // the torn end of a limb
  Template frozenBite;  // the torn end of a frozen limb
};

HumanEffects MakeHumanEffects(World& world);

}  // namespace kb
