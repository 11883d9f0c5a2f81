// The settings window's tab switcher: one object per tab, of which one is shown.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace kb {

class ChangeSettingsWindow : public Component {
 public:
  std::vector<Ref<SceneObject>> windows;  // the tabs, set by the scene

  // Hides every tab, then shows the one at `index`. An index outside the list hides them all, with
  // a warning.
  void ChangeWindow(int index);
};

}  // namespace kb
