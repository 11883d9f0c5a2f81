/*
 * Builds the three particle templates that breaking props spawn. OneShotBurst sets what they
 * share: a single burst at time 0, gravity, collisions and removal at the end. Each Make function
 * then adds its own life, speed, size and shape, and may replace a shared value, so its settings
 * must come after that call.
 */
#include "content/misc/break_effects.h"

#include "platform/particles/particle_system.h"

namespace kb {

namespace {

constexpr int kDebrisCount = 45;
constexpr int kJuiceCount = 70;
constexpr int kBubbleCount = 25;

// A burst that plays once when told to, falls under gravity and removes its object when done.
ParticleSystem& OneShotBurst(Ref<SceneObject> root, int count) {
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  // Whoever spawns the effect must start it, which leaves time to set its shape and colours first.
  p.main.playOnCreate = false;
  p.main.duration = 0.2f;
  // Particles already thrown do not follow the object if it moves.
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = 1;
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = count}};
  p.collision.enabled = true;
  p.collision.bounce = 0.3f;
  p.collision.dampen = 0.4f;
  p.collision.sendCollisionMessages = false;
  p.orderInLayer = 10;  // in front of the props
  return p;
}

}  // namespace

Template MakeDebrisBurst(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Debris Burst");
  ParticleSystem& p = OneShotBurst(root, kDebrisCount);
  p.main.startLifetime = {0.5f, 1.1f};
  p.main.startSpeed = {1.0f, 3.5f};
  p.main.startSize = {0.04f, 0.09f};
  p.main.startAngularVelocity = {-360, 360};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.3f;
  p.sizeOverLifetime.enabled = true;
  // Full size for the first 70% of its life, then shrinking to nothing, so a crumb that lives 1 s
  // starts to shrink at 0.7 s.
  p.sizeOverLifetime.size.keys = {{0.7f, 1}, {1, 0}};
  return world.MakeTemplate(root);
}

Template MakeJuiceBurst(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Juice Burst");
  ParticleSystem& p = OneShotBurst(root, kJuiceCount);
  p.main.startLifetime = {0.4f, 1.0f};
  p.main.startSpeed = {1.5f, 4.5f};
  p.main.startSize = {0.05f, 0.12f};
  p.main.startColor = MinMaxColor(Color(0.93f, 0.25f, 0.3f), Color(0.98f, 0.55f, 0.5f));
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.25f;
  // Replaces the shared 0.3 and 0.4: drops hardly bounce and lose most of their speed where they
  // land, while crumbs skip on.
  p.collision.bounce = 0.05f;
  p.collision.dampen = 0.9f;
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0.6f, 1}, {1, 0.3f}};
  return world.MakeTemplate(root);
}

Template MakeBubbleBurst(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Bubble Burst");
  ParticleSystem& p = OneShotBurst(root, kBubbleCount);
  p.main.gravityModifier = -0.3f;  // bubbles rise
  p.main.startLifetime = {0.6f, 1.4f};
  p.main.startSpeed = {0.3f, 1.2f};
  p.main.startSize = {0.05f, 0.1f};
  p.main.startColor = MinMaxColor(Color(0.85f, 0.95f, 1, 0.7f));
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.3f;
  // Bubbles pass through things instead of bouncing off them.
  p.collision.enabled = false;
  return world.MakeTemplate(root);
}

}  // namespace kb
