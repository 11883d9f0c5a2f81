/*
 * Builds the launchers and what they fire, each as a template looked up by name through
 * LauncherTemplate and kMakers. Each maker starts with Weapon for the picture, body and colliders,
 * adds the firing component with its projectile or effect templates, and calls MakeTemplate last,
 * once all parts are attached. The rocket launcher, grenade launcher and crossbow fire through an
 * ItemThrower, the homing gun through a Gun and the pulse emitter through a Pulse. The random gun
 * carries a Gun and an ItemThrower on child objects, with a LoolGun on the root. Positions are
 * local, with the barrel along +x.
 */
#include "content/devices/launchers.h"

#include <functional>
#include <map>
#include <string>

#include "content/built_once.h"
#include "content/devices/explosion_effects.h"
#include "content/devices/launcher_effects.h"
#include "content/impacts/impact_sounds.h"
#include "content/misc/misc_props.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/effects/particle_helpers.h"
#include "core/properties.h"
#include "devices/explosives/arming_companions.h"
#include "devices/explosives/detonator.h"
#include "devices/firearms/gun.h"
#include "devices/firearms/lool_gun.h"
#include "devices/firearms/pulse.h"
#include "devices/launchers/arrow.h"
#include "devices/launchers/item_thrower.h"
#include "devices/launchers/proto_bullet.h"
#include "devices/launchers/rocket.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

constexpr int kProjectileLayer = 4;
constexpr int kWeaponOrder = 2;  // in front of props, behind the hand that holds it

// ---- parts ----

struct Box {
  // Size is the full width and height, and offset is the box's centre relative to the object. A
  // box of width 1.1 at x 0.15 therefore reaches from -0.4 to 0.7.
  Vec2 size;
  Vec2 offset{0};
};

// Takes only the first clip of the key's list. The empty check is needed because front() on an
// empty vector is undefined; a key without clips gives an empty AudioClip.
AudioClip FirstSound(const char* key) {
  const std::vector<AudioClip>& clips = GameSounds(key);
  return clips.empty() ? AudioClip() : clips.front();
}

// Makes an empty child that marks a place, such as a muzzle or launch point. Being a child, it
// moves and turns with the weapon.
Ref<SceneObject> Point(World& world, Ref<SceneObject> parent, const char* name, Vec2 at) {
  Ref<SceneObject> point = world.Create(name, parent);
  point->SetLocalPosition(Vec3(at, 0));
  return point;
}

Ref<AudioSource> AddShotSound(World& world, Ref<SceneObject> root, const char* key) {
  // On a child: the hit-sound component owns the sources on the root.
  Ref<SceneObject> holder = world.Create("Shot Sound", root);
  AudioSource& source = holder->Add<AudioSource>();
  source.clip = FirstSound(key);
  source.output = MixerGroup::Effects;
  return source;
}

// Adds a separate collider per box, all on the same object and with the same material, so an
// L-shaped weapon needs no child objects for its grip.
void AddBoxes(SceneObject& root, std::initializer_list<Box> boxes, GameMaterial material) {
  for (const Box& b : boxes) {
    BoxCollider& box = root.Add<BoxCollider>();
    box.size = b.size;
    box.offset = b.offset;
    box.material = GamePhysicsMaterial(material);
  }
}

// A weapon the hand can lift: picture, body of the given mass, colliders, the object component.
Ref<SceneObject> Weapon(World& world, const char* name, const char* sprite, float mass,
                        std::initializer_list<Box> boxes, GameMaterial material) {
  // The root starts dormant so that the maker can go on adding parts before anything runs. Each
  // caller must finish with MakeTemplate.
  Ref<SceneObject> root = world.CreateDormant(name);
  root->tag = Tag("Weapon");
  SpriteRenderer& picture = root->Add<SpriteRenderer>();
  picture.sprite = GameSprite(sprite);
  picture.orderInLayer = kWeaponOrder;
  root->Add<Body>().SetMass(mass);
  AddBoxes(*root, boxes, material);
  Properties& properties = root->Add<Properties>();
  properties.canBeActivated = true;
  // Follows from the material: the crossbow, made of WeaponWood, can burn, while the metal
  // launchers cannot.
  properties.canBurn = material != GameMaterial::Metal;
  AddHitSounds(*root);
  AddWaterSensor(*root, false);
  return root;
}

// A thrown or fired thing: picture, light body, one box, the object component.
Ref<SceneObject> Projectile(World& world, const char* name, const char* sprite, float mass, Box box,
                            GameMaterial material) {
  Ref<SceneObject> root = world.CreateDormant(name);
  root->Add<SpriteRenderer>().sprite = GameSprite(sprite);
  Body& body = root->Add<Body>();
  body.SetMass(mass);
  body.SetContinuous(true);  // a lone fast body: no tunnelling through planks
  AddBoxes(*root, {box}, material);
  // Independent of the material, unlike in Weapon: the arrow has the physics of wood and still
  // does not burn.
  root->Add<Properties>().canBurn = false;
  AddHitSounds(*root);
  AddWaterSensor(*root, false);
  return root;
}

// ---- projectiles ----

struct BlastSpec {
  // Filled by position, so the order matters: {4.5f, 4, 90, 350} means radius 4.5, power 4, damage
  // 90 and heat 350.
  float radius, power, damage, heat;
};

// Attaches two cooperating components: the Detonator holds the explosion's numbers and effects,
// and DetonateOnImpact refers to it and sets it off on a hard enough hit. The Detonator comes back
// so that the caller can add a fuse, as the grenade does.
Detonator& AddWarhead(SceneObject& root, BlastSpec blast, float impactSpeed) {
  const BlastEffects& effects = BlastEffectsFor(BlastSize::Grenade);
  Detonator& d = root.Add<Detonator>();
  d.explosionRadius = blast.radius;
  d.explosionPower = blast.power;
  d.explosionDamage = blast.damage;
  d.temperatureAddition = blast.heat;
  d.explosionSound = FirstSound("explosives/blast");
  // Both versions of the effect are handed over, for air and for water. Rocket and grenade share
  // the Grenade-size effects, so their blasts differ in numbers but not in looks.
  d.explosionEffect = effects.dry;
  d.explosionEffectUnderWater = effects.underWater;
  d.spawnOnExplosion = {effects.shrapnel};
  DetonateOnImpact& impact = root.Add<DetonateOnImpact>();
  impact.detonator = d;
  impact.detonateForce = impactSpeed;
  return d;
}

// Combines a Projectile body, a separate picture for the fins, the exhaust, the Rocket component
// and a warhead with no fuse of its own.
Template MakeRocket(World& world) {
  Ref<SceneObject> root =
      Projectile(world, "Rocket", "launchers/rocket", 0.6f, {{0.68f, 0.12f}}, GameMaterial::Metal);
  Ref<SceneObject> fins = world.Create("Fins", root);
  fins->SetLocalPosition(Vec3(-0.26f, 0, 0));
  fins->Add<SpriteRenderer>().sprite = GameSprite("launchers/rocket_fins");
  // The body is 0.68 long, so its tail lies at x -0.34, and the nozzle at -0.36 puts the flame
  // just behind it. Changing the rocket's length means moving this point and the fins.
  AddRocketExhaust(world, root, Vec2(-0.36f, 0));
  root->Add<Rocket>().wings = fins;
  AddWarhead(*root, {4.5f, 4, 90, 350}, 1);  // any touch sets it off
  return world.MakeTemplate(root);
}

// Has two ways to go off: a hit above the impact threshold of 7, or the fuse set below. The
// rocket's threshold is only 1.
Template MakeLauncherGrenade(World& world) {
  Ref<SceneObject> root = Projectile(world, "Launcher Grenade", "launchers/launcher_grenade", 0.25f,
                                     {{0.22f, 0.13f}}, GameMaterial::Metal);
  Detonator& d = AddWarhead(*root, {4, 2.5f, 70, 300}, 7);  // a glancing bounce only arms it
  // Seconds from arming to the blast, so a grenade that lands softly still explodes.
  d.delay = 2.5f;
  d.activationInput = 1;  // armed as it leaves the barrel
  return world.MakeTemplate(root);
}

Template MakeArrow(World& world) {
  Ref<SceneObject> root =
      Projectile(world, "Arrow", "launchers/arrow", 0.08f, {{0.86f, 0.06f}}, GameMaterial::Wood);
  Arrow& arrow = root->Add<Arrow>();
  // The same 0.86 as the collider's width above; the two have to change together.
  arrow.length = 0.86f;
  arrow.hitSound = FirstSound("launchers/arrow_hit");
  return world.MakeTemplate(root);
}

// A glowing round that steers; `randomGlow`: each round glows its own colour between red and blue.
Template MakeRound(World& world, const char* name, Color trailColor, bool randomGlow = false) {
  // Built without Projectile, since a round needs a circle collider, its own layer and tag, and no
  // gravity, and goes without hit sounds, a water sensor or Properties.
  Ref<SceneObject> root = world.CreateDormant(name);
  root->tag = Tag("Bullet");
  root->SetLayer(kProjectileLayer);
  SpriteRenderer& glow = root->Add<SpriteRenderer>();
  glow.sprite = GameSprite("launchers/homing_round");
  glow.orderInLayer = 15;
  if (randomGlow) root->Add<RandomColor>().spriteRenderer = glow;
  Body& body = root->Add<Body>();
  body.SetMass(0.02f);
  // Without gravity the round does not sink, so its path is left to its speed and steering.
  body.SetGravityScale(0);
  body.SetContinuous(true);
  CircleCollider& collider = root->Add<CircleCollider>();
  collider.radius = 0.06f;
  TrailRenderer& trail = root->Add<TrailRenderer>();
  trail.time = 0.25f;
  // At an x-scale of 1 this comes to 2.5 x 0.04 = 0.1 units, a little less than the round's
  // collision diameter of 0.12.
  trail.startWidth = 2.5f;  // scaled by the round's x-scale x 0.04 when it starts
  trail.startColor = trailColor;
  trail.endColor = trailColor.WithAlpha(0);
  // One below the glow's 15, so the trail runs behind the round's picture.
  trail.orderInLayer = 14;
  ProtoBullet& round = root->Add<ProtoBullet>();
  round.speed = 40;  // slow enough to be seen steering
  round.rigbody = body;
  return world.MakeTemplate(root);
}

// The template is kept in a static and built by the first call, while it is still empty; later
// calls return the same one. The random gun does not use it and builds its own round with another
// trail colour.
const Template& HomingRound() {
  static Template round;
  if (!round) round = MakeRound(World::Get(), "Homing Round", Color(0.45f, 0.85f, 1, 0.9f));
  return round;
}

// ---- launchers ----

struct ThrowerSpec {
  // Filled by position in the makers: what to throw, where from, how hard, how often, how much
  // scatter and which sound.
  Template obj;
  Vec2 launchPoint;
  // What matters is force over mass. The rocket gets 120 / 0.6 = 200 and the grenade 700 / 0.25 =
  // 2800, so the grenade leaves 14 times as fast. If a projectile's mass changes, its force must
  // change with it to keep the launch speed.
  float force;          // N for one physics step
  float shootingDelay;  // seconds
  float spread;         // degrees
  const char* sound;
};

// Gives `host` the thrower and the two children it refers to, the launch point and the sound
// source. The host is usually the weapon's root, but for the random gun it is a child.
ItemThrower& AddThrower(World& world, Ref<SceneObject> host, const ThrowerSpec& spec) {
  ItemThrower& thrower = host->Add<ItemThrower>();
  thrower.obj = spec.obj;
  thrower.objThrower = Point(world, host, "Launch Point", spec.launchPoint);
  thrower.rotationAddition = 0;  // the launch point faces along the barrel
  thrower.force = spec.force;
  thrower.shootingDelay = spec.shootingDelay;
  thrower.shootingSpread = spec.spread;
  thrower.shootSound = AddShotSound(world, host, spec.sound);
  return thrower;
}

// The RocketLauncher component is given the back blast as its particle system, so the effect
// appears behind the tube and not at the muzzle.
Template RocketLauncherTemplate(World& world) {
  Ref<SceneObject> root =
      Weapon(world, "Rocket launcher", "launchers/rocket_launcher", 3,
             {{{1.62f, 0.22f}, {0.06f, 0.01f}}, {{0.16f, 0.16f}, {-0.1f, -0.27f}}}, GameMaterial::Metal);
  AddThrower(world, root, {MakeRocket(world), {0.95f, 0.01f}, 120, 1.6f, 0, "launchers/rocket_launch"});
  // The tube's collider reaches from x -0.75 to 0.87 (centre 0.06, width 1.62). The blast
  // therefore starts 0.11 behind its rear end, and the launch point lies 0.08 beyond the front.
  ParticleSystem& blast = AddBackBlast(world, root, Vec2(-0.86f, 0.01f));
  root->Add<RocketLauncher>().partSystem = blast;
  return world.MakeTemplate(root);
}

// Uses the same RocketLauncher component as the rocket launcher, but with a muzzle flash in place
// of a back blast.
Template GrenadeLauncherTemplate(World& world) {
  Ref<SceneObject> root =
      Weapon(world, "Grenade launcher", "launchers/grenade_launcher", 2.6f,
             {{{1.1f, 0.16f}, {0.15f, 0.07f}}, {{0.36f, 0.28f}, {0.04f, 0.05f}}}, GameMaterial::Metal);
  AddThrower(world, root,
             {MakeLauncherGrenade(world), {0.78f, 0.08f}, 700, 0.7f, 1.5f, "launchers/grenade_launch"});
  Ref<SceneObject> muzzle = Point(world, root, "Muzzle", Vec2(0.72f, 0.08f));
  // The flash is part of the launcher and is played again for each shot, hence false: it must not
  // remove itself.
  root->Add<RocketLauncher>().partSystem = AddLauncherFlash(world, muzzle, 0.8f, false);
  return world.MakeTemplate(root);
}

// Only a thrower and its sound. There is no RocketLauncher component, since a crossbow has no
// flash or blast to play.
Template CrossbowTemplate(World& world) {
  Ref<SceneObject> root =
      Weapon(world, "Crossbow", "launchers/crossbow", 1.8f,
             {{{0.9f, 0.14f}, {-0.18f, -0.01f}}, {{0.12f, 0.88f}, {0.45f, 0}}}, GameMaterial::WeaponWood);
  AddThrower(world, root, {MakeArrow(world), {0.58f, 0.03f}, 650, 0.9f, 0.5f, "launchers/crossbow_shot"});
  return world.MakeTemplate(root);
}

// A Gun and not an ItemThrower, because it fires a ProtoBullet round and spawns its flash from a
// template. That flash is scaled to 0.5, so its sparks leave at 1 to 3.
Template HomingGunTemplate(World& world) {
  Ref<SceneObject> root =
      Weapon(world, "Homing gun", "launchers/homing_gun", 1.1f,
             {{{0.96f, 0.2f}, {-0.04f, 0.03f}}, {{0.2f, 0.22f}, {-0.22f, -0.17f}}}, GameMaterial::Metal);
  Gun& gun = root->Add<Gun>();
  gun.damage = 35;
  gun.recoil = -300;
  gun.shootingDelay = 0.35f;
  gun.spread = 1.5f;
  gun.bullet = HomingRound();
  gun.muzzle = MakeLauncherFlash(world, 0.5f);
  gun.bulletTrowerPos = Point(world, root, "Bullet Point", Vec2(0.6f, 0.03f));
  gun.muzzleFlashTransform = Point(world, root, "Muzzle", Vec2(0.56f, 0.03f));
  gun.shootSound = AddShotSound(world, root, "launchers/homing_shot");
  return world.MakeTemplate(root);
}

// Fires no projectile. Pulse gets the wave template and the point in front of the horn, whose
// collider ends at x 0.61 with the emitter point at 0.64.
Template PulseEmitterTemplate(World& world) {
  Ref<SceneObject> root =
      Weapon(world, "Pulse emitter", "launchers/pulse_emitter", 2,
             {{{1.0f, 0.24f}, {-0.12f, 0}}, {{0.26f, 0.5f}, {0.48f, 0}}}, GameMaterial::Metal);
  Pulse& pulse = root->Add<Pulse>();
  pulse.pulseEffect = MakePulseWave(world);
  pulse.pulseTransform = Point(world, root, "Emitter", Vec2(0.64f, 0));
  pulse.shootSource = AddShotSound(world, root, "launchers/pulse");
  pulse.recoil = -2500;
  return world.MakeTemplate(root);
}

Template RandomGunTemplate(World& world) {
  Ref<SceneObject> root =
      Weapon(world, "Random gun", "launchers/random_gun", 1.5f,
             {{{1.04f, 0.26f}, {-0.04f, 0.07f}}, {{0.2f, 0.24f}, {-0.38f, -0.2f}}}, GameMaterial::Metal);
  // Shared by the bullet point, the confetti point and, with an extra offset, the thrower, so
  // moving the muzzle takes one change.
  constexpr Vec2 kMuzzle{0.62f, 0.03f};
  Ref<SceneObject> gunPart = world.Create("Gun", root);
  Gun& gun = gunPart->Add<Gun>();
  gun.damage = 30;
  gun.shootingDelay = 0;  // the random gun's own cooldown paces it
  gun.bullet = MakeRound(world, "Random Round", Color(1, 0.5f, 0.85f, 0.9f), true);
  gun.bulletTrowerPos = Point(world, gunPart, "Bullet Point", kMuzzle);
  Ref<SceneObject> throwerPart = world.Create("Thrower", root);
  // The toy starts 0.3 further out, at x 0.92, to leave room for its size in front of the muzzle.
  // The delay of 0 keeps the thrower from adding a cooldown to that of the random gun.
  AddThrower(world, throwerPart,
             {MiscProp("Plush toy"), kMuzzle + Vec2(0.3f, 0), 2500, 0, 10, "launchers/random_shot"});

  LoolGun& lool = root->Add<LoolGun>();
  lool.muzzleFlash = Point(world, root, "Muzzle", kMuzzle);
  lool.muzzle = MakeConfetti(world);
  lool.hitEffect = MakeSparkle(world);
  const BlastEffects& blast = BlastEffectsFor(BlastSize::Grenade);
  // LoolGun gets the same Grenade-size effects as the warheads, for use in air and under water.
  lool.explosiveEffect = blast.dry;
  lool.explosiveEffectUnderWater = blast.underWater;
  lool.detonateSound = FirstSound("explosives/blast");
  lool.shootingAudioSource = AddShotSound(world, root, "launchers/random_shot");
  Ref<LoolGun> self = lool;
  for (void (LoolGun::*action)() : {&LoolGun::GunShot, &LoolGun::ThrowerShot, &LoolGun::RandomScaler,
                                    &LoolGun::MakeExplosive, &LoolGun::AddRandomForce, &LoolGun::Ignite})
    lool.boundEvents.push_back([self, action] { (self.Get()->*action)(); });
  return world.MakeTemplate(root);
}

// The keys are the names callers pass to LauncherTemplate. The table holds functions, not
// templates, so nothing is built when the program starts.
const TemplateMakers kMakers = {
    {"Homing gun", HomingGunTemplate},
    {"Rocket launcher", RocketLauncherTemplate},
    {"Grenade launcher", GrenadeLauncherTemplate},
    {"Crossbow", CrossbowTemplate},
    {"Pulse emitter", PulseEmitterTemplate},
    {"Random gun", RandomGunTemplate},
};

}  // namespace

const Template& LauncherTemplate(std::string_view name) {
  // Static so that the finished templates outlive the call and the returned reference stays usable
  // afterwards. The last argument tells the shared helper what kind of thing is being looked up.
  static NamedTemplates built;
  return BuiltOnceByName(built, kMakers, name, "launcher");
}

}  // namespace kb
