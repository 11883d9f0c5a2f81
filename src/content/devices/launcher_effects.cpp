/*
 * Builds the launchers' effects out of particle systems and trails. The Make functions create a
 * dormant root, fill it and turn it into a template that can be spawned by itself, while the Add
 * functions hang their parts on an object the caller is still assembling. The flash, pulse,
 * sparkle and confetti start from OneShot and then overwrite what differs, so such changes must
 * come after that call. FadeOut gives a system its closing fade, and the shared sorting order
 * decides which layer covers which.
 */
#include "content/devices/launcher_effects.h"
#include "content/template_child.h"

#include "content/sprites.h"
#include "devices/launchers/pulse_wave.h"
#include "platform/particles/particle_system.h"
#include "platform/render/line_renderer.h"

namespace kb {

namespace {

constexpr int kEffectsOrder = 20;   // in front of props and humans
constexpr float kConeAlongX = -90;  // the particle cone opens along +y; the barrels point along +x

// A one-shot burst that removes its object once its particles are gone.
ParticleSystem& OneShot(Ref<SceneObject> object, int count, float lifetime) {
  ParticleSystem& p = object->Add<ParticleSystem>();
  // These are only starting values, and callers replace some of them afterwards. The `lifetime`
  // passed in should be no shorter than the longest startLifetime set later: the flash passes 0.25
  // for sparks of up to 0.12 s, the sparkle 0.6 for stars of up to 0.6 s.
  p.main.looping = false;
  p.main.playOnCreate = true;
  p.main.duration = lifetime;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  // With no steady rate, the single burst at time 0 is the whole output, so `count` is the exact
  // number of particles per play.
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = count}};
  p.orderInLayer = kEffectsOrder;
  return p;
}

// The two keys share one colour and differ only in alpha, so the tint holds while the particle
// turns transparent. The launcher smoke, for example, goes from alpha 0.8 at birth to 0 at the end
// of its life.
void FadeOut(ParticleSystem& p, Color color) {
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.color.keys = {{0, color}, {1, color.WithAlpha(0)}};
}

}  // namespace

// Puts the fire on `object` itself and the smoke on a child named "Smoke". The returned system is
// the fire, which is the one a weapon keeps a reference to.
ParticleSystem& AddLauncherFlash(World& world, Ref<SceneObject> object, float scale, bool removeWhenDone) {
  ParticleSystem& fire = OneShot(object, 14, 0.25f);
  fire.main.playOnCreate = false;  // the weapon plays its flash, children and all
  fire.main.stopAction = removeWhenDone ? StopAction::Destroy : StopAction::None;
  fire.main.startLifetime = {0.05f, 0.12f};
  // Speed and size grow with `scale`, while counts, lifetimes and cone angles stay fixed. At the
  // grenade launcher's 0.8 the sparks leave at 1.6 to 4.8 and measure 0.064 to 0.16.
  fire.main.startSpeed = {2 * scale, 6 * scale};
  fire.main.startSize = {0.08f * scale, 0.2f * scale};
  fire.main.startColor = MinMaxColor(Color(1, 0.95f, 0.7f), Color(1, 0.6f, 0.2f));
  fire.shape.type = ShapeType::Cone;
  fire.shape.angle = 18;
  fire.shape.radius = 0.03f;
  fire.shape.rotation = kConeAlongX;
  fire.renderer.sprite = GameSprite("launchers/spark");
  // One above the smoke, which keeps OneShot's order of 20, so the bright sparks are drawn over
  // the grey puffs.
  fire.orderInLayer = kEffectsOrder + 1;
  FadeOut(fire, Color::White());

  Ref<SceneObject> smokeObject = TemplateChild(world, object, "Smoke");
  ParticleSystem& smoke = OneShot(smokeObject, 10, 1.0f);
  smoke.main.playOnCreate = false;
  // Copied from the fire so that both halves agree: a flash built into a launcher must survive
  // each shot, a spawned one must not.
  smoke.main.stopAction = fire.main.stopAction;
  smoke.main.startLifetime = {0.5f, 1.0f};
  smoke.main.startSpeed = {0.4f * scale, 1.6f * scale};
  smoke.main.startSize = {0.15f * scale, 0.3f * scale};
  smoke.main.startColor = MinMaxColor(Color(0.85f, 0.85f, 0.85f, 0.7f), Color(0.6f, 0.6f, 0.62f, 0.6f));
  smoke.main.gravityModifier = -0.05f;  // drifts up
  smoke.shape.type = ShapeType::Cone;
  smoke.shape.angle = 30;
  smoke.shape.radius = 0.05f;
  smoke.shape.rotation = kConeAlongX;
  smoke.velocityOverLifetime.enabled = true;
  // Slows the puffs soon after they leave, so the smoke hangs near the muzzle and swells there
  // instead of flying off with the sparks.
  smoke.velocityOverLifetime.drag = 2;
  smoke.sizeOverLifetime.enabled = true;
  smoke.sizeOverLifetime.size.keys = {{0, 0.6f}, {1, 1.8f}};
  smoke.renderer.sprite = GameSprite("launchers/puff");
  FadeOut(smoke, Color(1, 1, 1, 0.8f));
  return fire;
}

// Passes true because each spawned copy stands alone and has to clean up after itself.
Template MakeLauncherFlash(World& world, float scale) {
  Ref<SceneObject> root = world.CreateDormant("Launcher Flash");
  AddLauncherFlash(world, root, scale, true);
  return world.MakeTemplate(root);
}

// Set up by hand, not through OneShot, whose Destroy stop action would take the blast object off
// the launcher after the first shot.
ParticleSystem& AddBackBlast(World& world, Ref<SceneObject> launcher, Vec2 at) {
  Ref<SceneObject> blast = TemplateChild(world, launcher, "Back Blast", at);
  ParticleSystem& p = blast->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.playOnCreate = false;
  p.main.duration = 0.2f;
  // World space leaves the puffs where they came out, even if the launcher is swung or thrown back
  // while they are alive.
  p.main.simulationSpace = SimulationSpace::World;
  p.main.startLifetime = {0.4f, 1.1f};
  p.main.startSpeed = {1.5f, 5};
  p.main.startSize = {0.15f, 0.35f};
  p.main.startColor = MinMaxColor(Color(0.9f, 0.88f, 0.85f, 0.8f), Color(0.55f, 0.55f, 0.58f, 0.7f));
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = 24}};
  p.shape.type = ShapeType::Cone;
  p.shape.angle = 25;
  p.shape.radius = 0.08f;
  p.shape.rotation = -kConeAlongX;  // out of the back, along -x
  p.velocityOverLifetime.enabled = true;
  p.velocityOverLifetime.drag = 2.5f;
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 0.5f}, {1, 2}};
  p.renderer.sprite = GameSprite("launchers/puff");
  p.orderInLayer = kEffectsOrder;
  FadeOut(p, Color::White());
  return p;
}

// The flame and the trail share one child at the nozzle, so both follow the rocket and start from
// its tail.
void AddRocketExhaust(World& world, Ref<SceneObject> rocket, Vec2 nozzle) {
  Ref<SceneObject> flame = TemplateChild(world, rocket, "Flame", nozzle);
  ParticleSystem& fire = flame->Add<ParticleSystem>();
  fire.main.looping = true;
  fire.main.duration = 1;
  fire.main.simulationSpace = SimulationSpace::World;
  fire.main.startLifetime = {0.04f, 0.1f};
  fire.main.startSpeed = {1, 3};
  fire.main.startSize = {0.06f, 0.14f};
  fire.main.startColor = MinMaxColor(Color(1, 0.95f, 0.6f), Color(1, 0.5f, 0.15f));
  // With lives of 0.04 to 0.1 s this keeps roughly 6 to 16 sparks alive at once (160 x 0.04 = 6.4,
  // 160 x 0.1 = 16), a short dense flame.
  fire.emission.rateOverTime = 160;
  fire.shape.type = ShapeType::Cone;
  fire.shape.angle = 12;
  fire.shape.radius = 0.02f;
  fire.shape.rotation = -kConeAlongX;
  fire.renderer.sprite = GameSprite("launchers/spark");
  fire.orderInLayer = kEffectsOrder;
  FadeOut(fire, Color::White());

  TrailRenderer& smoke = flame->Add<TrailRenderer>();
  smoke.time = 0.6f;
  // The trail is narrow at the rocket and wide at its old end, so the smoke seems to spread during
  // the 0.6 s it stays.
  smoke.startWidth = 0.14f;
  smoke.endWidth = 0.4f;
  smoke.startColor = Color(0.9f, 0.9f, 0.9f, 0.75f);
  smoke.endColor = Color(0.7f, 0.7f, 0.72f, 0);
  // Order 19 puts the trail behind the flame's 20.
  smoke.orderInLayer = kEffectsOrder - 1;
}

Template MakePulseWave(World& world) {
  constexpr float kLife = 0.5f;  // seconds the ring takes to spread and fade
  Ref<SceneObject> root = world.CreateDormant("Pulse Wave");
  ParticleSystem& ring = OneShot(root, 3, kLife);
  // Replaces OneShot's world space, so the rings move together with the wave object if that moves.
  ring.main.simulationSpace = SimulationSpace::Local;
  ring.main.startLifetime = kLife;
  // Over the 0.5 s life the rings travel 4 to 5 units (8 x 0.5 and 10 x 0.5). The slightly
  // different speeds pull the three apart into a short train.
  ring.main.startSpeed = {8, 10};
  ring.main.startSize = 0.5f;
  ring.shape.type = ShapeType::Cone;
  // A zero angle sends the rings straight ahead, so the widening comes from the size curve alone.
  ring.shape.angle = 0;
  ring.shape.radius = 0.01f;
  ring.shape.rotation = kConeAlongX;
  ring.sizeOverLifetime.enabled = true;
  ring.sizeOverLifetime.size.keys = {{0, 0.4f}, {1, 3}};
  ring.renderer.sprite = GameSprite("launchers/pulse_ring");
  ring.orderInLayer = kEffectsOrder + 2;
  FadeOut(ring, Color(1, 1, 1, 0.9f));

  root->Add<PulseWave>();
  return world.MakeTemplate(root);
}

// Keeps OneShot's play on create and Destroy, so spawning a copy is all a caller has to do. The
// circle shape throws the stars in every direction instead of along a barrel.
Template MakeSparkle(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Sparkle");
  ParticleSystem& p = OneShot(root, 16, 0.6f);
  p.main.startLifetime = {0.3f, 0.6f};
  p.main.startSpeed = {0.8f, 2.5f};
  p.main.startSize = {0.08f, 0.16f};
  p.main.startAngularVelocity = {-360, 360};
  p.main.startColor = MinMaxColor(Color(1, 0.9f, 0.4f), Color(0.6f, 0.9f, 1));
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.05f;
  p.renderer.sprite = GameSprite("launchers/star");
  p.orderInLayer = kEffectsOrder + 1;
  FadeOut(p, Color::White());
  return world.MakeTemplate(root);
}

Template MakeConfetti(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Confetti");
  ParticleSystem& p = OneShot(root, 28, 1.2f);
  p.main.playOnCreate = false;  // the gun plays its muzzle
  p.main.startLifetime = {0.6f, 1.2f};
  p.main.startSpeed = {2, 5};
  p.main.startSize = {0.05f, 0.09f};
  p.main.startRotation = {0, 360};
  p.main.startAngularVelocity = {-720, 720};
  p.main.startColor = MinMaxColor(Color(1, 0.45f, 0.55f), Color(0.45f, 0.85f, 1));
  // Gravity pulls the flakes down while the drag below brakes them, so they burst out and then
  // flutter to the ground.
  p.main.gravityModifier = 0.6f;
  p.shape.type = ShapeType::Cone;
  p.shape.angle = 35;
  p.shape.radius = 0.04f;
  p.shape.rotation = kConeAlongX;
  p.velocityOverLifetime.enabled = true;
  p.velocityOverLifetime.drag = 1.5f;
  // The plain round dot: the colours are the particles' own.
  return world.MakeTemplate(root);
}

}  // namespace kb
