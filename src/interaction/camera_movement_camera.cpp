// The camera side of the touch controller: pinch zoom, one-finger pan, following, the map's limits
// and shake.
#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/settings_data.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

// Screen-point differences below this are float noise of the round trip through world space, not
// a moved finger.
constexpr float kSamePointPixels = 0.01f;
constexpr float kPinchScale = 1.0f / 1000;  // sensitivity is per thousand pixels of pinch

}  // namespace

void CameraMovementForPhone::SetScrollSensitivity() {
  const SettingsData* settings = GlobalSetting::settings.Get();
  if (!settings) return;
  if (std::isfinite(settings->ZoomSensitivity) && settings->ZoomSensitivity > 0)
    scrollSensitivity = settings->ZoomSensitivity;
  else
    Log::Warningf("Zoom sensitivity {} refused; keeping {}", settings->ZoomSensitivity, scrollSensitivity);
}

void CameraMovementForPhone::Zoom() {
  Camera* camera = Cam();
  const Input& input = Input::Get();
  if (!canZoom || !camera || input.TouchCount() < 2) return;
  // Broken limits would let the size run away or divide by zero below: keep a sane range.
  if (!(minZoom > 0) || !std::isfinite(minZoom)) minZoom = 0.5f;
  if (!(maxZoom > minZoom) || !std::isfinite(maxZoom)) maxZoom = minZoom * 20;
  Touch a = input.GetTouch(0), b = input.GetTouch(1);
  float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  float now = glm::length(a.position - b.position);
  float size = camera->orthographicSize;
  if (!std::isfinite(size) || size <= 0) size = minZoom;
  size += (before - now) * scrollSensitivity * kPinchScale * std::sqrt(size);
  if (!std::isfinite(size)) size = camera->orthographicSize;
  size = std::min(std::max(size, minZoom), maxZoom);
  camera->orthographicSize = size;
  SceneObject& self = Object();
  Vec3 position = self.Position();
  position.z = (size - minZoom) / (maxZoom - minZoom) * (kFarZoomZ - kNearZoomZ) + kNearZoomZ;
  self.SetPosition(position);
  // Keep the world point that was under the pointer when the second finger came down under it.
  self.SetPosition(self.Position() + mousePos - PointerWorld());
}

void CameraMovementForPhone::Pan() {
  Camera* camera = Cam();
  if (!camera) return;
  bool panning = !dragToggle || dragToggle->IsOn();
  if (!follow && panning) Object().SetPosition(Object().Position() + mousePos - TouchWorld(0));
  Vec2 finger = Input::Get().GetTouch(0).position;
  if (glm::length(camera->WorldToScreen(mousePos) - finger) > kSamePointPixels) wasDragged = true;
}

void CameraMovementForPhone::Follow() {
  SceneObject* target = followTarget.Get();
  if (!target) {
    follow = false;
    return;
  }
  Vec3 at = target->Position();
  Vec3 position = Object().Position();
  Object().SetPosition(Vec3(at.x, at.y, position.z));
}

void CameraMovementForPhone::ClampToLimits() {
  const Camera* camera = Cam();
  float size = camera ? camera->orthographicSize : 0;
  Vec3 position = Object().Position();
  if (!IsFinite(position)) {
    Log::Warning("The camera's position was not finite; it returns to the origin");
    position = Vec3(0, 0, kNearZoomZ);
  }
  // The lower limits are minus the orthographic size, not map values; an upper limit below the
  // lower one wins, so the camera never leaves the map's side.
  position.x = std::min(std::max(position.x, -size), maxPos.x);
  position.y = std::min(std::max(position.y, -size), maxPos.y);
  Object().SetPosition(position);
}

void CameraMovementForPhone::OnLateFrame() {
  if (follow) Follow();
  ClampToLimits();
}

void CameraMovementForPhone::OnPhysicsStep() {
  KeepHeldAngle();
  if (!std::isfinite(shakeIntensity)) shakeIntensity = 0;
  shakeIntensity = std::clamp(shakeIntensity, 0.0f, kMaxShake);
  const SettingsData* settings = GlobalSetting::settings.Get();
  bool allowed = !settings || settings->CameraShake;
  SceneObject& self = Object();
  if (shakeIntensity > 0 && allowed) {
    if (shakePos != Vec3(0)) self.SetPosition(self.Position() - shakePos);
    // The draw is used directly as radians: any direction is as good as another.
    float r = Rng().Range(-180.0f, 180.0f);
    shakePos = Vec3(std::cos(r), std::sin(r), 0) * std::min(shakeIntensity, kMaxShakeOffset);
    self.SetPosition(self.Position() + shakePos);
    shakeIntensity -= kShakeDecayPerStep;
    return;
  }
  if (shakePos != Vec3(0)) {
    self.SetPosition(self.Position() - shakePos);
    shakePos = Vec3(0);
  }
  shakeIntensity = 0;
}

}  // namespace kb
