// The settings of a particle system, grouped as its modules: plain values, copied with the system.
// Units: world units, seconds, degrees. Random values are drawn from the world's one random source.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/random.h"
#include "platform/physics/physics_types.h"
#include "platform/render/sprite.h"
#include "platform/scene/ref.h"

namespace kb {

class ParticleSystem;

// A constant (min == max) or a value drawn uniformly between two.
struct MinMax {
  float min = 0;
  float max = 0;
  MinMax() = default;
  MinMax(float constant) : min(constant), max(constant) {}
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Sample(Random& random) const { return min == max ? min : random.Range(min, max); }
};

// A constant colour or one drawn between two (each channel lerped by one random value).
struct MinMaxColor {
  Color min = Color::White();
  Color max = Color::White();
  MinMaxColor() = default;
  MinMaxColor(Color constant) : min(constant), max(constant) {}
  MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
  Color Sample(Random& random) const { return min == max ? min : Lerp(min, max, random.Value()); }
};

// Colours over a particle's life, t in [0, 1], lerped between keys sorted by time. No keys: white.
struct Gradient {
  struct Key {
    float time = 0;
    Color color = Color::White();
  };
  std::vector<Key> keys;
  Color Evaluate(float t) const;
};

// A value over a particle's life, t in [0, 1], lerped between keys sorted by time. No keys: 1.
struct Curve {
  struct Key {
    float time = 0;
    float value = 1;
  };
  std::vector<Key> keys;
  float Evaluate(float t) const;
};

enum class SimulationSpace { Local, World };
// What happens to the system's object once it has finished playing and its last particle is gone.
enum class StopAction { None, Disable, Destroy };

struct MainModule {
  float duration = 5;  // seconds of one cycle of emission
  bool looping = true;
  bool playOnCreate = true;
  MinMax startLifetime = 5;  // seconds
  MinMax startSpeed = 5;     // world units per second, along the shape's direction
  MinMax startSize = 1;      // world units; x, and y too unless separateSizes
  bool separateSizes = false;
  MinMax startSizeY = 1;
  MinMax startRotation = 0;         // degrees
  MinMax startAngularVelocity = 0;  // degrees per second
  MinMaxColor startColor;
  float gravityModifier = 0;  // times the physics world's gravity
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;  // runs on real time, so it plays on while the game is paused
  int maxParticles = 1000;
  StopAction stopAction = StopAction::None;
};

struct Burst {
  float time = 0;  // seconds into the cycle
  int count = 1;
  int cycles = 1;         // how many times it fires in one cycle
  float interval = 0.1f;  // seconds between its cycles
  float probability = 1;  // chance that each cycle fires
};

struct EmissionModule {
  bool enabled = true;
  MinMax rateOverTime = 10;     // particles per second
  MinMax rateOverDistance = 0;  // particles per world unit the object moves
  std::vector<Burst> bursts;
};

enum class ShapeType {
  Point,   // at the origin, in any direction
  Circle,  // inside the radius (within `arc`), outward from the centre
  Cone,    // across a base 2 x radius wide, along +y within `angle` of it
  Box,     // inside `boxSize`, along +y
  Edge,    // along x from -radius to +radius, along +y
  Sprite,  // from the sprite's opaque pixels, outward from its pivot
};

struct ShapeModule {
  bool enabled = true;
  ShapeType type = ShapeType::Cone;
  float angle = 25;              // degrees either side of +y, for the cone
  float radius = 1;              // world units (before the object's scale)
  float radiusThickness = 1;     // share of the radius that emits, from the rim: 0 the rim only, 1 all of it
  float arc = 360;               // degrees of the circle that emit, from +x counter-clockwise
  Vec2 boxSize{1, 1};            // world units
  Vec2 position{0};              // the shape's offset in the object's space
  float rotation = 0;            // degrees, turns the shape in the object's space
  bool randomDirection = false;  // every particle leaves in a random direction instead
  // For ShapeType::Sprite: the sprite whose opaque pixels emit (read from its picture in the atlas,
  // so an edited picture shows its edits after Play()), placed as a sprite renderer would place it.
  Sprite sprite;
  float alphaThreshold = 0.5f;  // a pixel emits when its alpha is at least this, 0..1
  bool useSpriteColor = false;  // each particle takes its pixel's colour instead of the start colour
};

struct VelocityOverLifetimeModule {
  bool enabled = false;
  MinMax x = 0, y = 0;  // world units per second added to the motion, drawn per particle
  SimulationSpace space = SimulationSpace::Local;
  float drag = 0;  // share of the speed lost per second, 0..; slows smoke and sparks
};

struct ColorOverLifetimeModule {
  bool enabled = false;
  Gradient color;  // multiplies the start colour
};

struct SizeOverLifetimeModule {
  bool enabled = false;
  Curve size;  // multiplies the start size (x, and y too unless separateAxes)
  bool separateAxes = false;
  Curve sizeY;
};

struct RotationOverLifetimeModule {
  bool enabled = false;
  MinMax angularVelocity = 0;  // degrees per second, drawn per particle, added to the start's
};

enum class TextureSheetMode { OverLifetime, RandomFrame };

struct TextureSheetModule {
  bool enabled = false;
  std::vector<Sprite> frames;  // all in the first frame's atlas page (others draw as the first)
  TextureSheetMode mode = TextureSheetMode::OverLifetime;
  float cycles = 1;  // passes through the frames over a particle's life
};

struct CollisionModule {
  bool enabled = false;
  LayerMask collidesWith = kAllLayers;
  bool collideWithTriggers = false;
  float bounce = 0.5f;                // share of the speed into the surface kept, out of it, 0..1
  float dampen = 0;                   // share of the speed along the surface lost at a hit, 0..1
  float lifetimeLoss = 0;             // share of the start lifetime lost at each hit, 0..1
  float minKillSpeed = 0;             // particles slower than this after a hit die, world units per second
  bool sendCollisionMessages = true;  // OnParticleCollision and onCollision
};

enum class SubEmitterTrigger { Birth, Death, Collision };

// A child system that emits where this system's particles are born, die or hit something. The child
// should not play by itself (playOnCreate off); its shape is placed at the particle.
struct SubEmitter {
  Ref<ParticleSystem> system;
  SubEmitterTrigger trigger = SubEmitterTrigger::Death;
  int count = 1;  // particles per event
  float probability = 1;
  bool inheritColor = false;  // the child's particles take the particle's current colour
};

struct SubEmittersModule {
  bool enabled = false;
  std::vector<SubEmitter> emitters;
};

enum class ParticleRenderMode { Billboard, Stretched };

struct ParticleRendererModule {
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  Sprite sprite;            // empty: a soft round dot
  float lengthScale = 1;    // stretched: length = size x lengthScale + speed x velocityScale
  float velocityScale = 0;  // seconds
};

}  // namespace kb
