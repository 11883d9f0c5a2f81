// Small helpers that colour, turn and vary particle and sprite effects.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/particles/particle_system.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace kb {

class SpriteRenderer;

// Recolours particle systems: blood in a being's colour, a device's effect in its own. Callers set
// `color`, then call Set(). Only red, green and blue are used: each system keeps its own alpha.
class ParticleColorSet : public Component {
 public:
  std::vector<Ref<ParticleSystem>> particleSystems;
  Color color = Color::White();

  void Set();
  void OnCreate() override { Set(); }
};

// Keeps a one-particle system (a flare, a glow) upright however its object turns.
class ParticleLocalRotation : public Component {
 public:
  std::vector<Particle> part;  // the one-particle buffer, reused every frame
  Ref<ParticleSystem> system;

  void OnFrame() override;
};

// Gives the renderer of each listed system one material of its list, chosen at random, then plays
// the system on its own object.
class ParticleRandomizer : public Component {
 public:
  struct Particle {
    Ref<ParticleSystem> particleSystem;
    std::vector<Material> materials;
  };
  std::vector<Particle> particles;

  void OnCreate() override;
};

// Sparks that each keep their own random angle relative to the object that carries the effect.
class SparkRandomize : public Component {
 public:
  static constexpr float kSparkOffset = -90;  // degrees: the spark picture points along +y

  std::vector<kb::Particle> part;  // reused buffer of the live particles
  Ref<ParticleSystem> system;
  float min = 0, max = 360;  // degrees
  std::vector<float> rand;   // one angle per particle slot, drawn once

  void OnStart() override;
  void OnFrame() override;
};

// A sprite coloured at random somewhere between red and blue, once.
class RandomColor : public Component {
 public:
  static constexpr int kSteps = 1000;

  Ref<SpriteRenderer> spriteRenderer;

  static Color Blend(int step);  // step in [0, kSteps)
  void OnStart() override;
};

}  // namespace kb
