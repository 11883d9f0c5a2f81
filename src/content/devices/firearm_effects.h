// The effects of firearms: muzzle flashes, ejected shells, bullets and their impacts, the laser
// bolt and the railgun's arc. Each plays once and removes itself.
//
// Mod files address muzzle flashes and shells by their index in these lists: append only.
#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/scene/world.h"

namespace kb {

enum class MuzzleFlashKind { Small = 0, Large = 1, Rotary = 2, Rail = 3, Laser = 4 };
enum class ShellKind { Pistol = 0, Rifle = 1, Shotgun = 2 };
enum class ProjectileKind { Bullet, Pellet, RailSlug, LaserBolt };

struct FirearmEffects {
  std::vector<Template> muzzleFlashes;  // by MuzzleFlashKind
  std::vector<Template> shells;         // by ShellKind
  std::vector<Template> projectiles;    // by ProjectileKind
  Template electricArc;                 // the railgun's crackle at the muzzle
};

// Unlit, so flashes, tracers and glows keep their own colours in the dark.
Material FirearmGlowMaterial();

// Built on first use in the current world (and again after a world reset).
const FirearmEffects& GetFirearmEffects();

}  // namespace kb
