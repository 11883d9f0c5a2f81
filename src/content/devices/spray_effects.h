// The particle effects the sprays throw. Each is a looping particle system along its +x whose
// particles collide with the world and carry a ParticleEffect with the effect's name, and a
// ParticleColorSet over its main system so that a spray can tint it. Stopped, an effect lets its
// last particles fly and then removes itself.
#pragma once

#include "platform/scene/world.h"

namespace kb {

enum class SprayLook {
  Water,   // a jet of water drops that arcs and spatters
  Foam,    // a cloud of white foam that spreads and sinks
  Flame,   // a roaring tongue of fire that rises a little and turns to smoke
  Frost,   // an icy mist with glittering crystals
  Acid,    // green drops that fume
  Torch,   // a short, hot blue jet with an orange tip
  Bubbles  // air bubbles rising: every spray under water
};

// The effect template of `look`, built once per world.
const Template& SprayEffect(SprayLook look);

}  // namespace kb
