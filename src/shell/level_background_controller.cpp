/*
 * Places background layers each frame from the camera's position and size, and lowers the low-pass
 * cut-off of two mixer groups while the moon theme lives. Both moving kinds fetch the main camera
 * again whenever their reference is empty, and skip the frame if there is none.
 */
#include "shell/level_background_controller.h"

#include <algorithm>

#include "core/global_setting.h"
#include "platform/audio/mixer.h"
#include "platform/render/camera.h"

namespace kb {

namespace {

// Takes the reference by address so that a camera found here is kept for later frames.
Camera* CameraOr(Ref<Camera>& cam) {
  if (!cam) cam = Ref<Camera>(Camera::Main());
  return cam.Get();
}

void SetWorldX(const Ref<SceneObject>& layer, float x) {
  if (!layer) return;
  const Vec3 at = layer->Position();
  layer->SetPosition(Vec3(x, at.y, at.z));
}

}  // namespace

void HillsLevelBackgroundController::Activate() {
  mainCam = Ref<Camera>(Camera::Main());
}

void HillsLevelBackgroundController::OnFrame() {
  Camera* cam = CameraOr(mainCam);
  if (!cam) return;
  const float size = cam->orthographicSize;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With size 10 and a limit of 100, a camera at 150 counts as 100 and the clouds stand
  // at 90.
  const float x = std::clamp(cam->Object().Position().x, -size, std::max(-size, maxCamPosition.x));
  SetWorldX(cloudsLayer, x * kCloudsFollow);
  SetWorldX(backLayer, x * kBackFollow);
  SetWorldX(middleLayer, x * kMiddleFollow);
  SetWorldX(frontLayer, x * kFrontFollow);
}

void MoonLevelBackgroundController::Activate() {
  LevelBackgroundController::Activate();
  mainCam = GlobalSetting::mainCamera;
}

void MoonLevelBackgroundController::OnStart() {
  Mixer& mixer = Mixer::Get();
  mixer.SetLowPassHz(GlobalSetting::effectsAudioMixerGroup, kEffectsLowPassHz);
  mixer.SetLowPassHz(GlobalSetting::ambientAudioMixerGroup, kAmbientLowPassHz);
  // Lets OnDestroy leave the mixer alone when this theme was destroyed before it started.
  muffled_ = true;
}

void MoonLevelBackgroundController::OnLateFrame() {
  Camera* cam = CameraOr(mainCam);
  if (!cam || !starsRectTransform) return;
  const float scale = cam->orthographicSize / kStarsReferenceSize;
  const Vec3 camAt = cam->Object().Position();
  // The field's pivot slides across it as the camera travels the map, so the stars drift slowly.
  const Vec2 pivot((camAt.x + maxCamPosition.x * 0.5f) / kStarsTravel + 0.5f,
                   (camAt.y + maxCamPosition.y * 0.5f) / kStarsTravel + 0.5f);
  starsRectTransform->SetLocalScale(Vec3(scale));
  // With a limit of 480, a camera at x 240 gives pivot 0.6, so at scale 1 a field 100 wide sits 10
  // units left of the camera; at x -240 the pivot is 0.5 and the field is centred.
  const Vec2 shift = (pivot - Vec2(0.5f)) * starFieldSize * scale;
  starsRectTransform->SetPosition(Vec3(Vec2(camAt) - shift, starsRectTransform->Position().z));
}

void MoonLevelBackgroundController::OnDestroy() {
  if (!muffled_) return;
  Mixer& mixer = Mixer::Get();
  mixer.SetLowPassHz(GlobalSetting::effectsAudioMixerGroup, GlobalSetting::kOpenLowPassHz);
  mixer.SetLowPassHz(GlobalSetting::ambientAudioMixerGroup, GlobalSetting::kOpenLowPassHz);
}

}  // namespace kb
