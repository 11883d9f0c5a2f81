/*
 * Sets the mixer's low-pass cut-off every frame from the main camera's orthographic size; without
 * a main camera nothing is written.
 */
#include "core/camera_sound_effect.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "platform/audio/mixer.h"
#include "platform/render/camera.h"

namespace kb {

float CameraSoundEffect::CutOffFor(float orthographicSize) {
  // Tested before the division, because a NaN size would pass through the clamp to the mixer.
  if (!std::isfinite(orthographicSize) || orthographicSize <= 0) return Mixer::kOpenLowPassHz;
  return std::clamp(1 / orthographicSize, 0.0f, 1.0f) * Mixer::kOpenLowPassHz;
}

void CameraSoundEffect::OnFrame() {
  const Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return;
  Mixer::Get().SetFloat(kParameter, CutOffFor(camera->orthographicSize));
}

}  // namespace kb
