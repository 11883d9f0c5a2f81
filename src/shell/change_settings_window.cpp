/*
 * Switches tabs by hiding all windows before it looks at the index.
 */
#include "shell/change_settings_window.h"

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

void ChangeSettingsWindow::ChangeWindow(int index) {
  for (const Ref<SceneObject>& window : windows)
    if (SceneObject* w = window.Get()) w->SetActive(false);
  // The last valid index is size - 1: with three tabs, 3 is rejected.
  if (index < 0 || index >= static_cast<int>(windows.size())) {
    Log::Warningf("ChangeWindow: no settings tab {} (there are {})", index, windows.size());
    return;
  }
  if (SceneObject* w = windows[index].Get()) w->SetActive(true);
}

}  // namespace kb
