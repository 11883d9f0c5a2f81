/*
 * Builds one template for each medical item and hands them out by catalogue name. `MedicalItem`
 * passes the shared map and `BuildMedical`, which fills it, to `FoundInFamily`. Each builder
 * starts from the loose body that `Item` makes, adds the component that gives the item its
 * behaviour, hangs pictures and sounds on child objects and turns the result into a template. The
 * syringes go through one builder, fed from a table, and differ only in name, injected message and
 * fluid.
 */
#include "content/living/medical.h"
#include "content/built_once.h"
#include "content/template_child.h"

#include <map>
#include <string>

#include "content/impacts/impact_sounds.h"
#include "content/misc/break_effects.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/properties.h"
#include "interaction/spawn/spawn_icon.h"
#include "living/medical/bandage.h"
#include "living/medical/heart_monitor.h"
#include "living/medical/limb_connector.h"
#include "living/medical/splint.h"
#include "living/medical/syringe.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

constexpr float kInFrontOfLimb = 0.1f;  // z in front of the limb an item sits on
constexpr int kOverBody = 20;           // drawing order of what shows over a human

// Adding a row is enough to build another syringe, provided that the pictures
// medical/syringe_icon_<fluid> and medical/fluid_<fluid> exist. The name doubles as the key in the
// template map, so it must be unique there, or the later syringe replaces the earlier item.
const SyringeKind kSyringes[] = {
    {"Healing syringe", "HealPx", "heal", Color(0.3f, 0.78f, 0.35f, 1)},
    {"Infection syringe", "InfectPx", "infect", Color(0.49f, 0.25f, 0.69f, 1)},
    {"Regeneration syringe", "Regen", "regen", Color(0.88f, 0.25f, 0.24f, 1)},
    {"Immortality syringe", "MakeImmortal", "immortal", Color(0.95f, 0.78f, 0.23f, 1)},
    {"Water breath syringe", "UnderWaterBreath", "breath", Color(0.29f, 0.66f, 0.91f, 1)},
    {"Fire-proof syringe", "MakeFireProof", "fireproof", Color(0.94f, 0.5f, 0.16f, 1)},
    {"Bone syringe", "HealBone", "bone", Color(0.89f, 0.85f, 0.74f, 1)},
};

// A loose item: its picture, a body of `mass` kg, a box, the object component, knocks and water.
Ref<SceneObject> Item(World& world, std::string_view name, std::string_view sprite, Vec2 box,
                      GameMaterial material, float mass) {
  // Returned still dormant and unfinished: the caller adds its own component and children before
  // it calls `MakeTemplate`.
  Ref<SceneObject> root = world.CreateDormant(std::string(name));
  root->SetLayer(kFloatingObjectLayer);
  root->Add<SpriteRenderer>().sprite = GameSprite(sprite);
  root->Add<Body>().SetMass(mass);
  BoxCollider& collider = root->Add<BoxCollider>();
  collider.size = box;
  collider.material = GamePhysicsMaterial(material);
  Properties& properties = root->Add<Properties>();
  properties.canBeTaken = true;
  // The material alone decides this: the cloth bandage and the wooden splint can burn, the metal
  // and glass items cannot.
  properties.canBurn = material == GameMaterial::Cloth || material == GameMaterial::Wood;
  AddHitSounds(*root);
  AddWaterSensor(*root, true);
  return root;
}

// Drawn at its own size but stretched by the items' code to fit a limb.
void Sliced(SceneObject& item) {
  // Call this after `Item`: it needs the renderer to exist and its sprite to be set, since the
  // starting size is read from that sprite.
  SpriteRenderer& renderer = *item.Get<SpriteRenderer>();
  renderer.drawMode = SpriteDrawMode::Sliced;
  renderer.size = renderer.sprite.Size();
}

Ref<AudioSource> Sound(World& world, Ref<SceneObject> root, std::string_view name, std::string_view clip,
                       bool loop = false) {
  // The impact sounds own the root's audio sources: every other sound plays on a child.
  AudioSource& source = TemplateChild(world, root, name)->Add<AudioSource>();
  // Just the first recording of the key is used. With none, the source is still made and returned,
  // but without a clip.
  const std::vector<AudioClip>& clips = GameSounds(clip);
  if (!clips.empty()) source.clip = clips.front();
  source.loop = loop;
  source.output = MixerGroup::Effects;
  return Ref<AudioSource>(&source);
}

const AudioClip& FirstClip(std::string_view key) {
  // The function returns a reference, so the empty clip has to outlive the call; a plain local
  // would leave the caller with a dangling reference.
  static const AudioClip none;
  const std::vector<AudioClip>& clips = GameSounds(key);
  return clips.empty() ? none : clips.front();
}

// A short burst of small specks of one colour that removes itself.
Template Burst(World& world, const char* name, Color colour, int count, float speed, float gravity) {
  Ref<SceneObject> root = world.CreateDormant(name);
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.duration = 0.2f;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = gravity;
  p.main.startLifetime = {0.3f, 0.8f};
  // The slowest speck gets 30% of the given speed: 2.5 gives a range of 0.75 to 2.5.
  p.main.startSpeed = {speed * 0.3f, speed};
  p.main.startSize = {0.03f, 0.08f};
  // The range runs from the given colour to white at the same alpha, so a translucent colour gets
  // no opaque specks.
  p.main.startColor = MinMaxColor(colour, Color(1, 1, 1, colour.a));
  // With no steady rate, the single burst at time 0 is the whole emission, so `count` is the
  // number of specks.
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = count}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.05f;
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 1}, {1, 0}};
  p.orderInLayer = kOverBody;
  return world.MakeTemplate(root);
}

Template MakeBandage(World& world) {
  Ref<SceneObject> root = Item(world, "Bandage", "medical/bandage", {0.3f, 0.34f}, GameMaterial::Cloth, 0.1f);
  Bandage& bandage = root->Add<Bandage>();
  bandage.bandageTiles = GameSprite("medical/bandage_wrap");
  bandage.wearSounds = GameSounds("medical/bandage_wrap");
  bandage.sortingPos = kInFrontOfLimb;
  return world.MakeTemplate(root);
}

Template MakeSplint(World& world) {
  Ref<SceneObject> root = Item(world, "Splint", "medical/splint", {0.26f, 0.5f}, GameMaterial::Wood, 0.25f);
  Sliced(*root);
  Splint& splint = root->Add<Splint>();
  splint.wearSounds = GameSounds("medical/splint_fasten");
  splint.sortingPos = kInFrontOfLimb;
  return world.MakeTemplate(root);
}

Template MakeLimbConnector(World& world) {
  Ref<SceneObject> root =
      Item(world, "Limb connector", "medical/limb_connector", {0.32f, 0.22f}, GameMaterial::Metal, 0.4f);
  Sliced(*root);
  LimbConnector& connector = root->Add<LimbConnector>();
  Ref<SceneObject> disc = TemplateChild(world, root, "Disc");
  SpriteRenderer& discRenderer = disc->Add<SpriteRenderer>();
  discRenderer.sprite = GameSprite("medical/connector_disc");
  discRenderer.orderInLayer = 1;
  connector.spinner = discRenderer;
  // The hum loops, so it gets a source of its own; the fasten and release sounds are handed over
  // as bare clips.
  connector.grabSource = Sound(world, root, "Hum", "medical/connector_hum", true);
  connector.wearSound = FirstClip("medical/connector_fasten");
  connector.takeOffSound = FirstClip("medical/connector_release");
  connector.wearEffect = Burst(world, "Connector Sparks", Color(0.95f, 0.64f, 0.23f, 1), 24, 2.5f, 0.6f);
  connector.wearEffectUnderwater = MakeBubbleBurst(world);
  connector.sortingPos = kInFrontOfLimb;
  return world.MakeTemplate(root);
}

Template MakeHeartMonitor(World& world) {
  Ref<SceneObject> root =
      Item(world, "Heart monitor", "medical/heart_monitor", {0.68f, 0.6f}, GameMaterial::Metal, 3);
  HeartMonitor& monitor = root->Add<HeartMonitor>();
  // The screen's collider is the box that `Item` added, not a second one.
  monitor.monitor = Ref<Collider>(root->Get<BoxCollider>());
  monitor.traceScale = 1.7f;
  monitor.traceOrigin = Vec2(-0.03f, 0.21f);
  LineRenderer& trace = TemplateChild(world, root, "Trace")->Add<LineRenderer>();
  trace.startWidth = trace.endWidth = 0.02f;
  trace.startColor = trace.endColor = Color(0.45f, 0.95f, 0.5f, 1);
  trace.orderInLayer = 1;
  // A glowing screen ignores the room's lights; the default material is shared, so it gets its own.
  trace.material = Material().Instance();
  // Set on the instance made just above; on the shared material it would unlight other things
  // drawn with it.
  trace.material.SetFloat("_Unlit", 1);
  monitor.lineRenderer = trace;
  Ref<SceneObject> heart = TemplateChild(world, root, "Heart");
  SpriteRenderer& heartSprite = heart->Add<SpriteRenderer>();
  heartSprite.sprite = GameSprite("medical/heart");
  heartSprite.orderInLayer = kOverBody;
  // White with alpha 0: the heart keeps its own colours but stays invisible until its alpha is
  // raised.
  heartSprite.color = Color(1, 1, 1, 0);
  monitor.heart = heart;
  monitor.heartSprite = heartSprite;
  // Beep and flatline sit on separate sources, so neither has to swap its clip for the other.
  monitor.audioSource = Sound(world, root, "Beep", "medical/monitor_beep");
  monitor.deadAudioSource = Sound(world, root, "Flatline", "medical/monitor_flatline");
  return world.MakeTemplate(root);
}

// The needle along +y: solid steel that a stuck body slides on, a glass barrel that stays solid,
// the stab trigger just past the point and the tip where it injects.
constexpr float kSyringeLength = 0.68f;
constexpr float kNeedleLength = 0.18f;
constexpr float kTriggerReach = 0.06f;

Template MakeSyringe(World& world, const SyringeKind& kind) {
  // The root's origin is the middle of the whole length, needle included, so the syringe spans y
  // from -0.34 to 0.34.
  const float tip = kSyringeLength / 2;
  Ref<SceneObject> root = Item(world, kind.name, "medical/syringe", {0.14f, kSyringeLength - kNeedleLength},
                               GameMaterial::Glass, 0.3f);
  root->Get<SpriteRenderer>()->orderInLayer = 1;  // the glass over the fluid
  // Fetched before the needle and the trigger are added, while the root has just one box collider
  // to find.
  BoxCollider& barrel = *root->Get<BoxCollider>();
  // The barrel is 0.5 long, and moving it down by 0.09 makes it cover -0.34 to 0.16. The needle's
  // box takes over from there, 0.16 to 0.34, so the two meet without overlapping.
  barrel.offset = Vec2(0, -kNeedleLength / 2);
  BoxCollider& needle = root->Add<BoxCollider>();
  needle.size = {0.04f, kNeedleLength};
  needle.offset = {0, tip - kNeedleLength / 2};
  needle.material = GamePhysicsMaterial(GameMaterial::Metal);
  BoxCollider& trigger = root->Add<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {0.03f, kNeedleLength * 0.5f + kTriggerReach};
  // The trigger is 0.09 + 0.06 = 0.15 long and centred on 0.34 - 0.045 + 0.03 = 0.325. It thus
  // reaches from 0.25, the middle of the needle, to 0.4, which is `kTriggerReach` past the point.
  trigger.offset = {0, tip - kNeedleLength * 0.25f + kTriggerReach / 2};
  // The menu shows which fluid it holds.
  root->Add<SpawnIcon>().sprite = GameSprite(std::string("medical/syringe_icon_") + kind.fluid);
  SpriteRenderer& fluid = TemplateChild(world, root, "Fluid", Vec2(0, -0.04f))->Add<SpriteRenderer>();
  fluid.sprite = GameSprite(std::string("medical/fluid_") + kind.fluid);

  Syringe& syringe = root->Add<Syringe>();
  syringe.effectName = kind.effect;
  syringe.fluidRenderer = fluid;
  syringe.fluidColor = kind.colour;
  // The needle is the one blade; the barrel is left out of the list.
  syringe.blades = {Ref<Collider>(&needle)};
  syringe.trigger = Ref<Collider>(&trigger);
  syringe.hitPos = TemplateChild(world, root, "Tip", Vec2(0, tip));
  syringe.source = Sound(world, root, "Stab Sound", "medical/syringe_inject");
  // The stab itself is given no damage; what the syringe does to a limb is named by `effectName`.
  syringe.damage = 0;
  syringe.injectEffect = Burst(world, "Injection", kind.colour, 14, 1.2f, 0.2f);
  syringe.injectSounds = GameSounds("medical/syringe_inject");
  return world.MakeTemplate(root);
}

NamedTemplates& Templates() {
  // Created on the first call and shared by builder and lookup, so both work on the same map.
  static NamedTemplates templates;
  return templates;
}

void BuildMedical(World& world) {
  auto& t = Templates();
  // Emptied first, so that a rebuild keeps no template from an earlier one.
  t.clear();
  t["Bandage"] = MakeBandage(world);
  t["Splint"] = MakeSplint(world);
  t["Limb connector"] = MakeLimbConnector(world);
  t["Heart monitor"] = MakeHeartMonitor(world);
  for (const SyringeKind& kind : kSyringes) t[kind.name] = MakeSyringe(world, kind);
}

}  // namespace

std::span<const SyringeKind> SyringeKinds() {
  // The span views the static table, so it stays valid for the whole run and copies nothing.
  return kSyringes;
}

const Template& MedicalItem(std::string_view name) {
  return FoundInFamily(Templates(), &BuildMedical, name, "medical item");
}

}  // namespace kb
