// The menu's buttons that make no sense on some platforms: on the iPhone an app is never closed by
// its own button, so those listed here are hidden there before the first frame; elsewhere all stay.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

enum class Platform;

class MenuButtonsContainer : public Component {
 public:
  std::vector<Ref<SceneObject>> iosButtons;  // hidden on the iPhone

  void OnStart() override;
  // Hides the listed buttons when `platform` is the iPhone; a button already gone is passed over.
  void ShowFor(Platform platform);
};

}  // namespace kb
