// Gibs cut from a prop's own picture: the sprite is cut along a grid, each cell's opaque pixels
// becoming one loose piece with its own sprite, body and collider, at the place it had in the whole.
#pragma once

#include <string_view>

#include "platform/physics/physics_types.h"
#include "platform/scene/world.h"

namespace kb {

struct GibCut {
  int columns = 2;
  int rows = 2;
  // Every odd row is shifted by half a cell, so that the cracks do not line up like a grid.
  bool staggered = false;
  // The pieces drop out of all collisions soon after the break (pulp, crumbs).
  bool vanish = false;
};

// A gibs container for sprite `spriteKey`: a dormant root named "<name> Gibs" whose children are the
// pieces, each with a SpriteRenderer, Body, BoxCollider of `material`, Properties, AutoMass and hit sounds.
// Cells with too few opaque pixels make no piece. A missing sprite gives an empty container.
// Pieces of a prop that floats go on the floating layer too, and all of them sense water.
Template CutGibs(World& world, std::string_view name, std::string_view spriteKey,
                 const PhysicsMaterial& material, bool floats, GibCut cut);

}  // namespace kb
