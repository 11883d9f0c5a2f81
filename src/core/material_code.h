// The material code. Objects carry no material field: the name of each collider's physics
// material says what it is made of, and every part of the game that needs to know reads it here.
//   - first character: the material letter, lower case ('m' wood, 'h' metal, 'c' flesh, ...);
//   - second character: the impact-sound pack, its code minus 'A' ("mA" is pack 0, "mB" pack 1);
//   - exactly "Flesh": impacts against it make no impact sound on the other body;
//   - exactly "Ground": the ground, to which sticky devices do not stick.
// A collider whose material keeps the engine's default name, or has none, has no material.
#pragma once

#include <optional>
#include <string_view>

namespace kb {

class Collider;

inline constexpr std::string_view kFleshMaterial = "Flesh";
inline constexpr std::string_view kGroundMaterial = "Ground";
// Default filters of other parts: letters of the materials a blade cuts and a syringe sticks into.
inline constexpr std::string_view kDefaultCutFilter = "mcado";
inline constexpr std::string_view kDefaultStickFilter = "acdo";

// Whether the collider has a material of the game's own (not the engine's default).
bool HasMaterial(const Collider& collider);
// The material letter, or empty when the collider has no material.
std::optional<char> MaterialLetter(const Collider& collider);
// The impact-sound pack's index, or empty without a material or a second character.
std::optional<int> SoundPackIndex(const Collider& collider);
bool IsFlesh(const Collider& collider);
bool IsGround(const Collider& collider);
// Whether the collider's material letter is among `filter`'s letters (a blade's or syringe's filter).
bool MaterialInFilter(const Collider& collider, std::string_view filter);

}  // namespace kb
