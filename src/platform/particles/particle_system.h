// Particle systems: many small short-lived quads (fire, smoke, sparks, blood, splashes, gibs,
// weather) emitted from a shape, moved each frame in the world's particle phase, optionally colliding
// with the physics world, and drawn by the system itself in one batched item.
//
// A system is a renderer (sorting layer, order and material are its own) and a component with its
// settings as plain module fields. Its particles start empty in every copy, so templates clone clean.
// A system on a child object is a child system: Play and Stop reach it, and IsAlive waits for it.
#pragma once

#include <vector>

#include "platform/particles/particle_modules.h"
#include "platform/render/renderable.h"
#include "platform/scene/event.h"

namespace kb {

class Collider;
class SceneObject;

// One particle, as GetParticles hands it out and SetParticles takes it back.
struct Particle {
  Vec2 position{0};                   // world units, in the system's simulation space
  Vec2 velocity{0};                   // world units per second, in the same space
  Color startColor = Color::White();  // colour over lifetime multiplies it
  Vec2 startSize{1, 1};               // world units; size over lifetime multiplies it
  float rotation = 0;                 // degrees
  float angularVelocity = 0;          // degrees per second
  float startLifetime = 1;            // seconds
  float remainingLifetime = 1;        // seconds; the particle dies when it reaches 0
  uint32_t randomSeed = 0;            // fixed for the particle's life: its frame and random rates

  float Age01() const;  // 0 at birth, 1 at death
};

// A particle striking a collider: where, how fast it was going, and what it struck.
struct ParticleHit {
  Vec2 point{0};     // world units
  Vec2 normal{0};    // the surface's, facing the particle
  Vec2 velocity{0};  // world units per second, before the bounce
  Ref<Collider> collider;
};

class ParticleSystem : public Renderable {
 public:
  // The most particles any system keeps, whatever maxParticles asks.
  static constexpr int kMaxParticlesLimit = 100000;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  VelocityOverLifetimeModule velocityOverLifetime;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  RotationOverLifetimeModule rotationOverLifetime;
  TextureSheetModule textureSheet;
  CollisionModule collision;
  SubEmittersModule subEmitters;
  ParticleRendererModule renderer;

  // Raised once a frame for each object its particles struck, with that object's hits (the object
  // of the struck collider's body, else of the collider). Components of that object (and of the
  // collider's own object) that declare OnParticleCollision get the same hits just before.
  Event<SceneObject&, const std::vector<ParticleHit>&> onCollision;

  // Starts (or restarts, when it has finished) emitting. With children, child systems play too,
  // except those that are this system's sub-emitters.
  void Play(bool withChildren = true);
  // Stops emitting; particles live out their time unless `clear`.
  void Stop(bool clear = false, bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles from the shape now, playing or not.
  void Emit(int count);
  // Emits `count` particles from this system's shape placed at a world position (sub-emitters).
  void EmitAt(Vec2 worldPosition, int count, const Color* color = nullptr);
  bool IsPlaying() const { return state_.value.playing; }
  // Playing, or particles left, here or (with children) in a child system.
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return int(particles_.value.size()); }
  // Seconds into the current cycle.
  float PlayTime() const { return state_.value.time; }

  // Copies of the live particles, oldest first; SetParticles replaces them (non-finite ones are
  // dropped with a warning, the rest capped at maxParticles).
  int GetParticles(std::vector<Particle>& out) const;
  void SetParticles(const std::vector<Particle>& in);

  // Moves the particles `seconds` on and emits what falls due (the particle phase calls it).
  void Simulate(float seconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Emit(DrawList& list) const override;

 private:
  struct PlayState {
    bool playing = false;
    bool started = false;  // played at least once, so finishing can trigger the stop action
    float time = 0;        // seconds into the cycle
    float rateCarry = 0;   // fractions of a particle owed by the rates
    float distanceCarry = 0;
    Vec2 lastPosition{0};
    bool hasLastPosition = false;
    std::vector<int> burstCyclesDone;  // per burst, this cycle
  };
  struct SpritePixels {
    const void* slot = nullptr;  // the sprite the list was made from
    RectInt rect;
    std::vector<int> opaque;  // indices into colors, row by row from the bottom
    std::vector<Color32> colors;
    int width = 0;
  };
  // Where a shape emits from: its origin in the world, and the object's angle and signed scale.
  struct Placement {
    Vec2 origin{0};
    float angle = 0;  // degrees
    Vec2 scale{1};
  };

  Placement PlacementNow(Vec2 worldOrigin) const;
  void EmitWith(const Placement& at, int count, const Color* color);
  void EmitDue(float seconds);
  void RunBursts(float from, float to);
  // Ages and moves the particles; the dead go to `died`, the survivors' old positions to `before`.
  void Integrate(float seconds, std::vector<Particle>& died, std::vector<Vec2>& before);
  void Collide(const std::vector<Vec2>& before);
  void DeliverHits();
  void SubEmit(SubEmitterTrigger trigger, const Particle& p);
  Color CurrentColor(const Particle& p) const;
  Vec2 CurrentSize(const Particle& p) const;
  Vec2 ToWorld(Vec2 p) const;
  Vec2 FromWorld(Vec2 p) const;
  const SpritePixels& PixelsOf(const Sprite& sprite);
  int Capacity() const;
  void FinishIfDone();

  ResetOnCopy<std::vector<Particle>> particles_;
  ResetOnCopy<PlayState> state_;
  ResetOnCopy<SpritePixels> pixels_;
  ResetOnCopy<std::vector<ParticleHit>> hits_;
};

}  // namespace kb
