#include "content/devices/explosion_effects.h"
#include "content/template_child.h"

#include <cmath>
#include <map>

#include "content/sprites.h"
#include "devices/explosives/blast_light.h"
#include "devices/explosives/explosion_wave.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/effectors.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/light2d.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr int kEffectsOrder = 20;  // in front of props and humans
// The shock waves' areas sit on a sensor layer, out of the explosion rays' way: a ray would stop
// at a wave made by the same blast.
constexpr int kWaveLayer = 11;
constexpr float kRingRadius = 0.025f;  // world units at scale 1: the ring sprite's radius

struct BlastLook {
  float scale;  // size of the fireball and flash
  int fire, sparks, smoke;
  float smokeLife;  // seconds
  bool ring, band;  // shock waves
};

BlastLook LookOf(BlastSize size) {
  switch (size) {
    case BlastSize::Grenade:
      return {1, 40, 30, 14, 2.2f, false, false};
    case BlastSize::Flash:
      return {1.6f, 10, 50, 6, 1.4f, false, false};
    case BlastSize::Bomb:
      return {1.8f, 70, 50, 24, 3, true, false};
    case BlastSize::LargeBomb:
      return {2.8f, 110, 80, 36, 4, true, true};
  }
  return {1, 40, 30, 14, 2, false, false};
}

ParticleSystem& Burst(SceneObject& object, int count, float duration = 0.1f) {
  ParticleSystem& p = object.Add<ParticleSystem>();
  p.main.looping = false;
  p.main.duration = duration;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.maxParticles = count * 2;
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = count}};
  p.shape.type = ShapeType::Circle;
  p.orderInLayer = kEffectsOrder;
  return p;
}

// The flash: one big bright star that swells and fades in a tenth of a second or two.
void AddFlash(World& world, Ref<SceneObject> root, float scale, bool flashGrenade) {
  ParticleSystem& p = Burst(*TemplateChild(world, root, "Flash"), 1);
  p.main.startLifetime = flashGrenade ? 0.35f : 0.16f;
  p.main.startSpeed = 0;
  p.main.startSize = 1.5f * scale;
  p.main.startRotation = {0, 360};
  p.shape.radius = 0.01f;
  // A flash grenade's is a blinding white star; a blast's a star of fire.
  p.renderer.sprite = GameSprite(flashGrenade ? "explosives/white_flash" : "explosives/blast_flash");
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 0.6f}, {0.3f, 1.1f}, {1, 1.3f}};
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.color.keys = {
      {0, Color(1, 1, 1, 1)}, {0.5f, Color(1, 1, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}};
  p.orderInLayer = kEffectsOrder + 2;
}

// The light the blast throws around: warm for fire, white for a flash grenade.
void AddLight(World& world, Ref<SceneObject> root, float scale, bool flashGrenade) {
  Ref<SceneObject> holder = TemplateChild(world, root, "Light");
  Light2D& light = holder->Add<Light2D>();
  light.color = flashGrenade ? Color(1, 1, 1) : Color(1, 0.72f, 0.42f);
  light.innerRadius = 0.5f * scale;
  light.outerRadius = (flashGrenade ? 9 : 4.5f) * scale;
  light.falloff = 1.5f;
  BlastLight& fade = holder->Add<BlastLight>();
  fade.light = light;
  fade.peak = flashGrenade ? 4 : 2;
  fade.duration = flashGrenade ? 0.9f : 0.3f + 0.15f * scale;
}

// The fireball: puffs of flame thrown out, slowing, cooling from white through orange to soot.
void AddFire(World& world, Ref<SceneObject> root, const BlastLook& look) {
  ParticleSystem& p = Burst(*TemplateChild(world, root, "Fire"), look.fire);
  p.main.startLifetime = {0.25f, 0.6f};
  p.main.startSpeed = {1.5f * look.scale, 5 * look.scale};
  p.main.startSize = {0.35f * look.scale, 0.8f * look.scale};
  p.main.startRotation = {0, 360};
  p.main.gravityModifier = -0.15f;  // hot gas rises
  p.shape.radius = 0.2f * look.scale;
  p.renderer.sprite = GameSprite("explosives/smoke_puff");
  p.velocityOverLifetime.enabled = true;
  p.velocityOverLifetime.drag = 5;
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.color.keys = {{0, Color(1, 0.98f, 0.8f, 1)},
                                    {0.25f, Color(1, 0.78f, 0.3f, 1)},
                                    {0.6f, Color(0.95f, 0.38f, 0.12f, 0.9f)},
                                    {1, Color(0.25f, 0.2f, 0.18f, 0)}};
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 0.5f}, {0.4f, 1}, {1, 1.4f}};
  p.orderInLayer = kEffectsOrder + 1;
}

// Sparks: hot streaks flung far, falling, bouncing off the ground.
void AddSparks(World& world, Ref<SceneObject> root, const BlastLook& look) {
  ParticleSystem& p = Burst(*TemplateChild(world, root, "Sparks"), look.sparks);
  p.main.startLifetime = {0.3f, 0.9f};
  p.main.startSpeed = {4 * look.scale, 11 * look.scale};
  p.main.startSize = {0.04f, 0.08f};
  p.main.startColor = MinMaxColor(Color(1, 0.95f, 0.6f), Color(1, 0.6f, 0.2f));
  p.main.gravityModifier = 0.8f;
  p.shape.radius = 0.1f;
  p.renderer.renderMode = ParticleRenderMode::Stretched;
  p.renderer.velocityScale = 0.03f;
  p.renderer.sprite = GameSprite("explosives/spark");
  p.collision.enabled = true;
  p.collision.bounce = 0.4f;
  p.collision.dampen = 0.5f;
  p.collision.sendCollisionMessages = false;
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.color.keys = {
      {0, Color::White()}, {0.7f, Color(1, 0.7f, 0.4f, 1)}, {1, Color(1, 0.3f, 0.1f, 0)}};
}

// Smoke: a slow grey cloud that billows up and thins out; the root, so the effect lasts as long.
void AddSmoke(ParticleSystem& p, const BlastLook& look) {
  p.main.looping = false;
  p.main.duration = 0.3f;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.main.startLifetime = {look.smokeLife * 0.6f, look.smokeLife};
  p.main.startSpeed = {0.3f * look.scale, 1.6f * look.scale};
  p.main.startSize = {0.6f * look.scale, 1.2f * look.scale};
  p.main.startRotation = {0, 360};
  p.main.startColor = MinMaxColor(Color(0.55f, 0.53f, 0.5f, 0.85f), Color(0.32f, 0.3f, 0.3f, 0.85f));
  p.main.gravityModifier = -0.06f;
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0.05f, .count = look.smoke}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.3f * look.scale;
  p.renderer.sprite = GameSprite("explosives/smoke_puff");
  p.velocityOverLifetime.enabled = true;
  p.velocityOverLifetime.drag = 1.2f;
  p.rotationOverLifetime.enabled = true;
  p.rotationOverLifetime.angularVelocity = {-40, 40};
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 0.6f}, {1, 1.8f}};
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.color.keys = {{0, Color(1, 1, 1, 0)}, {0.1f, Color::White()}, {1, Color(1, 1, 1, 0)}};
  p.orderInLayer = kEffectsOrder;
}

// The expanding ring of the bombs: it pushes what it spreads over, hardest near the blast.
void AddRing(World& world, Ref<SceneObject> root) {
  Ref<SceneObject> wave = TemplateChild(world, root, "Shock Wave");
  wave->SetLayer(kWaveLayer);
  SpriteRenderer& sprite = wave->Add<SpriteRenderer>();
  sprite.sprite = GameSprite("explosives/shock_ring");
  sprite.orderInLayer = kEffectsOrder + 3;
  CircleCollider& area = wave->Add<CircleCollider>();
  area.isTrigger = true;
  area.radius = kRingRadius;
  area.SetEnabled(false);  // the wave switches it on once it has grown
  PointEffector& push = wave->Add<PointEffector>();
  push.falloff = PointEffector::Falloff::InverseSquared;
  ExplosionWave& component = wave->Add<ExplosionWave>();
  component.spriteRenderer = sprite;
  component.effector = push;
}

// The flat blast of the large bomb along the ground.
void AddBand(World& world, Ref<SceneObject> root) {
  Ref<SceneObject> wave = TemplateChild(world, root, "Ground Wave");
  wave->SetLayer(kWaveLayer);
  SpriteRenderer& sprite = wave->Add<SpriteRenderer>();
  sprite.sprite = GameSprite("explosives/shock_band");
  sprite.orderInLayer = kEffectsOrder + 3;
  BoxCollider& band = wave->Add<BoxCollider>();
  band.isTrigger = true;
  band.size = Vec2(0.05f, 0.05f);
  band.SetEnabled(false);  // the wave switches it on once it is wider than a sliver
  PointEffector& push = wave->Add<PointEffector>();
  push.falloff = PointEffector::Falloff::InverseSquared;
  wave->Add<DirectExplosionWave>().effector = push;
}

Template MakeDry(World& world, BlastSize size) {
  const BlastLook look = LookOf(size);
  Ref<SceneObject> root = world.CreateDormant("Explosion");
  AddSmoke(root->Add<ParticleSystem>(), look);
  AddFlash(world, root, look.scale, size == BlastSize::Flash);
  AddLight(world, root, look.scale, size == BlastSize::Flash);
  AddFire(world, root, look);
  AddSparks(world, root, look);
  if (look.ring) AddRing(world, root);
  if (look.band) AddBand(world, root);
  return world.MakeTemplate(root);
}

// Under water: a dull flash and a rush of bubbles instead of fire and smoke.
Template MakeUnderWater(World& world, BlastSize size) {
  const BlastLook look = LookOf(size);
  Ref<SceneObject> root = world.CreateDormant("Explosion Under Water");
  ParticleSystem& p = Burst(*root, look.fire);
  p.main.stopAction = StopAction::Destroy;
  p.main.startLifetime = {0.8f, 1.8f};
  p.main.startSpeed = {0.5f * look.scale, 3 * look.scale};
  p.main.startSize = {0.06f, 0.2f * look.scale};
  p.main.startColor = MinMaxColor(Color(0.85f, 0.95f, 1, 0.8f));
  p.main.gravityModifier = -0.5f;
  p.velocityOverLifetime.enabled = true;
  p.velocityOverLifetime.drag = 3;
  p.shape.radius = 0.3f * look.scale;
  AddFlash(world, root, look.scale * 0.6f, false);
  return world.MakeTemplate(root);
}

// Shrapnel: dark metal splinters that fly off, bounce and fade.
Template MakeShrapnel(World& world, BlastSize size) {
  const BlastLook look = LookOf(size);
  Ref<SceneObject> root = world.CreateDormant("Shrapnel");
  ParticleSystem& p = Burst(*root, static_cast<int>(12 * look.scale));
  p.main.stopAction = StopAction::Destroy;
  p.main.startLifetime = {1.2f, 2.4f};
  p.main.startSpeed = {3 * look.scale, 8 * look.scale};
  p.main.startSize = {0.08f, 0.14f};
  p.main.startRotation = {0, 360};
  p.main.startAngularVelocity = {-720, 720};
  p.main.gravityModifier = 1;
  p.shape.radius = 0.15f;
  p.renderer.sprite = GameSprite("explosives/shard");
  p.collision.enabled = true;
  p.collision.bounce = 0.3f;
  p.collision.dampen = 0.5f;
  p.collision.sendCollisionMessages = false;
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.color.keys = {
      {0, Color(1, 0.75f, 0.5f, 1)}, {0.2f, Color::White()}, {0.8f, Color::White()}, {1, Color(1, 1, 1, 0)}};
  p.orderInLayer = kEffectsOrder - 1;
  return world.MakeTemplate(root);
}

}  // namespace

const BlastEffects& BlastEffectsFor(BlastSize size) {
  static std::map<BlastSize, BlastEffects> built;
  BlastEffects& effects = built[size];
  // A world reset kills the templates: build them again in the new world.
  if (!effects.dry) {
    World& world = World::Get();
    effects = {MakeDry(world, size), MakeUnderWater(world, size), MakeShrapnel(world, size)};
  }
  return effects;
}

}  // namespace kb
