// The game's physics materials, in the order mod files address them (ColliderData's material
// index): append only, never reorder. Index 0 is what the mod builder gives a new collider.
//
// Each name follows the material code (core/material_code.h): the material letter, then the letter
// of its impact-sound pack (content/impacts/impact_sounds.h lists the packs).
#pragma once

#include <vector>

#include "platform/physics/physics_types.h"

namespace kb {

enum class GameMaterial {
  Wood = 0,
  WeaponWood = 1,
  Metal = 2,
  Concrete = 3,
  Glass = 4,
  Dishes = 5,
  Rubber = 6,
  Cloth = 7,
  Plush = 8,
  Fruit = 9,
  Paper = 10,
  Skin = 11,  // limbs: a 'c' material, never "Flesh"
  Snow = 12,
  Plastic = 13,     // an 'a' material, so that a needle goes in (the water gun's tank)
  RobotShell = 14,  // a robot's limbs: a limb's 'c' material that rings like metal when struck
};

const PhysicsMaterial& GamePhysicsMaterial(GameMaterial material);
// Every material, indexed by GameMaterial.
const std::vector<PhysicsMaterial>& GamePhysicsMaterials();

}  // namespace kb
