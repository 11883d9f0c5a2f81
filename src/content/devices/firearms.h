// The firearms of the spawn menu: Pistol, Revolver, Rifle, Shotgun, Rotary gun, Railgun and Laser
// pistol. Each is a template tagged "Weapon" with its own picture and moving part, colliders of its
// materials, a Gun with its numbers, its flash, shell, projectile and shot sound, and a "Shoot"
// animation that ends by clearing the animator's "Shoot".
//
// Children, in this order (files store child order): "Sound", "BulletPoint", "MuzzleFlash",
// "ShellPoint", "Grip", then the weapon's moving parts.
#pragma once

#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The template of firearm `name`, built on first use in this world; an unknown name gives an
// empty template with a warning.
const Template& Firearm(std::string_view name);

}  // namespace kb
