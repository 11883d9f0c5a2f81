#include "content/devices/spray_effects.h"

#include <map>

#include "content/sprites.h"
#include "core/effects/particle_effect.h"
#include "core/effects/particle_helpers.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light2d.h"

namespace kb {

namespace {

// Drawn over the objects they strike.
constexpr int kSprayOrder = 42;
constexpr int kTrailOrder = 41;
// The shapes emit along +y; the sprays point along +x.
constexpr float kAlongX = -90;
// Water volumes and the no-collision layer do not stop particles.
constexpr LayerMask kSprayHits = kAllLayers & ~LayerBit(9) & ~LayerBit(31);

// One system's look and motion. Speeds in world units per second, sizes in world units, times in
// seconds, angles in degrees.
struct Stream {
  const char* sprite;
  Color color;  // start colour: what a spray's tint replaces (its alpha stays)
  MinMax speed;
  MinMax lifetime;
  MinMax size;
  float rate;          // particles per second
  float spread;        // half-angle of the cone
  float gravity;       // times the world's gravity; negative rises
  float drag = 0;      // share of the speed lost per second
  Curve growth = {};   // size over the particle's life
  Gradient fade = {};  // colour over the particle's life, times the start colour
  bool stretched = false;
  bool collides = true;
  bool unlit = false;         // gives light rather than taking it
  float lifetimeLoss = 0.3f;  // share of the life lost at each hit
  int maxParticles = 400;
};

ParticleSystem& AddStream(SceneObject& object, const Stream& s, int order) {
  ParticleSystem& system = object.Add<ParticleSystem>();
  system.main.looping = true;
  system.main.playOnCreate = true;
  system.main.duration = 1;
  system.main.startSpeed = s.speed;
  system.main.startLifetime = s.lifetime;
  system.main.startSize = s.size;
  system.main.startRotation = {0, 360};
  system.main.startColor = s.color;
  system.main.gravityModifier = s.gravity;
  system.main.simulationSpace = SimulationSpace::World;  // the stream trails behind a swinging nozzle
  system.main.maxParticles = s.maxParticles;
  system.main.stopAction = StopAction::Destroy;
  system.emission.rateOverTime = s.rate;
  system.shape.type = ShapeType::Cone;
  system.shape.angle = s.spread;
  system.shape.radius = 0.02f;
  system.shape.rotation = kAlongX;
  if (s.drag > 0) {
    system.velocityOverLifetime.enabled = true;
    system.velocityOverLifetime.drag = s.drag;
  }
  if (!s.growth.keys.empty()) {
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = s.growth;
  }
  if (!s.fade.keys.empty()) {
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color = s.fade;
  }
  if (s.collides) {
    system.collision.enabled = true;
    system.collision.collidesWith = kSprayHits;
    system.collision.bounce = 0.1f;
    system.collision.dampen = 0.6f;
    system.collision.lifetimeLoss = s.lifetimeLoss;
  }
  if (s.stretched) {
    system.renderer.renderMode = ParticleRenderMode::Stretched;
    system.renderer.lengthScale = 1;
    system.renderer.velocityScale = 0.02f;
  }
  system.renderer.sprite = GameSprite(s.sprite);
  if (s.unlit) {
    system.material = Material().Instance();
    system.material.SetFloat("_Unlit", 1);
  }
  system.orderInLayer = order;
  return system;
}

// A root system that delivers `effectName` (nothing when none), tintable through its
// ParticleColorSet.
Ref<SceneObject> MakeDelivering(World& world, const char* name, const Stream& main, const char* effectName) {
  Ref<SceneObject> root = world.CreateDormant(name);
  root->tag = Tag("Particle");
  ParticleSystem& system = AddStream(*root, main, kSprayOrder);
  if (effectName) root->Add<ParticleEffect>().effectName = effectName;
  ParticleColorSet& colors = root->Add<ParticleColorSet>();
  colors.particleSystems = {Ref<ParticleSystem>::FromHandle(system.GetHandle())};
  colors.color = main.color;  // applied at creation: it must be the template's own colour
  return root;
}

// A spray's glow lights what it hits without washing out the sky behind it.
constexpr float kSprayLightIntensity = 0.5f;

void AddLight(World& world, SceneObject& root, Color color, float radius) {
  Ref<SceneObject> glow = world.Create("Light", root.Self());
  glow->SetLocalPosition(Vec3(0.6f * radius, 0, 0));
  Light2D& light = glow->Add<Light2D>();
  light.color = color;
  light.innerRadius = 0.2f * radius;
  light.outerRadius = radius;
  light.intensity = kSprayLightIntensity;
  light.falloff = 1.5f;
}

Gradient FadeOut(Color end = Color(1, 1, 1, 0)) {
  return {{{0, Color::White()}, {0.7f, Color(1, 1, 1, 0.85f)}, {1, end}}};
}

Template Water(World& world) {
  Stream jet{.sprite = "sprays/droplet",
             .color = Color(0.45f, 0.72f, 0.96f, 0.9f),
             .speed = {9, 10.5f},
             .lifetime = {0.9f, 1.2f},
             .size = {0.07f, 0.1f},
             .rate = 140,
             .spread = 1.5f,
             .gravity = 1,
             .fade = FadeOut(),
             .stretched = true};
  Ref<SceneObject> root = MakeDelivering(world, "Water stream", jet, "Extinguish");
  Stream mist{.sprite = "sprays/puff",
              .color = Color(0.8f, 0.9f, 1, 0.25f),
              .speed = {6, 8},
              .lifetime = {0.3f, 0.5f},
              .size = {0.05f, 0.1f},
              .rate = 30,
              .spread = 6,
              .gravity = 0.6f,
              .growth = {{{0, 0.6f}, {1, 2}}},
              .fade = FadeOut(),
              .collides = false};
  AddStream(*world.Create("Mist", root), mist, kTrailOrder);
  return world.MakeTemplate(root);
}

Template Foam(World& world) {
  Stream foam{.sprite = "sprays/puff",
              .color = Color(0.97f, 0.98f, 1, 0.95f),
              .speed = {5, 6.5f},
              .lifetime = {1.3f, 1.8f},
              .size = {0.1f, 0.16f},
              .rate = 90,
              .spread = 8,
              .gravity = 0.35f,
              .drag = 0.7f,
              .growth = {{{0, 0.7f}, {0.3f, 2.2f}, {1, 3}}},
              .fade = FadeOut()};
  Ref<SceneObject> root = MakeDelivering(world, "Foam", foam, "Extinguish");
  Stream gas{.sprite = "sprays/puff",
             .color = Color(0.85f, 0.88f, 0.92f, 0.3f),
             .speed = {3, 4},
             .lifetime = {0.5f, 0.8f},
             .size = {0.2f, 0.3f},
             .rate = 25,
             .spread = 20,
             .gravity = -0.1f,
             .drag = 1,
             .growth = {{{0, 0.5f}, {1, 2.5f}}},
             .fade = FadeOut(),
             .collides = false};
  AddStream(*world.Create("Gas", root), gas, kTrailOrder);
  return world.MakeTemplate(root);
}

Template Flame(World& world) {
  // Yellow at the nozzle, orange, then thinning out in red; never dark, as what strikes something
  // ages at once. It burns out quickly there, so the flame licks round a target.
  Gradient fire{{{0, Color(1, 0.9f, 0.55f, 0.9f)},
                 {0.25f, Color(1, 0.7f, 0.2f, 0.9f)},
                 {0.6f, Color(1, 0.42f, 0.1f, 0.6f)},
                 {1, Color(0.9f, 0.25f, 0.05f, 0)}}};
  Stream flame{.sprite = "sprays/jet",
               .color = Color::White(),
               .speed = {7, 9},
               .lifetime = {0.5f, 0.7f},
               .size = {0.18f, 0.24f},
               .rate = 200,
               .spread = 5,
               .gravity = -0.15f,
               .drag = 0.4f,
               .growth = {{{0, 1}, {0.4f, 2.5f}, {1, 3.2f}}},
               .fade = fire,
               .unlit = true,
               .lifetimeLoss = 0.4f};
  Ref<SceneObject> root = MakeDelivering(world, "Flame", flame, "Ignite");
  AddLight(world, *root, Color(1, 0.55f, 0.2f), 3.5f);
  return world.MakeTemplate(root);
}

Template Frost(World& world) {
  Stream mist{.sprite = "sprays/puff",
              .color = Color(0.82f, 0.93f, 1, 0.7f),
              .speed = {5, 6.5f},
              .lifetime = {0.9f, 1.2f},
              .size = {0.08f, 0.12f},
              .rate = 100,
              .spread = 8,
              .gravity = 0.1f,
              .drag = 0.6f,
              .growth = {{{0, 0.6f}, {1, 3.5f}}},
              .fade = FadeOut()};
  Ref<SceneObject> root = MakeDelivering(world, "Frost", mist, "Freezer");
  Stream crystals{.sprite = "sprays/droplet",
                  .color = Color(0.95f, 1, 1, 1),
                  .speed = {4, 6},
                  .lifetime = {0.5f, 0.9f},
                  .size = {0.03f, 0.05f},
                  .rate = 40,
                  .spread = 12,
                  .gravity = 0.2f,
                  .drag = 0.5f,
                  .fade = FadeOut()};
  // The crystals bite too: a second report of cold each frame on what both strike.
  Ref<SceneObject> crystalsObject = world.Create("Crystals", root);
  AddStream(*crystalsObject, crystals, kSprayOrder + 1);
  crystalsObject->Add<ParticleEffect>().effectName = "Freezer";
  return world.MakeTemplate(root);
}

Template Acid(World& world) {
  Stream drops{.sprite = "sprays/droplet",
               .color = Color(0.62f, 0.95f, 0.25f, 0.92f),
               .speed = {7, 8.5f},
               .lifetime = {0.9f, 1.2f},
               .size = {0.07f, 0.1f},
               .rate = 110,
               .spread = 3,
               .gravity = 0.9f,
               .fade = FadeOut(),
               .stretched = true};
  Ref<SceneObject> root = MakeDelivering(world, "Acid spray", drops, "Acid");
  Stream fumes{.sprite = "sprays/puff",
               .color = Color(0.7f, 0.9f, 0.4f, 0.22f),
               .speed = {3, 5},
               .lifetime = {0.6f, 1},
               .size = {0.1f, 0.2f},
               .rate = 20,
               .spread = 10,
               .gravity = -0.2f,
               .drag = 0.9f,
               .growth = {{{0, 0.5f}, {1, 2.5f}}},
               .fade = FadeOut(),
               .collides = false};
  AddStream(*world.Create("Fumes", root), fumes, kTrailOrder);
  return world.MakeTemplate(root);
}

Template Torch(World& world) {
  Gradient blue{{{0, Color(0.9f, 0.97f, 1, 1)},
                 {0.3f, Color(0.45f, 0.65f, 1, 0.95f)},
                 {0.75f, Color(0.25f, 0.3f, 0.95f, 0.55f)},
                 {1, Color(0.2f, 0.2f, 0.8f, 0)}}};
  Stream jet{.sprite = "sprays/jet",
             .color = Color::White(),
             .speed = {3.2f, 3.8f},
             .lifetime = {0.14f, 0.2f},
             .size = {0.07f, 0.09f},
             .rate = 180,
             .spread = 1.5f,
             .gravity = 0,
             .growth = {{{0, 0.6f}, {0.5f, 1.4f}, {1, 0.8f}}},
             .fade = blue,
             .unlit = true};
  Ref<SceneObject> root = MakeDelivering(world, "Torch flame", jet, "Burn");
  // The orange tip past the blue cone: it heats (and lights) what the jet touches.
  Stream tip{.sprite = "sprays/jet",
             .color = Color(1, 0.62f, 0.22f, 0.8f),
             .speed = {3, 3.6f},
             .lifetime = {0.22f, 0.3f},
             .size = {0.06f, 0.09f},
             .rate = 70,
             .spread = 3,
             .gravity = -0.2f,
             .growth = {{{0, 0.3f}, {0.6f, 1.6f}, {1, 0.5f}}},
             .fade = {{{0, Color(1, 1, 1, 0)}, {0.5f, Color::White()}, {1, Color(1, 0.3f, 0.1f, 0)}}},
             .unlit = true};
  Ref<SceneObject> heat = world.Create("Hot tip", root);
  AddStream(*heat, tip, kTrailOrder);
  heat->Add<ParticleEffect>().effectName = "Ignite";
  AddLight(world, *root, Color(0.55f, 0.7f, 1), 1.5f);
  return world.MakeTemplate(root);
}

Template Bubbles(World& world) {
  Stream bubbles{.sprite = "sprays/bubble",
                 .color = Color(0.9f, 0.97f, 1, 0.8f),
                 .speed = {2, 3},
                 .lifetime = {1.2f, 1.8f},
                 .size = {0.05f, 0.12f},
                 .rate = 45,
                 .spread = 15,
                 .gravity = -0.4f,
                 .drag = 1.2f,
                 .fade = FadeOut()};
  // Bubbles carry nothing: under water nothing burns, freezes or is eaten.
  Ref<SceneObject> root = MakeDelivering(world, "Bubbles", bubbles, nullptr);
  root->Get<ParticleSystem>()->collision.bounce = 0.3f;
  return world.MakeTemplate(root);
}

Template Make(World& world, SprayLook look) {
  switch (look) {
    case SprayLook::Water:
      return Water(world);
    case SprayLook::Foam:
      return Foam(world);
    case SprayLook::Flame:
      return Flame(world);
    case SprayLook::Frost:
      return Frost(world);
    case SprayLook::Acid:
      return Acid(world);
    case SprayLook::Torch:
      return Torch(world);
    case SprayLook::Bubbles:
      return Bubbles(world);
  }
  return {};
}

}  // namespace

const Template& SprayEffect(SprayLook look) {
  static std::map<SprayLook, Template> templates;
  Template& slot = templates[look];
  // A world reset kills the templates: build them again in the new world.
  if (!slot) slot = Make(World::Get(), look);
  return slot;
}

}  // namespace kb
