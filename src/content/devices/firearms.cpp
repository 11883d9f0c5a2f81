/*
 * Turns each row of the gun table into a spawnable template, built as a family and looked up by
 * name. MakeGun sets up body, colliders, properties and the Gun component, hangs named points on
 * the root for bullet, flash, shell and grip, and takes the effect templates from
 * GetFirearmEffects. AddMovingPart then adds the part that moves when firing. For most guns this
 * is an Animator with a "Shoot" clip whose events throw the shell and end the shot, so clip times
 * and the numbers in the table have to agree. The rotary gun has no clip and runs from its own
 * spinning component.
 */
#include "content/devices/firearms.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/built_once.h"
#include "content/devices/firearm_effects.h"
#include "content/impacts/impact_sounds.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/auto_mass.h"
#include "core/properties.h"
#include "devices/firearms/gun.h"
#include "devices/firearms/gun_companions.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/tag.h"

namespace kb {

namespace {

constexpr int kPartOrder = 1;  // moving parts draw over the body
// Shared by the single shots and by the rotary gun's loop and spin-down sounds.
constexpr float kShotVolume = 0.7f;
// Mass per unit of collider area of a gun's metal: its actions and barrels are hollow, so the
// handguns and long guns stay under what a hand lifts (3.5).
constexpr float kHollowMetalDensity = 9;

// Selects the branch of AddMovingPart, and with it where the animator sits and which components
// answer its events.
enum class Part { None, Slide, Cylinder, Bolt, Pump, Barrels, RailSlide, Emitter };

// One collider of a gun: its centre, measured from the centre of the picture, and its full width
// and height.
struct Box {
  Vec2 offset, size;
  GameMaterial material;
};

// Filled by position in the table. The first eight are all floats, so two swapped values still
// compile; keep the order here, in the rows and in the note above the table the same.
struct GunNumbers {
  float damage, penetration, recoil, shootingDelay, delay, spread, hitForce, heat;
  int bulletsPerShot;
  // True throws a case with each shot. The other guns that have a shell throw it from a
  // "ThrowShell" event in their clip, so setting both would ask for two cases.
  bool throwShell;
};

struct GunSpec {
  const char* name;
  const char* sprite;
  std::vector<Box> colliders;
  // Also decides whether the gun can burn; it is set for the two long guns with wooden stocks.
  bool floats;
  Vec2 bulletPoint, muzzlePoint, shellPoint, grip;
  // The rotary gun's 240 sends its cases down and back instead.
  float shellAngle;  // degrees: shells leave along the point's +x (120: up and back)
  GunNumbers numbers;
  // Empty for the pistol, whose flash is a picture on a child object, added along with the slide.
  std::optional<MuzzleFlashKind> flash;
  // Empty means that no case is thrown: revolver, railgun and laser pistol.
  std::optional<ShellKind> shell;
  ProjectileKind projectile;
  const char* sound;  // nullptr: the weapon's part sounds itself
  Part part;
  const char* partSprite;
  Vec2 partAt;
};

// Positions in world units from the picture's centre; barrels along +x; each bullet point lies just
// outside the colliders. Rows: name and picture; colliders; floats, then the bullet, muzzle, shell
// and grip points and the shell's angle; the numbers (damage, penetration, recoil, delay between
// shots, wind-up, spread, hit force, heat per shot, projectiles per shot, shell with every shot);
// flash, shell, projectile and shot sound; the moving part, its picture and place.
// clang-format off
const GunSpec kGuns[] = {
    {"Pistol", "firearms/pistol",
     {{{0, 0.1f}, {0.72f, 0.24f}, GameMaterial::Metal},
      {{-0.15f, -0.12f}, {0.22f, 0.22f}, GameMaterial::Metal}},
     false, {0.39f, 0.15f}, {0.36f, 0.15f}, {0.08f, 0.2f}, {-0.15f, -0.08f}, 120,
     {35, 10, -150, 0.15f, 0, 1, 0.8f, 3, 1, false},
     std::nullopt, ShellKind::Pistol, ProjectileKind::Bullet, "firearms/pistol",
     Part::Slide, "firearms/pistol_slide", {0, 0.14f}},
    {"Revolver", "firearms/revolver",
     {{{0.08f, 0.08f}, {0.72f, 0.24f}, GameMaterial::Metal},
      {{-0.28f, -0.12f}, {0.22f, 0.24f}, GameMaterial::WeaponWood}},
     false, {0.47f, 0.11f}, {0.44f, 0.11f}, {0, 0.1f}, {-0.28f, -0.1f}, 120,
     {55, 14, -300, 0.35f, 0, 0.5f, 1.2f, 4, 1, false},
     MuzzleFlashKind::Small, std::nullopt, ProjectileKind::Bullet, "firearms/revolver",
     Part::Cylinder, "firearms/revolver_cylinder", {-0.02f, 0.06f}},
    {"Rifle", "firearms/rifle",
     {{{-0.66f, -0.06f}, {0.6f, 0.18f}, GameMaterial::WeaponWood},
      {{0.1f, -0.02f}, {1.0f, 0.1f}, GameMaterial::WeaponWood},
      {{0.8f, 0.01f}, {0.4f, 0.06f}, GameMaterial::Metal}},
     true, {1.03f, 0.01f}, {1.0f, 0.01f}, {-0.12f, 0.05f}, {-0.48f, -0.1f}, 120,
     {90, 30, -600, 0.9f, 0, 0, 2, 6, 1, false},
     MuzzleFlashKind::Large, ShellKind::Rifle, ProjectileKind::Bullet, "firearms/rifle",
     Part::Bolt, "firearms/rifle_bolt", {-0.34f, 0.06f}},
    {"Shotgun", "firearms/shotgun",
     {{{-0.64f, -0.05f}, {0.56f, 0.2f}, GameMaterial::WeaponWood},
      {{-0.22f, 0.02f}, {0.36f, 0.14f}, GameMaterial::Metal},
      {{0.43f, 0.03f}, {0.94f, 0.12f}, GameMaterial::Metal}},
     true, {0.95f, 0.05f}, {0.92f, 0.05f}, {-0.3f, 0.08f}, {-0.3f, -0.1f}, 120,
     {18, 6, -900, 0.9f, 0, 6, 0.6f, 8, 8, false},
     MuzzleFlashKind::Large, ShellKind::Shotgun, ProjectileKind::Pellet, "firearms/shotgun",
     Part::Pump, "firearms/shotgun_pump", {0.34f, -0.05f}},
    {"Rotary gun", "firearms/rotary_gun",
     {{{-0.38f, 0.01f}, {1.04f, 0.3f}, GameMaterial::Metal},
      {{0.52f, 0.02f}, {0.8f, 0.24f}, GameMaterial::Metal}},
     false, {0.95f, 0.02f}, {0.92f, 0.02f}, {-0.24f, -0.14f}, {-0.54f, -0.2f}, 240,
     {25, 10, -120, 0.05f, 0, 3, 0.6f, 1.5f, 1, true},
     MuzzleFlashKind::Rotary, ShellKind::Rifle, ProjectileKind::Bullet, nullptr,
     Part::Barrels, "firearms/rotary_barrels", {0.12f, 0.02f}},
    {"Railgun", "firearms/railgun",
     {{{-0.38f, 0}, {1.08f, 0.26f}, GameMaterial::Metal},
      {{0.54f, 0.01f}, {0.76f, 0.26f}, GameMaterial::Metal}},
     false, {0.95f, 0.01f}, {0.92f, 0.01f}, {0, 0}, {-0.34f, -0.16f}, 120,
     {300, 200, -1500, 1.5f, 0.4f, 0, 6, 30, 1, false},
     MuzzleFlashKind::Rail, std::nullopt, ProjectileKind::RailSlug, "firearms/railgun",
     Part::RailSlide, "firearms/railgun_slide", {-0.16f, 0.16f}},
    {"Laser pistol", "firearms/laser_pistol",
     {{{0, 0.08f}, {0.72f, 0.22f}, GameMaterial::Metal},
      {{-0.1f, -0.14f}, {0.2f, 0.22f}, GameMaterial::Metal}},
     false, {0.42f, 0.09f}, {0.38f, 0.09f}, {0, 0}, {-0.1f, -0.12f}, 120,
     {30, 0, -20, 0.25f, 0, 0.5f, 0, 2, 1, false},
     MuzzleFlashKind::Laser, std::nullopt, ProjectileKind::LaserBolt, "firearms/laser",
     Part::Emitter, "firearms/laser_emitter", {0.31f, 0.09f}},
};
// clang-format on

NamedTemplates& Templates() {
  // Holds the templates of one world at a time; BuildFirearms empties it before filling it again.
  static NamedTemplates templates;
  return templates;
}

// Adds an empty child that marks a place on the gun, in the root's own coordinates, so that it
// moves and turns with the gun. It is created in World::Get(), which therefore has to be the world
// the gun is being built in.
Ref<SceneObject> Point(SceneObject& root, const char* name, Vec2 at, float angle = 0) {
  Ref<SceneObject> point = World::Get().Create(name, root.Self());
  point->SetLocalPosition(Vec3(at, 0));
  point->SetLocalAngle(angle);
  return point;
}

// The source gets a child of its own because the hit sounds own the sources on the gun's root.
Ref<AudioSource> Source(SceneObject& parent, const char* name, const AudioClip& clip, bool loop = false) {
  Ref<SceneObject> holder = World::Get().Create(name, parent.Self());
  AudioSource& source = holder->Add<AudioSource>();
  source.clip = clip;
  source.volume = kShotVolume;
  source.loop = loop;
  return Ref<AudioSource>(&source);
}

// Uses the first recording only, and an empty clip when the sound has none, so a missing sound
// leaves the gun silent instead of failing on an empty list.
AudioClip FirstTake(const char* sound) {
  const std::vector<AudioClip>& takes = GameSounds(sound);
  return takes.empty() ? AudioClip() : takes.front();
}

// Idle until "Shoot" is set, then the clip once and back; the clip's last event clears "Shoot".
std::shared_ptr<AnimatorController> ShootController(std::shared_ptr<AnimationClip> clip) {
  // "Shoot" is a Bool and stays set until something clears it. A clip without "StopAnimation"
  // would return to Idle and start again at once, so each clip has to end with that event.
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"Shoot", ParameterType::Bool}};
  controller->layers = {
      {.states = {
           {.name = "Idle", .transitions = {{.to = "Shoot", .conditions = {{"Shoot"}}}}},
           {.name = "Shoot", .clip = clip, .transitions = {{.to = "Idle", .hasExitTime = true}}},
       }}};
  return controller;
}

// Clip paths are relative to `object`, and the components that answer the clip's events have to be
// on it too. That is why the cases below add both to the same object.
Animator& AddShootAnimation(SceneObject& object, std::shared_ptr<AnimationClip> clip) {
  Animator& animator = object.Add<Animator>();
  animator.controller = ShootController(std::move(clip));
  return animator;
}

// The clip kicks a part back along x and returns it; `events` are (time, message) in order.
std::shared_ptr<AnimationClip> KickClip(const char* path, float length, float kickAt, float back, float home,
                                        std::vector<std::pair<float, const char*>> events) {
  // A null path gives a clip that moves nothing and only sends events. The cylinder uses it that
  // way, since its turning is done in the material.
  auto clip = std::make_shared<AnimationClip>("Shoot", length, false);
  if (path) clip->Animate(path, TransformChannel::PositionX, {{0, 0}, {kickAt, -back}, {home, 0}});
  for (auto& [time, message] : events) clip->AddEvent(time, message);
  return clip;
}

SpriteRenderer& Picture(SceneObject& object, const char* sprite, int order = 0) {
  SpriteRenderer& picture = object.Add<SpriteRenderer>();
  picture.sprite = GameSprite(sprite);
  picture.orderInLayer = order;
  return picture;
}

// Created once and kept for the run; the revolver's cylinder and the rotary barrels are both drawn
// with it.
Material SpinMaterial() {
  static Material spin("barrel_spin");
  return spin;
}

// The moving part and the components that animate it; the part's own sprite sits at `partAt`.
void AddMovingPart(SceneObject& root, Gun& gun, const GunSpec& spec) {
  // Position keys are absolute local values, so they all start from the part's own place. Without
  // it the part would jump to x = 0 at the first shot: the rifle bolt rests at -0.34 and is drawn
  // back to -0.5.
  const Vec2 base = spec.partAt;
  // Created under a passing name and renamed in each case. A clip played from the root finds the
  // part by that name, so name and path must stay the same.
  Ref<SceneObject> part = Point(root, "Part", base);
  Picture(*part, spec.partSprite, kPartOrder);
  switch (spec.part) {
    case Part::Slide: {
      // The slide kicks back; the flash picture flickers at the muzzle; the case leaves mid-stroke.
      part->name = "Slide";
      Ref<SceneObject> flash = Point(root, "FlashPicture", spec.muzzlePoint);
      // Gets no sprite here; the randomizer below holds the three pictures to show.
      SpriteRenderer& flashPicture = flash->Add<SpriteRenderer>();
      flashPicture.material = FirearmGlowMaterial();
      flashPicture.orderInLayer = kPartOrder + 1;
      auto& flicker = flash->Add<MuzzleFlashRandomizer>();
      flicker.muzzleFlash = {GameSprite("firearms/pistol_flash_0"), GameSprite("firearms/pistol_flash_1"),
                             GameSprite("firearms/pistol_flash_2")};
      flicker.duration = 0.05f;
      // The clips end before the gun may fire again, so that each shot starts from Idle: here 0.12
      // s against a delay of 0.15 s between shots. Check the table when changing either number.
      auto clip = std::make_shared<AnimationClip>("Shoot", 0.12f, false);
      clip->Animate("Slide", TransformChannel::PositionX,
                    {{0, base.x}, {0.03f, base.x - 0.12f}, {0.1f, base.x}});
      // This is the only clip that sends "Shoot", because the pistol's flash is a picture on the
      // gun and not a spawned effect. The case is thrown at 0.03 s, when the slide is furthest
      // back.
      clip->AddEvent(0, "Shoot").AddEvent(0.03f, "ThrowShell").AddEvent(0.12f, "StopAnimation");
      Animator& animator = AddShootAnimation(root, clip);
      gun.shootingAnimator = Ref<Animator>(&animator);
      auto& events = root.Add<PistolShootingAnimation>();
      events.animator = gun.shootingAnimator;
      events.mainObj = flash;
      break;
    }
    case Part::Cylinder: {
      part->name = "Cylinder";
      part->Get<SpriteRenderer>()->material = SpinMaterial();
      // Nothing is moved, so the three kick numbers are zeros. The events turn the cylinder
      // shortly after the shot and end the clip at 0.3 s, within the 0.35 s between shots.
      auto clip = KickClip(nullptr, 0.3f, 0, 0, 0, {{0.02f, "Spin"}, {0.3f, "StopAnimation"}});
      Animator& animator = AddShootAnimation(*part, clip);
      gun.shootingAnimator = Ref<Animator>(&animator);
      // Sits on the part beside the animator, where the "Spin" event arrives, and reaches the gun
      // through `main`.
      auto& spin = part->Add<MaterialSpin>();
      spin.spinMaterial = SpinMaterial();
      spin.main = root.Self();
      spin.animator = gun.shootingAnimator;
      // Counted in full turns, so six shots bring the cylinder round once.
      spin.rotationAddition = 1.0f / 6;  // one chamber
      spin.lerpTime = 0.15f;
      break;
    }
    case Part::Bolt:
    case Part::RailSlide: {
      // The bolt is worked after the shot (the case leaves then); the rail slide charges back
      // during the wind-up and snaps home as the slug leaves.
      const bool bolt = spec.part == Part::Bolt;
      part->name = bolt ? "Bolt" : "Charger";
      // Both fit their guns: 0.75 s for the rifle against 0.9 s between shots, 0.9 s for the
      // railgun against 1.5 s. The rail slide's keys at 0.38 and 0.42 s lie on either side of the
      // railgun's wind-up of 0.4 s; a change to that delay needs new keys, or the slide no longer
      // snaps home with the shot.
      auto clip = std::make_shared<AnimationClip>("Shoot", bolt ? 0.75f : 0.9f, false);
      if (bolt)
        clip->Animate(part->name, TransformChannel::PositionX,
                      {{0, base.x}, {0.25f, base.x}, {0.4f, base.x - 0.16f}, {0.6f, base.x}});
      else
        clip->Animate(part->name, TransformChannel::PositionX,
                      {{0, base.x}, {0.38f, base.x - 0.14f}, {0.42f, base.x}});
      // At 0.4 s the bolt is fully open. The railgun has no shell and so gets no such event.
      if (bolt) clip->AddEvent(0.4f, "ThrowShell");
      // Taken from the clip's length, since the two guns differ in it.
      clip->AddEvent(clip->Length(), "StopAnimation");
      Animator& animator = AddShootAnimation(root, clip);
      gun.shootingAnimator = Ref<Animator>(&animator);
      root.Add<PistolShootingAnimation>().animator = gun.shootingAnimator;
      break;
    }
    case Part::Pump: {
      part->name = "Pump";
      auto clip = std::make_shared<AnimationClip>("Shoot", 0.7f, false);
      // The animator is on the pump itself, so the path is empty. The keys are still positions
      // within the gun: from 0.34 back to 0.12 and home again. The pump waits 0.3 s, so the shot
      // comes before the reloading stroke.
      clip->Animate("", TransformChannel::PositionX,
                    {{0, base.x}, {0.3f, base.x}, {0.42f, base.x - 0.22f}, {0.6f, base.x}});
      clip->AddEvent(0.42f, "ThrowShell").AddEvent(0.7f, "StopAnimation");
      Animator& animator = AddShootAnimation(*part, clip);
      gun.shootingAnimator = Ref<Animator>(&animator);
      // The "ThrowShell" event arrives on the pump, while the gun is on the root; this component
      // is the link between them.
      part->Add<SendShellThrow>().main = root.Self();
      part->Add<PistolShootingAnimation>().animator = gun.shootingAnimator;
      break;
    }
    case Part::Barrels: {
      part->name = "Barrels";
      part->Get<SpriteRenderer>()->material = SpinMaterial();
      // Works from the Gun itself, so there is no clip and `shootingAnimator` stays unset. Without
      // clip events the cases come from `throwShell`, and the sound comes from the two sources
      // below.
      auto& spin = part->Add<MinigunSpinning>();
      spin.gunScript = Ref<Gun>(&gun);
      spin.spinMaterial = SpinMaterial();
      spin.main = root.Self();
      // The running sound repeats for as long as it is played; the spin-down plays once.
      spin.loopSource = Source(*part, "Loop", FirstTake("firearms/rotary_loop"), true);
      spin.stopSource = Source(*part, "SpinDown", FirstTake("firearms/rotary_stop"));
      break;
    }
    case Part::Emitter: {
      part->name = "Emitter";
      auto clip = std::make_shared<AnimationClip>("Shoot", 0.2f, false);
      // Both axes get the same keys, so the emitter swells to 1.6 times its size and settles back
      // by 0.15 s without being distorted.
      for (TransformChannel axis : {TransformChannel::ScaleX, TransformChannel::ScaleY})
        clip->Animate("Emitter", axis, {{0, 1.6f}, {0.15f, 1}});
      clip->AddEvent(0.2f, "StopAnimation");
      Animator& animator = AddShootAnimation(root, clip);
      gun.shootingAnimator = Ref<Animator>(&animator);
      root.Add<PistolShootingAnimation>().animator = gun.shootingAnimator;
      break;
    }
    case Part::None:
      break;
  }
}

// `delay` is the wind-up before a shot and `shootingDelay` the gap between shots; the two are
// easily confused. `hitForce` and `heat` go to fields with other names.
void SetNumbers(Gun& gun, const GunNumbers& n) {
  gun.damage = n.damage;
  gun.penetration = n.penetration;
  gun.recoil = n.recoil;
  gun.shootingDelay = n.shootingDelay;
  gun.delay = n.delay;
  gun.spread = n.spread;
  gun.bulletHitForce = n.hitForce;
  gun.temperatureAddition = n.heat;
  gun.bulletsPerShot = n.bulletsPerShot;
  gun.throwShell = n.throwShell;
}

Template MakeGun(World& world, const GunSpec& spec) {
  // Fetched first, so that the flashes, shells and projectiles exist in the current world before
  // the gun refers to them.
  const FirearmEffects& effects = GetFirearmEffects();
  Ref<SceneObject> root = world.CreateDormant(spec.name);
  root->tag = Tag("Weapon");
  Picture(*root, spec.sprite);
  root->Add<Body>();
  // Several boxes on one body follow the outline of the gun, and each has its own material, so a
  // rifle can have a wooden stock and a metal barrel.
  for (const Box& box : spec.colliders) {
    auto& collider = root->Add<BoxCollider>();
    collider.offset = box.offset;
    collider.size = box.size;
    collider.material = GamePhysicsMaterial(box.material);
  }
  Properties& properties = root->Add<Properties>();
  properties.canBurn = spec.floats;  // the wooden long guns burn; metal only glows
  properties.canBeTaken = true;
  properties.canBeActivated = true;  // a held or frozen gun offers the activate buttons
  // For the pistol the two boxes cover about 0.17 and 0.05 square units, 0.22 together, which at a
  // density of 9 makes a mass of about 2, well under the limit of 3.5.
  root->Add<AutoMass>().metalMass = kHollowMetalDensity;
  AddHitSounds(*root);
  AddWaterSensor(*root, spec.floats);

  Gun& gun = root->Add<Gun>();
  SetNumbers(gun, spec.numbers);
  Ref<SceneObject> sound = World::Get().Create("Sound", root);
  // The rotary gun has no shot sound, so its `shootSound` stays unset.
  if (spec.sound) {
    AudioSource& source = sound->Add<AudioSource>();
    source.clip = FirstTake(spec.sound);
    source.volume = kShotVolume;
    gun.shootSound = Ref<AudioSource>(&source);
  }
  // The gap to the colliders keeps a new bullet from starting inside its own gun: the pistol's
  // front box ends at 0.36 and its bullets start at 0.39. When a collider grows, move this point
  // too.
  gun.bulletTrowerPos = Point(*root, "BulletPoint", spec.bulletPoint);
  gun.muzzleFlashTransform = Point(*root, "MuzzleFlash", spec.muzzlePoint);
  gun.particle = Point(*root, "ShellPoint", spec.shellPoint, spec.shellAngle);
  properties.grabTransform = Point(*root, "Grip", spec.grip);
  // Using at() means that an enumerator without a template in the list throws here, while the gun
  // is built, instead of reading past the end. The same holds for shells and projectiles.
  if (spec.flash) gun.muzzle = effects.muzzleFlashes.at(size_t(*spec.flash));
  if (spec.shell) gun.particleSys = effects.shells.at(size_t(*spec.shell));
  gun.bullet = effects.projectiles.at(size_t(spec.projectile));
  // The check for None belongs here, because AddMovingPart creates the child and its picture
  // before it looks at the kind of part.
  if (spec.part != Part::None) AddMovingPart(*root, gun, spec);
  if (spec.projectile == ProjectileKind::RailSlug)
    root->Add<RailgunElectricEffect>().electricEffect = effects.electricArc;
  return world.MakeTemplate(root);
}

// Passed to FoundInFamily, which runs it when the family has to be built. Clearing first drops the
// templates of an earlier world. Names are the keys, so two rows with the same name would leave
// only the later one.
void BuildFirearms(World& world) {
  Templates().clear();
  for (const GunSpec& spec : kGuns) Templates()[spec.name] = MakeGun(world, spec);
}

}  // namespace

// The reference points into the family's table, which is cleared when the family is built again,
// so copy the template if it must outlast a world reset.
const Template& Firearm(std::string_view name) {
  return FoundInFamily(Templates(), &BuildFirearms, name, "firearm");
}

}  // namespace kb
