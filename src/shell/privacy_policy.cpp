/*
 * Opens the consent window from a routine begun at start, and records acceptance in the shared
 * settings, which the same routine checks at the next start of the scene.
 */
#include "shell/privacy_policy.h"

#include "core/global_setting.h"
#include "core/settings_data.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace kb {

void OpenPrivacyPolicy::OnStart() {
  StartRoutine(OpenWindow());
}

Routine OpenPrivacyPolicy::OpenWindow() {
  co_await Wait::PhysicsStep();
  // Settings and camera are looked up after the wait, so that what becomes available during it is
  // found.
  const SettingsData* settings = GlobalSetting::settings.Get();
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!settings || settings->privacyPolicy || !confirmWindow || !camera) co_return;
  SceneObject& cameraObject = camera->Object();
  if (cameraObject.ChildCount() == 0) co_return;  // no screen canvas to show it on
  World::Get().Instantiate(confirmWindow.Root(), cameraObject.Child(0).Self());
}

void ApplyPrivacyPolicy::Apply() {
  SettingsData* settings = GlobalSetting::settings.Get();
  // Without settings there is nowhere to record the consent, so nothing is saved.
  if (!settings) return;
  settings->privacyPolicy = true;
  settings->SaveVolume();
}

}  // namespace kb
