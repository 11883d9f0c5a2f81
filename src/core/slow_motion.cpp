/*
 * Eases the world's time scale towards a target, one step per frame. The button handlers only
 * record a new change through BeginChange; OnFrame then computes the scale from start, target and
 * the unscaled time elapsed.
 */
#include "core/slow_motion.h"

#include <cmath>

#include "core/global_setting.h"
#include "core/settings_data.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "shell/ads_manager.h"

namespace kb {

namespace {

float Smoothstep(float u) {
  // Flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.15625, so a ramp from 1 to 0 is then at
  // 0.84375.
  return u * u * (3 - 2 * u);
}

}  // namespace

void SlowMotion::OnStart() {
  settingsData = GlobalSetting::settings;
}

void SlowMotion::OnFrame() {
  Time& time = World::Get().time;
  if (SettingsData* settings = settingsData.Get()) slowMotionScale = settings->slowMotionScale;
  if (time.timeScale != target) {
    // A zero, negative or non-finite lerpTime keeps u at 1, which ends the change at once.
    float u = 1;
    if (lerpTime > 0 && std::isfinite(lerpTime))
      u = std::clamp(static_cast<float>((time.unscaledTime - timeStartedLerping) / lerpTime), 0.0f, 1.0f);
    time.timeScale = start + (target - start) * Smoothstep(u);
  }
  // Must come after the ramp, which would otherwise overwrite the freeze. The ramp's clock keeps
  // running meanwhile.
  if (stopTime) time.timeScale = 0;
}

void SlowMotion::BeginChange(float newTarget) {
  const Time& time = World::Get().time;
  timeStartedLerping = time.unscaledTime;
  // Starting from the current scale lets a change interrupt a ramp without a jump.
  start = time.timeScale;
  target = newTarget;
}

void SlowMotion::ToggleSlow() {
  BeginChange(target == slowMotionScale ? 1 : slowMotionScale);
}

void SlowMotion::setScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    Log::Warningf("SlowMotion: time scale {} refused", scale);
    return;
  }
  BeginChange(scale);
}

void SlowMotion::Fast() {
  BeginChange(target != 0 ? fastMotionScale : target);
}

void SlowMotion::Play() {
  BeginChange(1);
}

void SlowMotion::Pause() {
  BeginChange(0);
  RequestAd();
}

void SlowMotion::Toggle() {
  // Tests the target, not the current scale, so a press during a ramp to 0 already resumes.
  if (target != 0)
    Pause();
  else
    Play();
}

void SlowMotion::RequestAd() {
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return;
  if (AdsManager* ads = camera->Get<AdsManager>()) ads->ShowAd();
}

void StopTime::StopTimeF() {
  World::Get().time.timeScale = 0;
}

void StopTime::StartTime() {
  World::Get().time.timeScale = 1;
}

void TimeMenuAnimation::OnFrame() {
  if (Animator* menu = animator.Get()) menu->SetFloat(kTimeScaleParameter, World::Get().time.timeScale);
}

}  // namespace kb
