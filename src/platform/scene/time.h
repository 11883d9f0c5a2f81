// Game time. The world owns one; its clock is whatever the caller of World::Frame passes in, so the
// game runs on real time and the playtest driver on a simulated 60 frames a second.
#pragma once

#include <cstdint>

namespace kb {

struct Time {
  static constexpr float kPhysicsStep = 0.005f;  // seconds; the game's per-step constants need it
  static constexpr float kMaxFrameTime = 0.1f;   // catch-up cap, seconds of real time per frame

  float timeScale = 1;
  float deltaTime = 0;          // scaled; the physics step inside physics callbacks
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  uint64_t frameCount = 0;
  uint64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  double physicsAccumulator = 0;
  float interpolation = 0;  // how far drawing is between the last physics step and the next, 0..1
  // Wall-clock seconds spent in physics steps since the start, for profiling tools; not game time.
  double physicsWallSeconds = 0;
};

}  // namespace kb
