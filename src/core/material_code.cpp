/*
 * Reads what a collider is made of from its physics material's name. The letter, pack and filter
 * queries all pass through HasMaterial, which rejects empty names, so reading the first character
 * is valid.
 */
#include "core/material_code.h"

#include "platform/physics/collider.h"

namespace kb {

namespace {
const std::string& NameOf(const Collider& collider) {
  return collider.material.name;
}
}  // namespace

bool HasMaterial(const Collider& collider) {
  // A default-constructed material supplies the engine's name to compare with.
  static const PhysicsMaterial kEngineDefault;
  return !NameOf(collider).empty() && NameOf(collider) != kEngineDefault.name;
}

std::optional<char> MaterialLetter(const Collider& collider) {
  if (!HasMaterial(collider)) return std::nullopt;
  return NameOf(collider)[0];
}

std::optional<int> SoundPackIndex(const Collider& collider) {
  if (!HasMaterial(collider) || NameOf(collider).size() < 2) return std::nullopt;
  int index = NameOf(collider)[1] - 'A';
  // Only negatives are refused: "mB" gives 1, but "Flesh" gives 'l' - 'A' = 43, so the index has
  // no upper limit here.
  if (index < 0) return std::nullopt;  // not a pack letter; callers index lists with it
  return index;
}

bool IsFlesh(const Collider& collider) {
  return NameOf(collider) == kFleshMaterial;
}

bool IsGround(const Collider& collider) {
  return NameOf(collider) == kGroundMaterial;
}

bool MaterialInFilter(const Collider& collider, std::string_view filter) {
  std::optional<char> letter = MaterialLetter(collider);
  return letter && filter.find(*letter) != std::string_view::npos;
}

}  // namespace kb
