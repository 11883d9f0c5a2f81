/*
 * Builds the particle templates for a human's wounds, each from a dormant object made in the given
 * world. Effect lays down what they share: nothing plays on creation, particles move in world
 * space, and the object is destroyed when its system stops. OneShot, Stream and the Part Break
 * block then add timing, shape and colour on top, so their settings must come after the call to
 * Effect. MakeHumanEffects keeps no cache: BuildHumanTree calls it for each tree it builds, then
 * hands the templates to the limbs.
 */
#include "content/living/human_effects.h"

#include "core/effects/particle_helpers.h"
#include "platform/particles/particle_system.h"

namespace kb {

namespace {

const Color kBlood(0.55f, 0.03f, 0.04f, 1);
const Color kBone(0.95f, 0.92f, 0.84f, 1);
const Color kIce(0.8f, 0.93f, 1.0f, 0.9f);
constexpr int kInFront = 12;  // drawn over the limbs

// A system on `root` that plays when told to and removes its object when done.
ParticleSystem& Effect(Ref<SceneObject> root, bool looping) {
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = looping;
  p.main.playOnCreate = false;
  p.main.simulationSpace = SimulationSpace::World;
  // A looping system never ends by itself, so a stream's object stays until something stops it.
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = 1;
  p.collision.enabled = true;
  p.collision.bounce = 0.05f;
  p.collision.dampen = 0.9f;
  p.collision.sendCollisionMessages = false;
  p.orderInLayer = kInFront;
  return p;
}

// Lists the system in a ParticleColorSet on the same object, which lets the colour be changed
// after the template is made.
void Colourable(Ref<SceneObject> root, ParticleSystem& p) {
  root->Add<ParticleColorSet>().particleSystems = {p};
}

Template OneShot(World& world, const char* name, int count, MinMax speed, MinMax size, Color color,
                 float radius) {
  Ref<SceneObject> root = world.CreateDormant(name);
  ParticleSystem& p = Effect(root, false);
  p.main.duration = 0.2f;
  p.main.startLifetime = {0.4f, 1.0f};
  p.main.startSpeed = speed;
  p.main.startSize = size;
  // Each particle falls between the colour and one a fifth brighter: blood's red runs from 0.55 to
  // 0.66, with alpha unchanged.
  p.main.startColor = MinMaxColor(color, color * Color(1.2f, 1.2f, 1.2f, 1));
  // With no steady rate, the burst at time 0 supplies the whole count.
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = count}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = radius;
  p.sizeOverLifetime.enabled = true;
  // Shrinking begins at 60% of a particle's life and ends at 0.3 of its size, so a 0.06 chip
  // finishes at 0.018.
  p.sizeOverLifetime.size.keys = {{0.6f, 1}, {1, 0.3f}};
  Colourable(root, p);
  return world.MakeTemplate(root);
}

Template Stream(World& world, const char* name, float rate, float lifetime, Color color) {
  Ref<SceneObject> root = world.CreateDormant(name);
  root->tag = Tag("Particle");
  ParticleSystem& p = Effect(root, true);
  p.main.duration = 1;
  p.main.startLifetime = {lifetime * 0.6f, lifetime};
  p.main.startSpeed = {0.6f, 1.4f};
  p.main.startSize = {0.03f, 0.06f};
  p.main.startColor = MinMaxColor(color);
  // Well above need: the bite, at 45 a second living up to 0.9 s, has about 40 alive at once.
  p.main.maxParticles = 200;
  p.emission.rateOverTime = rate;
  p.shape.type = ShapeType::Cone;
  p.shape.angle = 12;
  p.shape.radius = 0.01f;
  p.shape.rotation = -90;  // out of the wound, across the limb
  Colourable(root, p);
  return world.MakeTemplate(root);
}

}  // namespace

HumanEffects MakeHumanEffects(World& world) {
  HumanEffects e;
  e.bloodStream = Stream(world, "Blood Stream", 30, 0.8f, kBlood);
  e.bite = Stream(world, "Bite", 45, 0.9f, kBlood);
  e.frozenBite = OneShot(world, "Frozen Bite", 14, {0.3f, 1.2f}, {0.03f, 0.06f}, kIce, 0.05f);
  e.bloodPuff = OneShot(world, "Blood Puff", 12, {0.8f, 2.2f}, {0.03f, 0.07f}, kBlood, 0.04f);
  e.flesh = OneShot(world, "Flesh", 60, {1.5f, 4.5f}, {0.05f, 0.12f}, kBlood, 0.15f);
  e.boneBreak = OneShot(world, "Bone Break", 10, {0.5f, 1.8f}, {0.025f, 0.05f}, kBone, 0.04f);

  Ref<SceneObject> pieces = world.CreateDormant("Part Break");
  ParticleSystem& p = Effect(pieces, false);
  p.main.duration = 0.2f;
  p.main.startLifetime = {0.6f, 1.2f};
  p.main.startSpeed = {1.0f, 3.0f};
  p.main.startSize = {0.05f, 0.1f};
  p.main.startAngularVelocity = {-360, 360};
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = 30}};
  p.shape.type = ShapeType::Sprite;  // the limb's own picture, set when it bursts
  p.shape.useSpriteColor = true;
  // Replaces the 0.05 and 0.9 set by Effect, so pieces rebound more and lose less speed than blood
  // does.
  p.collision.bounce = 0.3f;
  p.collision.dampen = 0.4f;
  e.partBreak = world.MakeTemplate(pieces);
  return e;
}

}  // namespace kb
