#include "content/misc/misc_props.h"

#include <map>
#include <optional>
#include <string>

#include "content/built_once.h"
#include "content/impacts/impact_sounds.h"
#include "content/misc/break_effects.h"
#include "content/misc/gibs.h"
#include "content/physics_materials.h"
#include "content/scene_start.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/template_child.h"
#include "content/water/water.h"
#include "content/weather/weather_content.h"
#include "core/auto_mass.h"
#include "core/behaviours/start_temperature.h"
#include "core/breakable.h"
#include "core/fluid_renderer.h"
#include "core/properties.h"
#include "core/weather/snow_melt.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

const PhysicsMaterial& kWood = GamePhysicsMaterial(GameMaterial::Wood);
const PhysicsMaterial& kMetal = GamePhysicsMaterial(GameMaterial::Metal);
const PhysicsMaterial& kConcrete = GamePhysicsMaterial(GameMaterial::Concrete);
const PhysicsMaterial& kGlass = GamePhysicsMaterial(GameMaterial::Glass);
const PhysicsMaterial& kFruit = GamePhysicsMaterial(GameMaterial::Fruit);
const PhysicsMaterial& kRubber = GamePhysicsMaterial(GameMaterial::Rubber);
const PhysicsMaterial& kPaper = GamePhysicsMaterial(GameMaterial::Paper);
const PhysicsMaterial& kPlush = GamePhysicsMaterial(GameMaterial::Plush);
const PhysicsMaterial& kSnow = GamePhysicsMaterial(GameMaterial::Snow);

enum class Shape { Box, Circle, CapsuleVertical, CapsuleHorizontal };
enum class Burst { Debris, Juice };

struct Breaking {
  float breakForce;  // world units per second of impact speed that break the prop
  const char* sound;
  GibCut cut;
  Burst burst = Burst::Debris;
  std::optional<Color> paint = std::nullopt;  // splashed on what is around when it breaks
};

const Color kMelonJuice(0.85f, 0.2f, 0.25f, 0.6f);

// Snow comes in from the cold, frosted, and melts into water when warmed past SnowMelt's point.
struct Snow {
  float startTemperature;  // degrees
};
constexpr float kSnowballTemperature = -4;  // frosted; it thaws to 0 in about 13 s

struct MiscSpec {
  const char* name;
  const char* sprite;
  Vec2 size;  // world units, the picture's outline
  Shape shape;
  const PhysicsMaterial& material;
  bool floats;                       // on the floating layer, so that water holds it up
  std::optional<Breaking> breaking;  // empty: the prop never breaks
  std::optional<Snow> snow = std::nullopt;
  float liquidFullness = 0;  // 0 to 1 of a liquid seen through the glass; 0 holds none
};

// Break speeds: a fall of h units lands at sqrt(2 g h), so glass (4) breaks from about 0.8 units,
// a melon (5.5) from 1.5, a crate (9) from 4 and concrete (16) only from a great height or a blow.
const MiscSpec kMiscProps[] = {
    {"Crate", "misc/crate", {1, 1}, Shape::Box, kWood, true, Breaking{9, "breaks/wood", {3, 3, true}}},
    {"Plank", "misc/plank", {2, 0.24f}, Shape::Box, kWood, true, Breaking{12, "breaks/wood", {4, 1}}},
    {"Steel beam", "misc/steel_beam", {2, 0.3f}, Shape::Box, kMetal, false, std::nullopt},
    {"Concrete block",
     "misc/concrete_block",
     {1, 0.6f},
     Shape::Box,
     kConcrete,
     false,
     Breaking{16, "breaks/stone", {3, 2, true}}},
    {"Brick", "misc/brick", {0.6f, 0.3f}, Shape::Box, kConcrete, false, Breaking{13, "breaks/stone", {2, 1}}},
    {"Glass pane",
     "misc/glass_pane",
     {1.2f, 0.9f},
     Shape::Box,
     kGlass,
     false,
     Breaking{4, "breaks/glass", {5, 4, true}}},
    {"Bottle",
     "misc/bottle",
     {0.24f, 0.64f},
     Shape::CapsuleVertical,
     kGlass,
     false,
     Breaking{5, "breaks/glass", {2, 4}},
     std::nullopt,
     0.2f},  // up to the shoulders
    {"Melon",
     "misc/melon",
     {0.72f, 0.56f},
     Shape::CapsuleHorizontal,
     kFruit,
     true,
     Breaking{5.5f, "breaks/melon", {3, 2, true}, Burst::Juice, kMelonJuice}},
    {"Ball", "misc/ball", {0.5f, 0.5f}, Shape::Circle, kRubber, true, std::nullopt},
    {"Barrel", "misc/barrel", {0.7f, 0.9f}, Shape::Box, kWood, true, Breaking{11, "breaks/wood", {4, 2}}},
    {"Frame", "misc/frame", {0.8f, 0.6f}, Shape::Box, kWood, true, Breaking{7, "breaks/wood", {3, 2, true}}},
    {"Wheel", "misc/wheel", {0.6f, 0.6f}, Shape::Circle, kRubber, true, std::nullopt},
    {"Book", "misc/book", {0.6f, 0.16f}, Shape::Box, kPaper, true, std::nullopt},
    {"Plush toy", "misc/plush_toy", {0.5f, 0.6f}, Shape::CapsuleVertical, kPlush, true, std::nullopt},
    // Packed snow bursts into powder when it lands from about 2.5 units or is thrown.
    {"Snowball",
     "misc/snowball",
     {0.4f, 0.4f},
     Shape::Circle,
     kSnow,
     false,
     Breaking{7, "breaks/snow", {2, 2, false, true}},
     Snow{kSnowballTemperature}},
    // The set's metal case takes knocks; its glass screen gives first in a fall of about 5 units.
    {"SSTV",
     "misc/sstv",
     {0.92f, 0.76f},
     Shape::Box,
     kMetal,
     false,
     Breaking{10, "breaks/glass", {3, 2, true}}},
};

struct Effects {
  Template debris, juice, bubbles;
};

NamedTemplates& Templates() {
  static NamedTemplates templates;
  return templates;
}

void AddCollider(SceneObject& root, const MiscSpec& spec) {
  Collider* collider = nullptr;
  switch (spec.shape) {
    case Shape::Box: {
      auto& box = root.Add<BoxCollider>();
      box.size = spec.size;
      collider = &box;
      break;
    }
    case Shape::Circle: {
      auto& circle = root.Add<CircleCollider>();
      circle.radius = spec.size.x / 2;
      collider = &circle;
      break;
    }
    case Shape::CapsuleVertical:
    case Shape::CapsuleHorizontal: {
      auto& capsule = root.Add<CapsuleCollider>();
      capsule.size = spec.size;
      capsule.direction = spec.shape == Shape::CapsuleVertical ? CapsuleCollider::Direction::Vertical
                                                               : CapsuleCollider::Direction::Horizontal;
      collider = &capsule;
      break;
    }
  }
  collider->material = spec.material;
}

void AddBreaking(World& world, SceneObject& root, const MiscSpec& spec, const Effects& effects) {
  const Breaking& b = *spec.breaking;
  Breakable& breakable = root.Add<Breakable>();
  breakable.breakForce = b.breakForce;
  breakable.breakSounds = GameSounds(b.sound);
  breakable.gibsContainer = CutGibs(world, spec.name, spec.sprite, spec.material, spec.floats, b.cut);
  breakable.onDestroyEffectUnderWater = effects.bubbles;
  if (b.paint) {
    breakable.paintOnBreak = true;
    breakable.paintColor = *b.paint;
  }
  if (b.burst == Burst::Juice) {
    breakable.onDestroyEffect = effects.juice;
    breakable.useTextureColor = false;  // the pulp is red, not the rind's green
  } else {
    breakable.onDestroyEffect = effects.debris;
  }
}

// The liquid in the glass: drawn over the glass inside its own shape less the label, its surface
// kept level and sloshing by FluidRenderer. The holder is tagged so that it goes with the prop when
// it breaks, as the gibs carry no liquid.
void AddLiquid(World& world, SceneObject& root, const MiscSpec& spec) {
  const SpriteRenderer& glass = *root.Get<SpriteRenderer>();
  SortingGroup& group = root.Add<SortingGroup>();  // the mask shapes this prop's renderers only
  group.sortingLayer = glass.sortingLayer;
  group.orderInLayer = glass.orderInLayer;
  Ref<SceneObject> holder = TemplateChild(world, root.Self(), "Liquid");
  holder->tag = Tag("Editor");
  const Sprite& inside = GameSprite(std::string(spec.sprite) + "_inside");
  holder->Add<SpriteMask>().sprite = inside;
  // Stains keep to the same shape: masks in one group add up, and a mask of the whole picture
  // would let the liquid over the label once the prop is first painted.
  root.Get<Properties>()->decalMask = inside;
  Ref<SceneObject> surface = TemplateChild(world, holder, "Surface");
  SpriteRenderer& liquid = surface->Add<SpriteRenderer>();
  liquid.sprite = GameSprite(std::string(spec.sprite) + "_liquid");
  liquid.sortingLayer = glass.sortingLayer;
  liquid.orderInLayer = glass.orderInLayer + 1;  // the glass is too dense to see through
  liquid.maskInteraction = MaskInteraction::VisibleInsideMask;
  FluidRenderer& fluid = root.Add<FluidRenderer>();
  fluid.liquidTransform = surface;
  fluid.fullness = spec.liquidFullness;
}

Template MakeMiscProp(World& world, const MiscSpec& spec, const Effects& effects) {
  Ref<SceneObject> root = world.CreateDormant(spec.name);
  root->Add<SpriteRenderer>().sprite = GameSprite(spec.sprite);
  root->Add<Body>();
  AddCollider(*root, spec);
  // Metal glows when hot but never catches fire; snow melts instead.
  root->Add<Properties>().canBurn = &spec.material != &kMetal && &spec.material != &kSnow;
  root->Add<AutoMass>();
  AddHitSounds(*root);
  AddWaterSensor(*root, spec.floats);
  if (spec.breaking) AddBreaking(world, *root, spec, effects);
  if (spec.liquidFullness > 0) AddLiquid(world, *root, spec);
  if (spec.snow) {
    root->Add<StartTemperature>().temperature = spec.snow->startTemperature;
    root->Add<SnowMelt>().waterEffect = MeltWaterEffect(world);
  }
  return world.MakeTemplate(root);
}

}  // namespace

void BuildMiscProps(World& world) {
  Effects effects{MakeDebrisBurst(world), MakeJuiceBurst(world), MakeBubbleBurst(world)};
  Templates().clear();
  for (const MiscSpec& spec : kMiscProps) Templates()[spec.name] = MakeMiscProp(world, spec, effects);
}

const Template& MiscProp(std::string_view name) {
  return FoundInFamily(Templates(), &BuildMiscProps, name, "misc prop");
}

void PlaceMiscProps(SceneStart& scene) {
  // Small things on the left, a pyramid of crates, loose props up to the water tank (x 14 to 21),
  // things that float in it, stone and glass beyond it, and the television and a snowball last.
  scene.Instantiate(MiscProp("Wheel"), Vec3(1.9f, 0.3f, 0));
  scene.Instantiate(MiscProp("Book"), Vec3(2.8f, 0.08f, 0));
  scene.Instantiate(MiscProp("Plush toy"), Vec3(2.8f, 0.47f, 0));
  scene.Instantiate(MiscProp("Frame"), Vec3(3.9f, 0.3f, 0));
  scene.Instantiate(MiscProp("Melon"), Vec3(4.9f, 0.28f, 0));
  for (int column = 0; column < 3; column++)
    for (int row = 0; row <= 2 - column; row++)
      scene.Instantiate(MiscProp("Crate"), Vec3(6 + column * 1.05f, 0.5f + row * 1.02f, 0));
  scene.Instantiate(MiscProp("Plank"), Vec3(7, 4, 0));
  scene.Instantiate(MiscProp("Glass pane"), Vec3(10.2f, 0.45f, 0));
  scene.Instantiate(MiscProp("Steel beam"), Vec3(12.4f, 0.8f, 0), RotationZ(8));
  // Dropped from just low enough to land whole.
  for (int i = 0; i < 4; i++)
    scene.Instantiate(MiscProp("Crate"), Vec3(12 + i * 0.3f, 1.8f + i * 0.8f, 0), RotationZ(i * 17.0f));
  scene.Instantiate(MiscProp("Barrel"), Vec3(16, 1.5f, 0));
  scene.Instantiate(MiscProp("Ball"), Vec3(18, 1.5f, 0));
  scene.Instantiate(MiscProp("Concrete block"), Vec3(21.5f, 0.3f, 0));
  scene.Instantiate(MiscProp("Bottle"), Vec3(21.5f, 0.92f, 0));
  for (int i = 0; i < 3; i++) scene.Instantiate(MiscProp("Brick"), Vec3(22.35f, 0.15f + i * 0.3f, 0));
  scene.Instantiate(MiscProp("SSTV"), Vec3(23.6f, 0.38f, 0));
  scene.Instantiate(MiscProp("Snowball"), Vec3(24.6f, 0.2f, 0));
}

}  // namespace kb
