// SlowMotion: the one owner of the world's time scale (World::time.timeScale), on the main camera.
//
// The time buttons start changes: each ramps from the scale now to a new target over lerpTime
// seconds of unscaled time, with smoothstep easing, so a ramp out of a pause takes as long as any
// other. stopTime sits above every target: while it is true the scale is 0 at the end of each of
// this component's frames (the ads manager sets it while an ad is on screen, editors while open).
//
// Other writers of the scale (StopTime's buttons, editors) win only until this component's next
// frame, which moves the scale back towards its target (at once when its last change has ended).
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Animator;
class SettingsData;

class SlowMotion : public Component {
 public:
  float slowMotionScale = 0.1f;   // taken each frame from the settings
  float fastMotionScale = 2;      // the fast mode's scale; scene data
  double timeStartedLerping = 0;  // unscaled seconds since start at which the current change began
  float lerpTime = 1;             // seconds of unscaled time per change
  float target = 1;               // the scale the current change approaches
  float start = 0;                // the scale when the current change began
  bool stopTime = false;          // true freezes the world whatever the target
  Ref<SettingsData> settingsData;

  void OnStart() override;
  void OnFrame() override;

  // 1 when the target is exactly the slow scale, else the slow scale (a paused world too).
  void ToggleSlow();
  void setScale(float scale);
  // The fast scale, unless paused: a paused world stays paused (the change restarts all the same).
  void Fast();
  void Play();
  // Target 0, then asks the ads manager on the main camera for an interstitial.
  void Pause();
  // Pause() when running (ad request included), Play() when paused.
  void Toggle();

 private:
  void BeginChange(float newTarget);
  void RequestAd();
};

// Feeds the world's time scale to the time menu's animation as its float "TimeScale", every frame.
class TimeMenuAnimation : public Component {
 public:
  static constexpr const char* kTimeScaleParameter = "TimeScale";
  Ref<Animator> animator;  // the time menu's (scene)

  void OnFrame() override;
};

// Two button handlers that set the scale directly, bypassing SlowMotion's ramps.
class StopTime : public Component {
 public:
  void StopTimeF();
  void StartTime();
};

}  // namespace kb
