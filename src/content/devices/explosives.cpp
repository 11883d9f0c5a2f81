#include "content/devices/explosives.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/built_once.h"
#include "content/devices/explosion_effects.h"
#include "content/impacts/impact_sounds.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/auto_mass.h"
#include "core/effects/particle_helpers.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "devices/explosives/arming_companions.h"
#include "devices/explosives/detonator.h"
#include "devices/explosives/granade_activation.h"
#include "devices/explosives/sticky.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

constexpr int kSensorLayer = 10;  // triggers that only sense: the mine's pressure plate

enum class Arming { Fuse, Sticky, Mine, Impact };

struct Blast {
  float radius;  // world units
  float power;   // N s per ray
  float damage;  // at the centre
  float heat;    // degrees per ray at the centre
  bool flash = false;
};

struct ExplosiveSpec {
  const char* name;
  const char* sprite;  // the armed picture is this with "_armed", when it has one
  bool armedPicture;
  std::vector<Vec2> outline;  // world units, around the picture's pivot
  GameMaterial material;
  Arming arming;
  float delay;  // fuse, seconds
  Blast blast;
  BlastSize size;
  const char* blastSound;
  const char* fuseSound;  // looped while armed, or played once (the mine's click)
  bool fuseLoops;
  float impactSpeed = 0;  // Arming::Impact: the landing speed that sets it off
};

// A box outline, centred.
std::vector<Vec2> Box(float w, float h) {
  return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
}

// Numbers: a grenade kills within about a unit and throws a crate; the bombs clear a street.
const ExplosiveSpec kExplosives[] = {
    {"Grenade",
     "explosives/grenade",
     true,
     {{-0.14f, -0.21f}, {0.14f, -0.21f}, {0.15f, 0.02f}, {0.06f, 0.2f}, {-0.06f, 0.2f}, {-0.15f, 0.02f}},
     GameMaterial::Metal,
     Arming::Fuse,
     3,
     {5, 5, 70, 10},
     BlastSize::Grenade,
     "explosives/blast",
     "explosives/fuse",
     true},
    {"Flash grenade",
     "explosives/flash_grenade",
     true,
     Box(0.22f, 0.4f),
     GameMaterial::Metal,
     Arming::Fuse,
     2.5f,
     {6, 1.5f, 8, 3, true},
     BlastSize::Flash,
     "explosives/flash_bang",
     "explosives/fuse",
     true},
    {"Sticky charge",
     "explosives/sticky_charge",
     true,
     Box(0.5f, 0.26f),
     GameMaterial::Plush,
     Arming::Sticky,
     4,
     {4.5f, 8, 90, 12},
     BlastSize::Grenade,
     "explosives/blast",
     "explosives/beep",
     true},
    {"Land mine",
     "explosives/land_mine",
     true,
     {{-0.34f, -0.11f}, {0.34f, -0.11f}, {0.3f, 0.01f}, {-0.3f, 0.01f}},
     GameMaterial::Metal,
     Arming::Mine,
     0.35f,
     {4, 12, 100, 10},
     BlastSize::Bomb,
     "explosives/blast",
     "explosives/click",
     false},
    {"Aerial bomb",
     "explosives/aerial_bomb",
     false,
     {{-0.6f, -0.2f}, {0.28f, -0.16f}, {0.6f, 0}, {0.28f, 0.16f}, {-0.6f, 0.2f}},
     GameMaterial::Metal,
     Arming::Impact,
     3,
     {7, 10, 120, 15},
     BlastSize::Bomb,
     "explosives/blast_large",
     "explosives/fuse",
     true,
     5},
    {"Large bomb",
     "explosives/large_bomb",
     false,
     {{-0.9f, -0.34f}, {0.3f, -0.32f}, {0.86f, -0.12f}, {0.86f, 0.12f}, {0.3f, 0.32f}, {-0.9f, 0.34f}},
     GameMaterial::Metal,
     Arming::Impact,
     4,
     {11, 16, 200, 20},
     BlastSize::LargeBomb,
     "explosives/blast_large",
     "explosives/fuse",
     true,
     6},
};

NamedTemplates& Templates() {
  static NamedTemplates templates;
  return templates;
}

AudioClip FirstSound(const char* key) {
  const std::vector<AudioClip>& clips = GameSounds(key);
  return clips.empty() ? AudioClip() : clips.front();
}

// The fuse or timer: on a child, since the hit sounds own the sources on the object itself.
Ref<AudioSource> AddFuseSound(World& world, SceneObject& root, const ExplosiveSpec& spec) {
  Ref<SceneObject> holder = world.CreateDormant("Fuse");
  holder->SetParent(root.Self(), false);
  AudioSource& source = holder->Add<AudioSource>();
  source.clip = FirstSound(spec.fuseSound);
  source.loop = spec.fuseLoops;
  source.output = MixerGroup::Effects;
  return Ref<AudioSource>(&source);
}

// Sparks from the fuse while it burns: little stars that crackle out at angles of their own, each
// keeping its angle to the grenade however the grenade tumbles.
Ref<ParticleSystem> AddFuseSparks(World& world, SceneObject& root, Vec2 at) {
  constexpr int kMaxSparks = 32;  // 40 a second living at most 0.35 s
  Ref<SceneObject> holder = world.CreateDormant("Fuse Sparks");
  holder->SetParent(root.Self(), false);
  holder->SetLocalPosition(Vec3(at, 0));
  ParticleSystem& p = holder->Add<ParticleSystem>();
  p.main.playOnCreate = false;
  p.main.looping = true;
  p.main.duration = 1;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.startLifetime = {0.15f, 0.35f};
  p.main.startSpeed = {0.6f, 1.6f};
  p.main.startSize = {0.03f, 0.06f};
  p.main.startColor = MinMaxColor(Color(1, 0.95f, 0.6f), Color(1, 0.55f, 0.2f));
  p.main.gravityModifier = 0.5f;
  p.main.maxParticles = kMaxSparks;
  p.emission.rateOverTime = 40;
  p.shape.type = ShapeType::Cone;
  p.shape.angle = 40;
  p.shape.radius = 0.02f;
  p.renderer.sprite = GameSprite("explosives/spark");
  p.orderInLayer = 5;
  SparkRandomize& angles = holder->Add<SparkRandomize>();
  angles.system = Ref<ParticleSystem>(&p);
  return Ref<ParticleSystem>(&p);
}

void AddVisuals(World& world, SceneObject& root, const ExplosiveSpec& spec, Detonator& detonator) {
  GranadeActivation& visuals = root.Add<GranadeActivation>();
  visuals.mainGranade = GameSprite(std::string(spec.sprite) + "_armed");
  // Burning fuses spark at the top; timers only light their lamp.
  if (spec.arming == Arming::Fuse) visuals.particles.push_back(AddFuseSparks(world, root, {0, 0.2f}));
  detonator.anim = visuals;
}

// The pressure plate: a thin sensor along the mine's top, clear of the ground it lies on.
void AddPressurePlate(World& world, SceneObject& root) {
  Ref<SceneObject> plate = world.CreateDormant("Pressure Plate");
  plate->SetParent(root.Self(), false);
  plate->SetLayer(kSensorLayer);
  plate->SetLocalPosition(Vec3(0, 0.08f, 0));
  BoxCollider& sensor = plate->Add<BoxCollider>();
  sensor.isTrigger = true;
  sensor.size = Vec2(0.5f, 0.1f);
  root.Add<LandMineDetonate>();
}

void AddArming(World& world, SceneObject& root, const ExplosiveSpec& spec, Detonator& detonator) {
  switch (spec.arming) {
    case Arming::Fuse:
      break;
    case Arming::Sticky:
      root.Add<Sticky>();
      break;
    case Arming::Mine:
      AddPressurePlate(world, root);
      break;
    case Arming::Impact: {
      DetonateOnImpact& impact = root.Add<DetonateOnImpact>();
      impact.detonator = detonator;
      impact.detonateForce = spec.impactSpeed;
      break;
    }
  }
}

Detonator& AddDetonator(World& world, SceneObject& root, const ExplosiveSpec& spec) {
  const BlastEffects& effects = BlastEffectsFor(spec.size);
  Detonator& d = root.Add<Detonator>();
  d.explosionRadius = spec.blast.radius;
  d.explosionPower = spec.blast.power;
  d.explosionDamage = spec.blast.damage;
  d.temperatureAddition = spec.blast.heat;
  d.flash = spec.blast.flash;
  d.delay = spec.delay;
  d.explosionSound = FirstSound(spec.blastSound);
  d.explosionEffect = effects.dry;
  d.explosionEffectUnderWater = effects.underWater;
  d.spawnOnExplosion = {effects.shrapnel};
  d.detonateSound = AddFuseSound(world, root, spec);
  return d;
}

Template MakeExplosive(World& world, const ExplosiveSpec& spec) {
  Ref<SceneObject> root = world.CreateDormant(spec.name);
  root->Add<SpriteRenderer>().sprite = GameSprite(spec.sprite);
  root->Add<Body>();
  PolygonCollider& collider = root->Add<PolygonCollider>();
  collider.paths = {spec.outline};
  collider.material = GamePhysicsMaterial(spec.material);
  Properties& properties = root->Add<Properties>();
  properties.canBeActivated = true;
  // The thrown kinds fit a hand; mines and bombs are laid or dropped.
  properties.canBeTaken = spec.arming == Arming::Fuse || spec.arming == Arming::Sticky;
  properties.canBurn = spec.material != GameMaterial::Metal;
  root->Add<AutoMass>();
  AddHitSounds(*root);
  AddWaterSensor(*root, false);
  Detonator& detonator = AddDetonator(world, *root, spec);
  if (spec.armedPicture) AddVisuals(world, *root, spec, detonator);
  AddArming(world, *root, spec, detonator);
  return world.MakeTemplate(root);
}

void BuildExplosives(World& world) {
  Templates().clear();
  for (const ExplosiveSpec& spec : kExplosives) Templates()[spec.name] = MakeExplosive(world, spec);
}

}  // namespace

const Template& ExplosiveTemplate(std::string_view name) {
  return FoundInFamily(Templates(), &BuildExplosives, name, "explosive");
}

void SetExplosionLayers(GlobalSetting& hub) {
  LayerMask solid = 0;
  for (int layer = 0; layer < kWaterLayer; layer++) solid |= LayerBit(layer);
  hub.explosionLayerMaskPublic = solid;
}

}  // namespace kb
