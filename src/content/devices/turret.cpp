#include "content/devices/turret.h"
#include "content/template_child.h"

#include "content/devices/explosion_effects.h"
#include "content/devices/firearm_effects.h"
#include "content/impacts/impact_sounds.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/properties.h"
#include "devices/firearms/gun.h"
#include "devices/turret/turret.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr float kRange = 8;              // world units
constexpr float kTurnPower = 5;          // degrees of error per step
constexpr float kMotorTorque = 25;       // N m: turns the head briskly, gives under a hard shove
constexpr float kHingeBreakForce = 900;  // N: a blast or a hard yank tears the head off
constexpr float kHeadMass = 2;           // kg: a hollow housing, light for the motor to swing
constexpr float kStandMass = 12;         // kg: heavy, so that the head turns and not the stand
constexpr Vec2 kMuzzle{0.86f, 0.04f};    // just past the barrel's end, from the pivot bolt
constexpr Vec2 kShellPort{0.2f, 0.1f};   // the housing's top, where spent cases fly out

// A light automatic: short bursts that hurt without tearing a body apart in one pass.
constexpr float kDamage = 22;
constexpr float kPenetration = 8;
constexpr float kRecoil = -40;           // N along the barrel at the muzzle
constexpr float kShootingDelay = 0.16f;  // seconds between shots
constexpr float kSpread = 1.5f;          // degrees either side
constexpr float kShotVolume = 0.6f;

// The head, around its pivot bolt: housing, barrel and sight.
void AddHeadCollider(SceneObject& head) {
  PolygonCollider& collider = head.Add<PolygonCollider>();
  collider.paths = {{{-0.14f, -0.12f}, {0.38f, -0.12f}, {0.38f, 0.16f}, {-0.14f, 0.16f}},
                    {{0.38f, -0.02f}, {0.8f, -0.02f}, {0.8f, 0.1f}, {0.38f, 0.1f}}};
  collider.material = GamePhysicsMaterial(GameMaterial::Metal);
}

// The tripod under the bolt, holding the head on a motor hinge.
Ref<SceneObject> AddStand(World& world, SceneObject& head) {
  Ref<SceneObject> stand = TemplateChild(world, head.Self(), "Stand", {0, 0});
  stand->Add<SpriteRenderer>().sprite = GameSprite("explosives/turret_stand");
  stand->Get<SpriteRenderer>()->orderInLayer = -1;  // behind the head
  stand->Add<Body>().SetMass(kStandMass);
  PolygonCollider& legs = stand->Add<PolygonCollider>();
  legs.paths = {{{-0.32f, -0.56f}, {0.32f, -0.56f}, {0.08f, -0.05f}, {-0.08f, -0.05f}}};
  legs.material = GamePhysicsMaterial(GameMaterial::Metal);
  AddHitSounds(*stand);
  HingeJoint& hinge = stand->Add<HingeJoint>();
  hinge.connectedBody = head.Get<Body>();
  hinge.useMotor = true;
  hinge.maxMotorTorque = kMotorTorque;
  hinge.breakForce = kHingeBreakForce;
  return stand;
}

// The firearm in the head, fed from the firearms' own flashes, shells and bullets.
Gun& AddGun(SceneObject& head, Ref<SceneObject> muzzle) {
  const FirearmEffects& effects = GetFirearmEffects();
  Gun& gun = head.Add<Gun>();
  gun.damage = kDamage;
  gun.penetration = kPenetration;
  gun.recoil = kRecoil;
  gun.shootingDelay = kShootingDelay;
  gun.spread = kSpread;
  gun.throwShell = true;
  gun.bullet = effects.projectiles.at(size_t(ProjectileKind::Bullet));
  gun.muzzle = effects.muzzleFlashes.at(size_t(MuzzleFlashKind::Small));
  gun.particleSys = effects.shells.at(size_t(ShellKind::Rifle));
  gun.bulletTrowerPos = muzzle;
  gun.muzzleFlashTransform = muzzle;
  gun.particle = TemplateChild(World::Get(), head.Self(), "Shell Port", kShellPort);
  Ref<SceneObject> sound = TemplateChild(World::Get(), head.Self(), "Shot Sound", {0.5f, 0});
  AudioSource& source = sound->Add<AudioSource>();
  source.clip = GameSounds("firearms/rifle").front();
  source.volume = kShotVolume;
  source.output = MixerGroup::Effects;
  gun.shootSound = Ref<AudioSource>(&source);
  return gun;
}

Template MakeTurret(World& world) {
  Ref<SceneObject> head = world.CreateDormant("Turret");
  head->Add<SpriteRenderer>().sprite = GameSprite("explosives/turret_head");
  head->Add<Body>().SetMass(kHeadMass);
  AddHeadCollider(*head);
  head->Add<Properties>();
  AddHitSounds(*head);
  AddWaterSensor(*head, false);
  Ref<SceneObject> muzzle = TemplateChild(world, head, "Muzzle", kMuzzle);
  Ref<SceneObject> beeper = TemplateChild(world, head, "Target Sound", {0.3f, 0.1f});
  AudioSource& beep = beeper->Add<AudioSource>();
  beep.clip = GameSounds("explosives/turret_target").front();
  beep.output = MixerGroup::Effects;

  Gun& gun = AddGun(*head, muzzle);
  Ref<SceneObject> stand = AddStand(world, *head);

  Turret& turret = head->Add<Turret>();
  turret.hinge = stand->Get<HingeJoint>();
  turret.breakClips = GameSounds("explosives/turret_break");
  turret.targetSound = beep;
  turret.main = head;
  turret.explosionEffect = BlastEffectsFor(BlastSize::Grenade).dry;
  turret.bulletPos = muzzle;
  turret.gun = gun;
  turret.dist = kRange;
  turret.power = kTurnPower;
  stand->Add<TurretMain>().turret = turret;
  return world.MakeTemplate(head);
}

}  // namespace

const Template& TurretTemplate() {
  static Template turret;
  if (!turret) turret = MakeTurret(World::Get());
  return turret;
}

}  // namespace kb
