/*
 * Makes the five particle effects from one recipe. MakeMenuEffects describes each as a Burst of
 * numbers and colours, and MakeBurst turns that into a dormant particle system saved as a
 * template. What they share, such as the single burst, the fade, the shrinking and the
 * self-removal, sits in MakeBurst, so a change there reaches all five.
 */
#include "content/context_menu/context_menu_effects.h"

#include "platform/particles/particle_system.h"

namespace kb {

namespace {

constexpr int kOrderInFront = 20;  // in front of the props and their decals

struct Burst {
  const char* name;
  int count;
  MinMax lifetime;
  MinMax speed;
  MinMax size;
  Color from, to;  // start colours
  float gravity;   // multiples of the world's
  bool spriteColour = false;
};

Template MakeBurst(World& world, const Burst& b) {
  Ref<SceneObject> root = world.CreateDormant(b.name);
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  // Waits for an explicit play, which leaves time to fit the emitter to the target first.
  p.main.playOnCreate = false;
  p.main.duration = 0.2f;
  // Particles stay where they were released even if the emitter moves.
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  // Runs on real time, so the effect still plays out while the game is paused or slowed.
  p.main.useUnscaledTime = true;
  p.main.gravityModifier = b.gravity;
  p.main.startLifetime = b.lifetime;
  p.main.startSpeed = b.speed;
  p.main.startSize = b.size;
  p.main.startColor = MinMaxColor(b.from, b.to);
  // No steady stream: the burst at time 0 is the whole output, so Burst::count sets the number of
  // particles by itself.
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = b.count}};
  p.shape.type = ShapeType::Box;
  p.shape.boxSize = Vec2(1);
  p.shape.randomDirection = true;
  p.shape.useSpriteColor = b.spriteColour;
  p.colorOverLifetime.enabled = true;
  // These keys tint the start colour, so white leaves it alone. Alpha falls from 60% of a
  // particle's life and size from 70%: one that lives 0.5 s begins to fade at 0.3 s and to shrink
  // at 0.35 s.
  p.colorOverLifetime.color.keys = {{0, Color::White()}, {0.6f, Color::White()}, {1, Color(1, 1, 1, 0)}};
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 1}, {0.7f, 1}, {1, 0}};
  p.orderInLayer = kOrderInFront;
  return world.MakeTemplate(root);
}

}  // namespace

MenuEffects MakeMenuEffects(World& world) {
  MenuEffects e;
  e.freeze = MakeBurst(world, {"Freeze Effect",
                               60,
                               {0.4f, 0.9f},
                               {0.1f, 0.5f},
                               {0.04f, 0.09f},
                               Color(0.85f, 0.96f, 1),
                               Color(0.55f, 0.8f, 0.95f),
                               0});
  e.unfreeze = MakeBurst(world, {"Unfreeze Effect",
                                 50,
                                 {0.4f, 0.8f},
                                 {0.2f, 0.8f},
                                 {0.04f, 0.08f},
                                 Color(0.7f, 0.88f, 1, 0.9f),
                                 Color(0.4f, 0.65f, 0.9f, 0.8f),
                                 0.6f});
  e.gravityOn = MakeBurst(world, {"Gravity On",
                                  45,
                                  {0.4f, 0.8f},
                                  {0, 0.2f},
                                  {0.03f, 0.07f},
                                  Color(1, 0.8f, 0.45f),
                                  Color(0.95f, 0.64f, 0.23f),
                                  1.2f});
  e.gravityOff = MakeBurst(world, {"Gravity Off",
                                   45,
                                   {0.6f, 1.1f},
                                   {0, 0.2f},
                                   {0.03f, 0.07f},
                                   Color(0.8f, 0.9f, 1),
                                   Color(0.65f, 0.75f, 1),
                                   -0.25f});
  // White start colours let the target's sprite colours, switched on by the last field, come
  // through unchanged.
  e.dissolve = MakeBurst(world, {"Delete Effect",
                                 120,
                                 {0.4f, 1.0f},
                                 {0.3f, 1.5f},
                                 {0.05f, 0.1f},
                                 Color::White(),
                                 Color::White(),
                                 0.5f,
                                 true});
  return e;
}

}  // namespace kb
