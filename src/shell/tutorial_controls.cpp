/*
 * Carries out two button presses: Skip sets the tip flags in the shared settings and saves them,
 * and Open places a pop-up under the main camera's first child or one level deeper.
 */
#include "shell/tutorial_controls.h"

#include "core/global_setting.h"
#include "core/settings_data.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace kb {

void SkipTutorialButton::Skip() {
  SettingsData* settings = GlobalSetting::settings.Get();
  if (!settings) return;
  // All four flags are set before the single save, so they reach the file together.
  settings->contextTutorial = settings->rotationTutorial = settings->weaponTutorial =
      settings->selectTutorial = true;
  settings->SaveVolume();
}

void ShowInfo::Open() {
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera || !infoTutorial || camera->Object().ChildCount() == 0) return;
  SceneObject* parent = &camera->Object().Child(0);
  if (!firstChild) {
    // With no child to hold the pop-up, nothing opens.
    if (parent->ChildCount() == 0) return;
    parent = &parent->Child(0);
  }
  World::Get().Instantiate(infoTutorial.Root(), parent->Self());
}

}  // namespace kb
