/*
 * Builds the templates for muzzle flashes, ejected shells, projectiles, their impacts and the
 * electric arc, mostly out of particle systems. Effect hands a dormant object to a setup function
 * and turns the result into a template. Inside that function OneShot comes first and gives the
 * system its lifecycle, then Burst, Sparks, Chips or Puff set the look, and single fields are
 * overridden last. Build gathers the templates into lists whose order matches the enums, because
 * callers index by enum value. GetFirearmEffects keeps one set and rebuilds it once its templates
 * have died with their world.
 */
#include "content/devices/firearm_effects.h"

#include "content/sounds.h"
#include "content/sprites.h"
#include "core/effects/particle_helpers.h"
#include "devices/firearms/bullet.h"
#include "devices/firearms/laser.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tag.h"

namespace kb {

namespace {

constexpr int kProjectileLayer = 4;
constexpr int kEffectOrder = 20;  // in front of props and weapons

const Color kFlashLight(1, 0.8f, 0.45f);
const Color kRailBlue(0.45f, 0.9f, 1);
const Color kLaserCyan(0.3f, 1, 1);

// A system that plays its bursts once when created and removes its object when done.
ParticleSystem& OneShot(SceneObject& object, float duration = 0.1f) {
  // With the emission rate at zero, particles come from bursts alone, so a caller that sets no
  // burst gets an effect that shows nothing. World space leaves particles already thrown where
  // they are when the emitting object moves on.
  ParticleSystem& p = object.Add<ParticleSystem>();
  p.main.looping = false;
  p.main.duration = duration;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.emission.rateOverTime = 0;
  p.orderInLayer = kEffectOrder;
  return p;
}

// Replaces the whole burst list, so a later call overrides an earlier one instead of adding to it.
void Burst(ParticleSystem& p, int count) {
  p.emission.bursts = {{.time = 0, .count = count}};
}

// Bright streaks thrown back along -x of the effect (the way the shot came from).
void Sparks(ParticleSystem& p, int count, Color hot, Color cool, float spread) {
  // Sets shape, gravity, lifetimes and speeds as well as the colours, so a caller that wants other
  // values has to assign them after this call.
  Burst(p, count);
  p.material = FirearmGlowMaterial();
  p.main.startLifetime = {0.08f, 0.3f};
  p.main.startSpeed = {3, 9};
  p.main.startSize = {0.03f, 0.05f};
  p.main.startColor = MinMaxColor(hot, cool);
  p.main.gravityModifier = 1;
  p.shape.type = ShapeType::Cone;
  p.shape.angle = spread;
  p.shape.radius = 0.02f;
  p.shape.rotation = 90;  // the cone's +y turned onto -x
  // Stretched particles are drawn along their velocity: speeds of 3 to 9 times the scale of 0.02
  // make streaks of 0.06 to 0.18, so the fast ones look longer.
  p.renderer.renderMode = ParticleRenderMode::Stretched;
  p.renderer.sprite = GameSprite("firearms/spark");
  p.renderer.velocityScale = 0.02f;
  p.colorOverLifetime.enabled = true;
  // White keys keep the hue of the start colour; only the alpha changes, from full to nothing over
  // the spark's life.
  p.colorOverLifetime.color.keys = {{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
}

// Bits of `colors` knocked out of the surface, falling and bouncing.
void Chips(ParticleSystem& p, int count, Color a, Color b, float size) {
  // Like Sparks, this sets a complete look, cone and collision included, that callers adjust
  // afterwards. The bits are lit normally, as no glow material is given.
  Burst(p, count);
  p.main.startLifetime = {0.4f, 0.9f};
  p.main.startSpeed = {1, 4};
  p.main.startSize = {size * 0.5f, size};
  p.main.startColor = MinMaxColor(a, b);
  p.main.startAngularVelocity = {-500, 500};
  p.main.gravityModifier = 1;
  p.shape.type = ShapeType::Cone;
  p.shape.angle = 50;
  p.shape.radius = 0.03f;
  p.shape.rotation = 90;
  p.collision.enabled = true;
  p.collision.bounce = 0.3f;
  p.collision.dampen = 0.5f;
  // The bits bounce off things without sending those things collision messages.
  p.collision.sendCollisionMessages = false;
  p.sizeOverLifetime.enabled = true;
  // Full size for the first 70 percent of life, then shrinking to nothing: a chip that lives 0.9 s
  // starts to shrink at 0.63 s. This hides the moment it is removed.
  p.sizeOverLifetime.size.keys = {{0.7f, 1}, {1, 0}};
}

// A soft puff that drifts up and fades.
void Puff(ParticleSystem& p, int count, Color color, float size) {
  Burst(p, count);
  p.main.startLifetime = {0.4f, 0.8f};
  p.main.startSpeed = {0.2f, 1.2f};
  p.main.startSize = {size * 0.6f, size};
  p.main.startColor = MinMaxColor(color);
  // Negative gravity makes the puff rise, while the drag below soon uses up its starting speed.
  p.main.gravityModifier = -0.05f;
  p.shape.type = ShapeType::Cone;
  p.shape.angle = 40;
  p.shape.radius = 0.03f;
  p.shape.rotation = 90;
  p.velocityOverLifetime.enabled = true;
  p.velocityOverLifetime.drag = 3;
  p.sizeOverLifetime.enabled = true;
  // The puff swells as it thins out: with size 0.3 a particle starts from 0.18 to 0.3, is drawn at
  // half of that at first and ends at no more than 0.42.
  p.sizeOverLifetime.size.keys = {{0, 0.5f}, {1, 1.4f}};
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.color.keys = {{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
}

// Runs `build` before it returns, which is why the setup lambdas may capture their caller's
// parameters and locals by reference. Everything belonging to the effect must be added inside
// `build`, since the template is made right after it.
Template Effect(World& world, const char* name, const std::function<void(SceneObject&)>& build) {
  Ref<SceneObject> root = world.CreateDormant(name);
  build(*root);
  return world.MakeTemplate(root);
}

// ---- muzzle flashes: the flash picture along +x, sparks and a moment of light ----

Template MuzzleFlash(World& world, const char* name, const char* sprite, float length, Color light,
                     int sparks) {
  return Effect(world, name, [&](SceneObject& root) {
    ParticleSystem& flash = OneShot(root, 0.06f);
    // A single particle carries the whole flash picture. It stands still and lives 0.05 s, inside
    // the system's duration of 0.06 s.
    Burst(flash, 1);
    flash.main.simulationSpace = SimulationSpace::Local;  // the picture turns with the barrel
    flash.main.startLifetime = 0.05f;
    flash.main.startSpeed = 0;
    flash.main.startSize = length;
    // Length is fixed but height is drawn at random for each flash, so repeated shots don't look
    // the same: a length of 0.5 gives a height between 0.275 and 0.375.
    flash.main.separateSizes = true;
    flash.main.startSizeY = {length * 0.55f, length * 0.75f};
    flash.shape.type = ShapeType::Point;
    // Particles are placed by their centre, so half a length forward puts the rear edge of the
    // picture at the muzzle: a length of 0.5 spans 0 to 0.5 along +x.
    flash.shape.position = {length / 2, 0};
    flash.renderer.sprite = GameSprite(sprite);
    flash.material = FirearmGlowMaterial();
    // A mod's gun tints its flash picture (white leaves it as drawn); the sparks keep their heat.
    root.Add<ParticleColorSet>().particleSystems = {Ref<ParticleSystem>(&flash)};
    // No timer or fade is set for the light; it goes out when the flash system finishes and
    // destroys the object.
    Light2D& glow = root.Add<Light2D>();
    glow.color = light;
    glow.intensity = 0.12f;  // a wink of light, even in daylight and at 20 shots a second
    glow.outerRadius = 1.2f;
    if (sparks > 0) {
      // The sparks need a system of their own on a child, because the flash on the root stays in
      // local space and has another shape. The child is created in World::Get(), so `world` has to
      // be the current world. A count of 0, as the laser flash has, makes no child.
      Ref<SceneObject> child = World::Get().Create("Sparks", root.Self());
      ParticleSystem& s = OneShot(*child);
      // The overrides below must stay after this call, which sets rotation, gravity and lifetime
      // itself and would undo them.
      Sparks(s, sparks, Color(1, 0.95f, 0.7f), light, 12);
      s.shape.rotation = -90;  // forwards, out of the barrel
      s.main.gravityModifier = 0.3f;
      s.main.startLifetime = {0.04f, 0.12f};
    }
  });
}

// ---- shells: one case thrown along the shell point's +x, tumbling, bouncing, then gone ----
// Along x, so that a mirrored gun (which turns the point by 180) throws it back over its own
// shoulder as well.

Template Shell(World& world, const char* name, const char* sprite, float length) {
  return Effect(world, name, [&](SceneObject& root) {
    // The 0.1 s is the emission time only; the case itself lives for 2.5 s.
    ParticleSystem& p = OneShot(root, 0.1f);
    Burst(p, 1);
    p.main.startLifetime = 2.5f;
    p.main.startSpeed = {2, 3.5f};
    p.main.startSize = length;
    p.main.separateSizes = true;
    // Keeps the proportions of a case at each length: 0.14 long gives 0.063 high.
    p.main.startSizeY = length * 0.45f;
    p.main.startRotation = {0, 360};
    p.main.startAngularVelocity = {-900, 900};
    p.main.gravityModifier = 1;
    p.shape.type = ShapeType::Cone;
    p.shape.angle = 15;
    p.shape.radius = 0.01f;
    p.shape.rotation = -90;  // the cone's +y turned onto +x
    p.renderer.sprite = GameSprite(sprite);
    p.collision.enabled = true;
    p.collision.bounce = 0.35f;
    p.collision.dampen = 0.4f;
    p.collision.sendCollisionMessages = false;
    p.colorOverLifetime.enabled = true;
    // Opaque for 85 percent of its life, then fading: with 2.5 s that is about 2.1 s lying in view
    // and under 0.4 s of fade.
    p.colorOverLifetime.color.keys = {{0.85f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    // One step below the other effects, so a flash is drawn over the case leaving the gun.
    p.orderInLayer = kEffectOrder - 1;
  });
}

// ---- impacts ----

struct Impacts {
  // Carries the impact templates from MakeImpacts to GiveImpacts, so that bullet, pellet and rail
  // slug share one set.
  Template metalSpark, woodGib, hitSmoke, defaultHit, groundHit, waterHit, ricochet;
};

// In each entry the helper is called first and the changes to its system come after it, since the
// helpers write the same fields.
Impacts MakeImpacts(World& world) {
  Impacts i;
  i.metalSpark = Effect(world, "Metal Spark", [](SceneObject& root) {
    Sparks(OneShot(root), 14, Color(1, 0.97f, 0.75f), Color(1, 0.6f, 0.2f), 55);
  });
  i.woodGib = Effect(world, "Wood Gib", [](SceneObject& root) {
    Chips(OneShot(root), 9, Color(0.86f, 0.68f, 0.43f), Color(0.59f, 0.41f, 0.24f), 0.06f);
    Ref<SceneObject> dust = World::Get().Create("Dust", root.Self());
    Puff(OneShot(*dust), 4, Color(0.75f, 0.62f, 0.45f, 0.5f), 0.18f);
  });
  i.hitSmoke = Effect(world, "Hit Smoke", [](SceneObject& root) {
    Puff(OneShot(root), 6, Color(0.55f, 0.55f, 0.58f, 0.6f), 0.22f);
  });
  i.defaultHit = Effect(world, "Default Hit", [](SceneObject& root) {
    // The bullet gives the shape the struck picture, so the bits show its colours.
    ParticleSystem& p = OneShot(root);
    // White start colours leave the picture's own colours untinted.
    Chips(p, 10, Color::White(), Color::White(), 0.05f);
    // Must not start by itself: the shape has no picture until the bullet gives it one, so playing
    // is left until after that.
    p.main.playOnCreate = false;
    p.shape.type = ShapeType::Sprite;
    p.shape.useSpriteColor = true;
  });
  i.groundHit = Effect(world, "Ground Hit", [](SceneObject& root) {
    ParticleSystem& dirt = OneShot(root);
    Chips(dirt, 10, Color(0.64f, 0.5f, 0.35f), Color(0.37f, 0.27f, 0.22f), 0.06f);
    dirt.shape.rotation = 0;  // up out of the ground, whatever the bullet's angle
    Ref<SceneObject> dust = World::Get().Create("Dust", root.Self());
    ParticleSystem& puff = OneShot(*dust);
    Puff(puff, 6, Color(0.6f, 0.5f, 0.4f, 0.55f), 0.3f);
    puff.shape.rotation = 0;
  });
  i.waterHit = Effect(world, "Water Hit", [](SceneObject& root) {
    ParticleSystem& p = OneShot(root);
    // Chips serves as spray here: a narrower cone and higher speeds send the drops up as a column,
    // and collision is switched off again so they fall through instead of bouncing.
    Chips(p, 16, Color(0.7f, 0.87f, 0.95f, 0.8f), Color(0.38f, 0.66f, 0.85f, 0.7f), 0.06f);
    p.shape.rotation = 0;
    p.shape.angle = 15;
    p.main.startSpeed = {2, 5};
    p.collision.enabled = false;
  });
  i.ricochet = Effect(world, "Ricochet", [](SceneObject& root) {
    ParticleSystem& p = OneShot(root);
    Sparks(p, 8, Color(1, 1, 0.85f), Color(1, 0.75f, 0.3f), 35);
    p.shape.rotation = 0;  // along +y, the surface's normal
  });
  return i;
}

// ---- projectiles ----

void GiveImpacts(Bullet& bullet, const Impacts& i, const std::vector<AudioClip>& ricochets) {
  // Which of these is spawned for a hit is up to Bullet; the templates are only handed over here.
  bullet.MetalSpark = i.metalSpark;
  bullet.WoodGib = i.woodGib;
  bullet.HitSmoke = i.hitSmoke;
  bullet.DefaultHit = i.defaultHit;
  bullet.GroundHit = i.groundHit;
  bullet.WaterHit = i.waterHit;
  bullet.RicochetEffect = i.ricochet;
  bullet.ricochetSounds = ricochets;
}

// Line widths are per unit of the bullet's x-scale, times the bullet's 0.01.
Template BulletTemplate(World& world, const char* name, const Impacts& impacts, Color head, float width,
                        float speed) {
  return Effect(world, name, [&](SceneObject& root) {
    root.tag = Tag("Bullet");
    root.SetLayer(kProjectileLayer);
    LineRenderer& line = root.Add<LineRenderer>();
    // By the rule above, a width of 4 draws 0.04 units at the head for a scale of 1, narrowing to
    // 0.016 at the tail.
    line.startWidth = width;
    line.endWidth = width * 0.4f;
    line.startColor = head;
    // The tail is the head's own colour at zero alpha, so the tracer fades without shifting
    // towards another colour.
    line.endColor = head.WithAlpha(0);
    line.material = FirearmGlowMaterial();
    line.orderInLayer = kEffectOrder;
    Bullet& bullet = root.Add<Bullet>();
    bullet.speed = speed;
    GiveImpacts(bullet, impacts, GameSounds("firearms/ricochet"));
  });
}

Template LaserSpark(World& world) {
  return Effect(world, "Laser Spark", [](SceneObject& root) {
    // The same streaks as on metal, but in cyan and with the cone opened from 55 to 180.
    Sparks(OneShot(root), 10, Color(0.85f, 1, 1), kLaserCyan, 180);
    Light2D& glow = root.Add<Light2D>();
    glow.color = kLaserCyan;
    glow.intensity = 0.2f;
    glow.outerRadius = 1;
  });
}

Template LaserBolt(World& world) {
  // Built ahead of the bolt, whose Laser component stores this template for its hits.
  Template spark = LaserSpark(world);
  return Effect(world, "Laser Bolt", [&](SceneObject& root) {
    root.tag = Tag("Bullet");
    root.SetLayer(kProjectileLayer);
    SpriteRenderer& picture = root.Add<SpriteRenderer>();
    picture.sprite = GameSprite("firearms/laser_bolt");
    picture.material = FirearmGlowMaterial();
    picture.orderInLayer = kEffectOrder;
    TrailRenderer& trail = root.Add<TrailRenderer>();
    trail.time = 0.08f;
    // At a scale of 1 that comes to 0.06 units.
    trail.startWidth = 0.15f;  // times the laser's 0.4 per unit of scale
    trail.startColor = kLaserCyan.WithAlpha(0.8f);
    trail.endColor = kLaserCyan.WithAlpha(0);
    trail.material = FirearmGlowMaterial();
    Body& body = root.Add<Body>();
    // No gravity keeps the bolt on a straight line. Continuous detection matters because of its
    // speed: at 30 units a second it covers 0.3 in a hundredth of a second, while its collider is
    // only 0.08 across, so it could otherwise pass through thin things between two physics steps.
    body.SetGravityScale(0);
    body.SetContinuous(true);
    body.SetMass(0.01f);
    CircleCollider& collider = root.Add<CircleCollider>();
    collider.radius = 0.04f;
    Laser& laser = root.Add<Laser>();
    laser.speed = 30;
    laser.HitEffectSpark = spark;
    Light2D& glow = root.Add<Light2D>();
    glow.color = kLaserCyan;
    glow.intensity = 0.15f;
    glow.outerRadius = 0.6f;
  });
}

Template ElectricArc(World& world) {
  return Effect(world, "Electric Arc", [](SceneObject& root) {
    ParticleSystem& p = OneShot(root, 0.25f);
    // Four cycles of two arcs, at 0, 0.05, 0.1 and 0.15 s, make eight in all, within the duration
    // of 0.25 s. Each lives 0.03 to 0.07 s, which gives the flicker.
    p.emission.bursts = {{.time = 0, .count = 2, .cycles = 4, .interval = 0.05f}};
    p.main.simulationSpace = SimulationSpace::Local;
    p.main.startLifetime = {0.03f, 0.07f};
    p.main.startSpeed = 0;
    p.main.startSize = {0.3f, 0.45f};
    p.main.startRotation = {-25, 25};
    p.shape.type = ShapeType::Point;
    p.shape.position = {0.2f, 0};
    p.renderer.sprite = GameSprite("firearms/electric_arc");
    p.material = FirearmGlowMaterial();
    Light2D& glow = root.Add<Light2D>();
    glow.color = kRailBlue;
    glow.intensity = 0.15f;
    glow.outerRadius = 1.2f;
  });
}

// The position in each list is the enum value that callers cast to an index, so a new entry needs
// its enumerator at the same place.
FirearmEffects Build(World& world) {
  FirearmEffects e;
  // Append only: mod files store these indices.
  e.muzzleFlashes = {
      MuzzleFlash(world, "Small Flash", "firearms/flash_small", 0.3f, kFlashLight, 4),
      MuzzleFlash(world, "Large Flash", "firearms/flash_big", 0.5f, kFlashLight, 8),
      MuzzleFlash(world, "Rotary Flash", "firearms/flash_big", 0.4f, kFlashLight, 3),
      MuzzleFlash(world, "Rail Flash", "firearms/flash_cyan", 0.5f, kRailBlue, 10),
      MuzzleFlash(world, "Laser Flash", "firearms/flash_cyan", 0.25f, kLaserCyan, 0),
  };
  e.shells = {
      Shell(world, "Pistol Shell", "firearms/shell_pistol", 0.1f),
      Shell(world, "Rifle Shell", "firearms/shell_rifle", 0.14f),
      Shell(world, "Shotgun Shell", "firearms/shell_shotgun", 0.16f),
  };
  // Made before the projectiles, which copy these templates into their Bullet components.
  Impacts impacts = MakeImpacts(world);
  e.projectiles = {
      BulletTemplate(world, "Bullet", impacts, Color(1, 0.9f, 0.55f, 0.9f), 4, 10),
      BulletTemplate(world, "Pellet", impacts, Color(1, 0.85f, 0.5f, 0.7f), 2.5f, 9),
      BulletTemplate(world, "Rail Slug", impacts, Color(0.6f, 0.95f, 1, 1), 9, 20),
      LaserBolt(world),
  };
  e.electricArc = ElectricArc(world);
  return e;
}

}  // namespace

// Created on the first call and kept for the whole run; unlike the templates it is not rebuilt
// after a world reset.
Material FirearmGlowMaterial() {
  static Material glow = [] {
    Material m("sprite");
    m.SetFloat("_Unlit", 1);
    return m;
  }();
  return glow;
}

const FirearmEffects& GetFirearmEffects() {
  // The list is empty only before the first build. After that the first flash stands for the whole
  // set, as Build makes everything together. A rebuild assigns over this same object, so the
  // returned reference stays valid, but templates copied out of it before a reset do not come back
  // to life.
  static FirearmEffects effects;
  // A world reset kills the templates: build them again in the new world.
  if (effects.muzzleFlashes.empty() || !effects.muzzleFlashes.front()) effects = Build(World::Get());
  return effects;
}

}  // namespace kb
