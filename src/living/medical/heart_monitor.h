// HeartMonitor: a box that shows the heartbeat of the human whose upper body lies in it. A heart
// over the body beats faster as the brain fails (2 for a healthy brain, up to 7 at integrity 400,
// then slower to a stop at brain death) and turns from green to red; the trace on the screen takes
// a spike with every beep; a flat-line tone sounds once when a human it has seen alive dies.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class AudioSource;
class Collider;
class LineRenderer;
class SpriteRenderer;

class HeartMonitor : public Component {
 public:
  static constexpr int kTracePoints = 11;
  static constexpr float kTraceLeft = -0.12f;  // the trace, in the monitor's units at traceScale 1
  static constexpr float kTraceStep = 0.028f;
  static constexpr float kTraceBase = -0.11f;
  static constexpr float kSpike = 0.05f;       // height of one beat on the trace
  static constexpr float kPulsePeriod = 0.1f;  // seconds between trace samples
  static constexpr float kHealthyBrain = 800;  // at and above: the slowest beat
  static constexpr float kFailingBrain = 400;  // the fastest beat
  static constexpr float kGreenBrain = 1000;   // at and above: full green
  static constexpr float kGreenHue = 116;      // degrees
  static constexpr float kHeartValue = 0.8f;   // brightness of the heart's colour
  static constexpr float kBeatPhase = 3;       // radians: where the beat starts

  Ref<SpriteRenderer> heartSprite;   // template: the heart over the body
  Ref<LineRenderer> lineRenderer;    // template: the pulse trace
  Ref<AudioSource> audioSource;      // template: the beep
  Ref<AudioSource> deadAudioSource;  // template: the flat-line tone
  Ref<Collider> monitor;             // template: the box a body lies in
  Ref<SceneObject> heart;            // template: follows the watched upper body
  Ref<SceneObject> upperBody;
  float traceScale = 1;  // template: the screen's size against the trace's units
  Vec2 traceOrigin{0};   // template: where the trace's origin sits on the screen, monitor units
  float pulseAddition = 0;
  Material heartMaterial;
  std::vector<Vec2> pulseLine;
  float lastSin = 0;
  bool tick = false;
  bool deadSound = false;
  bool wasAlive = false;

  // Beat speed, in radians of the beat's phase per second, for a brain integrity.
  static float BeatSpeed(float integrity);
  static Color HeartColor(float integrity);

  static void DeclareMessages(Messages<HeartMonitor>& m);
  void PulseUpdate();

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const Contact& contact) override;

 private:
  void LookForUpperBody(const std::vector<Collider*>& found);
  void Watch(const std::vector<Collider*>& found);
  void Beat();
};

}  // namespace kb
