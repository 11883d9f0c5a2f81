#include "content/physics_materials.h"

#include <cstddef>

namespace kb {

namespace {

// Plain constants, so that the list is complete whenever it is first asked for, also from another
// file's static initialisers.
struct Entry {
  GameMaterial id;
  const char* name;
  float friction;
  float bounciness;
};

// Each entry lands at its id's index, whatever its place here.
constexpr std::size_t kCount = 15;
constexpr Entry kEntries[] = {
    {GameMaterial::Wood, "mA Wood", 0.5f, 0},
    {GameMaterial::WeaponWood, "lA Weapon wood", 0.5f, 0},
    {GameMaterial::Metal, "hG Metal", 0.3f, 0},
    {GameMaterial::Concrete, "nE Concrete", 0.7f, 0},
    {GameMaterial::Glass, "eH Glass", 0.2f, 0},
    {GameMaterial::Dishes, "bH Dishes", 0.3f, 0},
    {GameMaterial::Rubber, "jI Rubber", 0.9f, 0.55f},
    {GameMaterial::Cloth, "aF Cloth", 0.6f, 0},
    {GameMaterial::Plush, "oF Plush", 0.7f, 0.1f},
    {GameMaterial::Fruit, "dF Fruit", 0.5f, 0.05f},
    {GameMaterial::Paper, "iF Paper", 0.5f, 0},
    {GameMaterial::Skin, "cF Skin", 0.6f, 0},
    {GameMaterial::Snow, "sF Snow", 0.8f, 0.05f},
    {GameMaterial::Plastic, "aI Plastic", 0.4f, 0.2f},
    {GameMaterial::RobotShell, "cG Robot shell", 0.5f, 0},
};

std::vector<PhysicsMaterial> MakeList() {
  std::vector<PhysicsMaterial> list(kCount);
  for (const Entry& entry : kEntries)
    list.at(static_cast<std::size_t>(entry.id)) = {entry.name, entry.friction, entry.bounciness};
  return list;
}

}  // namespace

const std::vector<PhysicsMaterial>& GamePhysicsMaterials() {
  static const std::vector<PhysicsMaterial> list = MakeList();
  return list;
}

const PhysicsMaterial& GamePhysicsMaterial(GameMaterial material) {
  const auto index = static_cast<std::size_t>(material);
  return GamePhysicsMaterials().at(index < kCount ? index : 0);
}

}  // namespace kb
