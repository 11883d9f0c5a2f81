/*
 * Builds the melee family: stab blades, a hammer, an energy blade, a frost staff, a jaw trap and a
 * circular saw. A maker starts with Item, adds colliders, child parts and the component that gives
 * the weapon its behaviour, calls Finish for mass, impact sounds and water, and ends with
 * MakeTemplate. Unlike the machines, which are built one by one, the whole family is built
 * together: BuildMelee fills the map that Templates owns, and MeleeItem looks names up in it. The
 * two spray effects are templates of their own, held by the weapon that uses them.
 */
#include "content/devices/melee.h"
#include "content/built_once.h"
#include "content/template_child.h"

#include <functional>
#include <map>
#include <string>

#include "content/impacts/impact_sounds.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/auto_mass.h"
#include "core/effects/particle_helpers.h"
#include "core/properties.h"
#include "devices/blades/blade_script.h"
#include "devices/blades/light_saber.h"
#include "devices/blades/staff.h"
#include "devices/traps/circular_saw.h"
#include "devices/traps/trap.h"
#include "interaction/spawn/spawn_icon.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

const PhysicsMaterial& Surface(GameMaterial m) {
  return GamePhysicsMaterial(m);
}

// Returns the collider so that a caller can hand it on, as the blades do with their steel; the
// offset is from the origin of `o`, not of the root.
BoxCollider& Box(SceneObject& o, Vec2 size, Vec2 offset, GameMaterial m) {
  BoxCollider& box = o.Add<BoxCollider>();
  box.size = size;
  box.offset = offset;
  box.material = Surface(m);
  return box;
}

// The stab trigger: a thin box that reaches kTriggerReach past the point, so that the blade feels
// the body before its solid edge meets it.
constexpr float kTriggerReach = 0.06f;

BoxCollider& StabTrigger(SceneObject& o, float width, float tipY, float depth) {
  BoxCollider& trigger = o.Add<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {width, depth + kTriggerReach};
  // Centres the box so that it spans from tipY - depth to tipY + kTriggerReach. For the knife,
  // with its tip at 0.39 and a depth of 0.161, that is 0.229 to 0.45.
  trigger.offset = {0, tipY - depth / 2 + kTriggerReach / 2};
  return trigger;
}

// Root with picture, body, Properties, automatic mass, impact sounds and water.
Ref<SceneObject> Item(World& world, std::string_view name, std::string_view sprite) {
  // Only the first half of an item: automatic mass, impact sounds and the water sensor come from
  // Finish, so a maker that begins here has to end there.
  Ref<SceneObject> root = world.CreateDormant(std::string(name));
  root->Add<SpriteRenderer>().sprite = GameSprite(sprite);
  root->Add<Body>();
  Properties& p = root->Add<Properties>();
  // Defaults for the family; a maker changes them afterwards, as the circular saw does to stay out
  // of the hand.
  p.canBeTaken = true;
  p.canBurn = false;
  return root;
}

// `lightness` scales every density: a blade's box is wider than its steel, and a hand lifts less
// than 3.5 kg.
void Finish(SceneObject& root, float lightness = 1, bool floats = false) {
  // The loop below walks over addresses, so it scales the members of this component in place;
  // looping over values would scale copies and change nothing. A density missing from the list
  // would keep its full weight for items of that material.
  AutoMass& mass = root.Add<AutoMass>();
  for (float* density : {&mass.clothMass, &mass.dishesMass, &mass.fleshMass, &mass.fruitMass, &mass.glassMass,
                         &mass.metalMass, &mass.paperMass, &mass.rubberMass, &mass.weaponWoodMass,
                         &mass.woodMass, &mass.concreteMass, &mass.plushMass})
    *density *= lightness;
  AddHitSounds(root);
  AddWaterSensor(root, floats);
}

// The stab sounds play on a child: the impact sounds own the root's audio sources.
Ref<AudioSource> StabSource(World& world, SceneObject& root) {
  Ref<SceneObject> holder = TemplateChild(world, root.Self(), "Stab Sound");
  AudioSource& source = holder->Add<AudioSource>();
  source.output = MixerGroup::Effects;
  return Ref<AudioSource>(&source);
}

// One row describes a whole stab blade. MakeBlade derives colliders, trigger and tip from the four
// sizes, so they have to agree with the sprite, whose middle is the origin.
struct BladeSpec {
  const char* name;
  const char* sprite;
  float bladeWidth, bladeLength;  // the steel, from the guard to the point (world units)
  float handleWidth, handleLength;
  GameMaterial handle;
  float damage;
  float lightness;  // see Finish
};

// A stab blade: the handle below the origin's guard, the steel above, the trigger at the point.
Template MakeBlade(World& world, const BladeSpec& spec) {
  Ref<SceneObject> root = Item(world, spec.name, spec.sprite);
  float total = spec.bladeLength + spec.handleLength;
  // The origin is the middle of the full length, so the guard shifts with the proportions. The
  // knife (0.46 + 0.32 = 0.78) has it at -0.39 + 0.32 = -0.07, the long-handled spear at -1.2 +
  // 2.0 = 0.8.
  float guardY = -total / 2 + spec.handleLength;
  Box(*root, {spec.handleWidth, spec.handleLength}, {0, -total / 2 + spec.handleLength / 2}, spec.handle);
  // The solid steel starts at the guard and covers 90% of the blade. On the knife it ends at -0.07
  // + 0.414 = 0.344, short of the point at 0.39, which leaves the tip to the trigger.
  BoxCollider& steel = Box(*root, {spec.bladeWidth, spec.bladeLength * 0.9f},
                           {0, guardY + spec.bladeLength * 0.45f}, GameMaterial::Metal);
  // Half as wide as the steel, so a body brushing the side of the blade is less likely to count as
  // stabbed.
  BoxCollider& trigger = StabTrigger(*root, spec.bladeWidth * 0.5f, total / 2, spec.bladeLength * 0.35f);
  BladeScript& blade = root->Add<BladeScript>();
  // Only the steel lets a stuck body slide along it: the handle stays solid, so the guard stops
  // what the blade went into.
  blade.blades = {Ref<Collider>(&steel)};
  blade.trigger = Ref<Collider>(&trigger);
  blade.hitPos = TemplateChild(world, root, "Tip");
  // The point itself, at half the full length: 0.39 for the knife, not the end of the solid box.
  blade.hitPos->SetLocalPosition(Vec3(0, total / 2, 0));
  blade.source = StabSource(world, *root);
  blade.damage = spec.damage;
  Finish(*root, spec.lightness);
  return world.MakeTemplate(root);
}

// The name is both the object's name and the key MeleeItem finds it by. The sizes go steel first,
// then handle, each as width and length.
const BladeSpec kBlades[] = {
    {"Knife", "melee/knife", 0.1f, 0.46f, 0.1f, 0.32f, GameMaterial::Rubber, 100, 0.3f},        // 0.5 kg
    {"Sword", "melee/sword", 0.14f, 1.12f, 0.1f, 0.44f, GameMaterial::WeaponWood, 120, 0.35f},  // 1.7 kg
    {"Spear", "melee/spear", 0.16f, 0.4f, 0.08f, 2.0f, GameMaterial::WeaponWood, 100, 0.5f},    // 1.9 kg
};

Template MakeHammer(World& world) {
  // A blunt tool: all its weight in the steel head, so a swing lands hard.
  Ref<SceneObject> root = Item(world, "Hammer", "melee/hammer");
  // The handle reaches up to 0.26 and the head starts at 0.22, so the two boxes overlap and leave
  // no gap for something thin to catch in.
  Box(*root, {0.12f, 0.76f}, {0, -0.12f}, GameMaterial::WeaponWood);
  Box(*root, {0.48f, 0.24f}, {0, 0.34f}, GameMaterial::Metal);
  Finish(*root, 0.6f);  // 2.9 kg
  return world.MakeTemplate(root);
}

Template MakeEnergyBlade(World& world) {
  Ref<SceneObject> root = Item(world, "Energy blade", "melee/energy_blade_hilt");
  root->Get<Properties>()->canBeActivated = true;
  Box(*root, {0.14f, 0.44f}, {0, 0}, GameMaterial::Metal);
  // The blade is a part of the hilt: its joints live on the hilt's body.
  Ref<SceneObject> beam = TemplateChild(world, root, "Blade");
  // The top of the hilt, whose box is 0.44 high and centred on the origin. Positions on the beam
  // count from here, so its tip at 1.2 is 1.42 above the hilt's centre.
  beam->SetLocalPosition(Vec3(0, 0.22f, 0));
  SpriteRenderer& glow = beam->Add<SpriteRenderer>();
  glow.sprite = GameSprite("melee/energy_blade_beam");
  // Light adds to what is behind it, and the room's lights do not shade it.
  glow.material = Material("sprite", BlendMode::Additive);
  glow.material.SetFloat("_Unlit", 1);
  BoxCollider& edge = Box(*beam, {0.1f, 1.08f}, {0, 0.54f}, GameMaterial::Metal);
  // Spans 0.8 to 1.26 on the beam, while the solid edge ends at 1.08; a body is felt before the
  // edge pushes it away.
  BoxCollider& trigger = StabTrigger(*beam, 0.06f, 1.2f, 0.4f);
  BladeScript& blade = beam->Add<BladeScript>();
  blade.blades = {Ref<Collider>(&edge)};
  blade.trigger = Ref<Collider>(&trigger);
  blade.hitPos = TemplateChild(world, beam, "Tip");
  blade.hitPos->SetLocalPosition(Vec3(0, 1.2f, 0));
  // Hung on the hilt, not on the beam, so the sound does not depend on the beam object being
  // active.
  blade.source = StabSource(world, *root);
  blade.damage = 160;
  blade.materialFilter = "mcadoij";  // the energy cuts rubber and paper too
  root->Add<SpawnIcon>().sprite = GameSprite("melee/energy_blade_icon");
  LightSaber& saber = root->Add<LightSaber>();
  saber.blade = beam;
  // Handed over after the blend mode and _Unlit are set, so the saber gets the finished material.
  saber.bladeMaterial = glow.material;
  Finish(*root, 0.3f);  // 1.6 kg
  return world.MakeTemplate(root);
}

// A one-shot effect that cleans up after itself: all 90 particles leave at time 0, none follow,
// and the object goes when the last has faded.
Template MakeFreezeBurst(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Freeze Burst");
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.duration = 0.3f;
  p.main.simulationSpace = SimulationSpace::World;
  // The sound is on the same object and ends with it. The longest particle lives 1.2 seconds, so a
  // longer clip would be cut off.
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = 0.1f;
  p.main.startLifetime = {0.5f, 1.2f};
  p.main.startSpeed = {1.5f, 4.5f};
  p.main.startSize = {0.06f, 0.16f};
  p.main.startColor = MinMaxColor(Color(0.75f, 0.92f, 1, 0.9f), Color(0.95f, 1, 1, 0.7f));
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = 90}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.3f;
  p.sizeOverLifetime.enabled = true;
  // Each flake grows from 0.4 of its size to full at 30% of its life, then shrinks to nothing, so
  // none pops out of view.
  p.sizeOverLifetime.size.keys = {{0, 0.4f}, {0.3f, 1}, {1, 0}};
  p.orderInLayer = 10;
  AudioSource& sound = root->Add<AudioSource>();
  sound.clip = GameSounds("melee/freeze").front();
  sound.playOnCreate = true;
  sound.output = MixerGroup::Effects;
  return world.MakeTemplate(root);
}

Template MakeFrostStaff(World& world) {
  Ref<SceneObject> root = Item(world, "Frost staff", "melee/frost_staff");
  // The wooden shaft runs from -0.9 to 0.54 and the glass head from 0.56 to 0.88, each with its
  // own surface for impacts.
  Box(*root, {0.08f, 1.44f}, {0, -0.18f}, GameMaterial::WeaponWood);
  Box(*root, {0.2f, 0.32f}, {0, 0.72f}, GameMaterial::Glass);
  Staff& staff = root->Add<Staff>();
  staff.freezeEffect = MakeFreezeBurst(world);
  staff.localProperties = Ref<Properties>(root->Get<Properties>());
  Finish(*root, 0.7f);  // 1.6 kg
  return world.MakeTemplate(root);
}

// ---- jaw trap ----
constexpr float kJawClosedAngle = 84;  // degrees each jaw stands up when shut
// Shutting turns a jaw 84 degrees in 0.06 seconds, 1400 degrees a second; opening takes over eight
// times as long. Each time is both the clip's length and its last key, so the motion fills the
// clip.
constexpr float kSnapTime = 0.06f;     // seconds
constexpr float kOpenTime = 0.5f;

// "Set" has no clip, so a new trap lies open without moving; starting in "Open" would show it shut
// and then opening. From there Close leads to "Closed", Activate to "Open", and Close back to
// "Closed"; "Set" is not entered again.
ControllerRef TrapController() {
  auto shut = std::make_shared<AnimationClip>("Close", kSnapTime, false);
  // The clips find the jaws by child name, so these strings must match the names MakeJawTrap gives
  // them. The left arm points to -x, so a negative turn raises it; the right one needs the
  // opposite sign.
  shut->Animate("Jaw Left", TransformChannel::Angle, {{0, 0}, {kSnapTime, -kJawClosedAngle}});
  shut->Animate("Jaw Right", TransformChannel::Angle, {{0, 0}, {kSnapTime, kJawClosedAngle}});
  auto open = std::make_shared<AnimationClip>("Open", kOpenTime, false);
  // Starts at the angle where the shutting clip ended, so the jaws do not jump when the state
  // changes.
  open->Animate("Jaw Left", TransformChannel::Angle, {{0, -kJawClosedAngle}, {kOpenTime, 0}});
  open->Animate("Jaw Right", TransformChannel::Angle, {{0, kJawClosedAngle}, {kOpenTime, 0}});
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"Close", ParameterType::Trigger}, {"Activate", ParameterType::Trigger}};
  controller->layers = {
      {.states = {
           {.name = "Set", .transitions = {{.to = "Closed", .conditions = {{"Close"}}}}},
           {.name = "Closed", .clip = shut, .transitions = {{.to = "Open", .conditions = {{"Activate"}}}}},
           {.name = "Open", .clip = open, .transitions = {{.to = "Closed", .conditions = {{"Close"}}}}},
       }}};
  return controller;
}

// `side` is -1 or 1 and mirrors both picture and collider. The jaw has no body of its own: its
// collider belongs to the root's body, and the animation turns it.
Ref<SceneObject> Jaw(World& world, Ref<SceneObject> root, const char* name, float side) {
  Ref<SceneObject> jaw = TemplateChild(world, root, name);
  jaw->SetLocalPosition(Vec3(0, 0.03f, 0));  // on the hinge at the plate's centre
  jaw->Add<SpriteRenderer>().sprite =
      GameSprite(side < 0 ? "melee/jaw_trap_jaw_left" : "melee/jaw_trap_jaw_right");
  // Reaches from 0.03 to 0.53 out from the hinge. Lying open its underside is at 0.03 + 0.02 -
  // 0.03 = 0.02, flush with the top of the plate.
  Box(*jaw, {0.5f, 0.06f}, {side * 0.28f, 0.02f}, GameMaterial::Metal);
  return jaw;
}

Template MakeJawTrap(World& world) {
  Ref<SceneObject> root = Item(world, "Jaw trap", "melee/jaw_trap_base");
  Properties& properties = *root->Get<Properties>();
  properties.canBeActivated = true;
  BoxCollider& plate = Box(*root, {1.2f, 0.1f}, {0, -0.03f}, GameMaterial::Metal);
  BoxCollider& sensor = root->Add<BoxCollider>();
  // Feels what steps in without holding it up. It spans 0.03 to 0.25 in height, just above the
  // plate's top at 0.02, and 0.25 to either side of the hinge.
  sensor.isTrigger = true;
  sensor.size = {0.5f, 0.22f};
  sensor.offset = {0, 0.14f};
  Trap& trap = root->Add<Trap>();
  trap.part1 = Jaw(world, root, "Jaw Left", -1);
  trap.part2 = Jaw(world, root, "Jaw Right", 1);
  Animator& animator = root->Add<Animator>();
  animator.controller = TrapController();
  trap.animator = Ref<Animator>(&animator);
  // The solid plate, not the sensor, though both are box colliders on the root.
  trap.thisCollider = Ref<Collider>(&plate);
  trap.closeSound = GameSounds("melee/trap_close").front();
  root->Add<SpawnIcon>().sprite = GameSprite("melee/jaw_trap_icon");
  Finish(*root);
  return world.MakeTemplate(root);
}

// ---- circular saw ----
ParticleSystem& AddSparks(World& world, SceneObject& root) {
  Ref<SceneObject> holder = TemplateChild(world, root.Self(), "Sparks");
  ParticleSystem& p = holder->Add<ParticleSystem>();
  p.main.looping = true;
  // Loops but stays silent until started, so an idle saw throws no sparks.
  p.main.playOnCreate = false;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.gravityModifier = 0.8f;
  p.main.startLifetime = {0.15f, 0.45f};
  p.main.startSpeed = {3, 7};
  p.main.startSize = {0.03f, 0.07f};
  p.main.startColor = MinMaxColor(Color(1, 0.95f, 0.6f), Color(1, 0.6f, 0.2f));
  p.emission.rateOverTime = 260;
  p.shape.type = ShapeType::Cone;
  p.shape.angle = 35;
  p.shape.radius = 0.02f;
  p.orderInLayer = 12;
  return p;
}

// A short spray that removes itself: 0.25 seconds at 160 a second gives about 40 drops, and the
// last is gone after 0.25 + 0.8 = 1.05 seconds.
Template MakeSawJuice(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Saw Juice");
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.duration = 0.25f;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = 1;
  p.main.startLifetime = {0.3f, 0.8f};
  p.main.startSpeed = {1.5f, 4};
  p.main.startSize = {0.04f, 0.09f};
  p.emission.rateOverTime = 160;
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.05f;
  p.collision.enabled = true;
  // Little bounce and heavy damping make drops settle where they land instead of skipping away.
  p.collision.bounce = 0.05f;
  p.collision.dampen = 0.9f;
  p.collision.sendCollisionMessages = false;
  p.orderInLayer = 11;
  ParticleColorSet& colour = root->Add<ParticleColorSet>();
  colour.particleSystems = {Ref<ParticleSystem>(&p)};
  return world.MakeTemplate(root);
}

AudioSource& SawSource(World& world, SceneObject& root, const char* name, const char* sound, bool loop) {
  Ref<SceneObject> holder = TemplateChild(world, root.Self(), name);
  AudioSource& source = holder->Add<AudioSource>();
  // A null `sound` leaves the source without a clip, as for "Cut Short", whose takes go to the saw
  // as a list instead.
  if (sound) source.clip = GameSounds(sound).front();
  source.loop = loop;
  source.volume = 0.7f;
  source.output = MixerGroup::Effects;
  return source;
}

Template MakeCircularSaw(World& world) {
  Ref<SceneObject> root = Item(world, "Circular saw", "melee/circular_saw_housing");
  root->Get<Properties>()->canBeActivated = true;
  root->Get<Properties>()->canBeTaken = false;
  Box(*root, {1.4f, 0.24f}, {0, -0.14f}, GameMaterial::Metal);
  Box(*root, {0.38f, 0.2f}, {0, 0.08f}, GameMaterial::Metal);
  Ref<SceneObject> disc = TemplateChild(world, root, "Blade");
  // With a radius of 0.45 the disc spans -0.19 to 0.71. It stands 0.53 clear of the housing's top
  // at 0.18 and stays above the base's underside at -0.26, so the saw rests on its housing and not
  // on the teeth.
  disc->SetLocalPosition(Vec3(0, 0.26f, 0));
  SpriteRenderer& picture = disc->Add<SpriteRenderer>();
  picture.sprite = GameSprite("melee/circular_saw_blade");
  picture.orderInLayer = -1;  // behind the housing
  // The disc has no body, so this collider counts as part of the housing's body and spinning the
  // disc needs no joint.
  CircleCollider& edge = disc->Add<CircleCollider>();
  edge.radius = 0.45f;
  edge.material = Surface(GameMaterial::Metal);
  CircularSaw& saw = root->Add<CircularSaw>();
  saw.blade = disc;
  saw.bladeCollider = Ref<Collider>(&edge);
  saw.sawParticles = Ref<ParticleSystem>(&AddSparks(world, *root));
  saw.juiceParticles = MakeSawJuice(world);
  saw.loopSource = Ref<AudioSource>(&SawSource(world, *root, "Motor", "melee/saw_loop", true));
  saw.cutSource = Ref<AudioSource>(&SawSource(world, *root, "Cut", "melee/saw_cut", true));
  saw.cutShortSource = Ref<AudioSource>(&SawSource(world, *root, "Cut Short", nullptr, false));
  saw.cutSounds = GameSounds("melee/saw_short");
  root->Add<SpawnIcon>().sprite = GameSprite("melee/circular_saw_icon");
  Finish(*root);
  return world.MakeTemplate(root);
}

// A static inside a function, so the map exists by the first call, whichever of BuildMelee and
// MeleeItem comes first.
NamedTemplates& Templates() {
  static NamedTemplates templates;
  return templates;
}

void BuildMelee(World& world) {
  auto& t = Templates();
  // Drops the templates of an earlier build before refilling. References MeleeItem returned before
  // that must not be kept across a rebuild.
  t.clear();
  for (const BladeSpec& spec : kBlades) t[spec.name] = MakeBlade(world, spec);
  t["Hammer"] = MakeHammer(world);
  t["Energy blade"] = MakeEnergyBlade(world);
  t["Frost staff"] = MakeFrostStaff(world);
  t["Jaw trap"] = MakeJawTrap(world);
  t["Circular saw"] = MakeCircularSaw(world);
}

}  // namespace

const Template& MeleeItem(std::string_view name) {
  return FoundInFamily(Templates(), &BuildMelee, name, "melee item");
}

}  // namespace kb
