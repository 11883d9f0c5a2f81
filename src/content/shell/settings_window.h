// The settings window: three tabs (sound, display, game) of sliders and toggles bound to the
// settings record, with the tip buttons. It is built hidden with its scene, so that the settings
// record finds its controls at start and shows the stored values in them.
#pragma once

#include "platform/scene/scene_object.h"

namespace kb {

class SceneStart;

struct SettingsWindowParts {
  Ref<SceneObject> root;  // the modal backdrop with the window; inactive while closed
};

SettingsWindowParts AddSettingsWindow(SceneStart& scene, Ref<SceneObject> canvas);
// Shows the window on its first tab.
void OpenSettingsWindow(const SettingsWindowParts& parts);

}  // namespace kb
