// The pause menu's theme controls: the change-theme button shows only on a map with more than one
// theme, and its left and right buttons step through the map's themes.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Button;
class MapLoader;

class ChangeThemeUIController : public Component {
 public:
  Ref<Button> ButtonL, ButtonR;

  void OnStart() override;
  void ActivateButtons();
  void DeactivateButtons();
};

class PauseMenuUIController : public Component {
 public:
  Ref<SceneObject> changeThemeButton;
  Ref<MapLoader> mapLoader;
  Ref<ChangeThemeUIController> changeThemeUIController;

  // Shows the theme controls when the map's theme can change, hides them otherwise.
  void UpdateChangeThemeStatus();
};

}  // namespace kb
