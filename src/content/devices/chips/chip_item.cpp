#include "content/devices/chips/chip_item.h"

#include "content/built_once.h"
#include "content/impacts/impact_sounds.h"
#include "content/physics_materials.h"
#include "content/sprites.h"
#include "content/template_child.h"
#include "content/water/water.h"
#include "core/properties.h"
#include "devices/chips/vp_chip.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr Vec2 kPackage{0.68f, 0.5f};  // units: the body and its legs, which it stands on
constexpr float kChipMass = 0.3f;      // kg

Template MakeChip(World& world) {
  Ref<SceneObject> chip = world.CreateDormant("Logic chip");
  chip->Add<SpriteRenderer>().sprite = GameSprite("chips/chip");
  chip->Add<Body>().SetMass(kChipMass);
  BoxCollider& package = chip->Add<BoxCollider>();
  package.size = kPackage;
  package.material = GamePhysicsMaterial(GameMaterial::Plastic);
  chip->Add<Properties>();
  AddHitSounds(*chip);
  AddWaterSensor(*chip, false);
  VPChip& device = chip->Add<VPChip>();
  // The holder of the network's hidden twins; nothing else goes under it.
  Ref<SceneObject> gates = TemplateChild(world, chip, "Gates", {0, 0});
  gates->Add<MainGate>().chip = device;
  return world.MakeTemplate(chip);
}

}  // namespace

const Template& LogicChipTemplate() {
  return BuiltOnce<MakeChip>();
}

}  // namespace kb
