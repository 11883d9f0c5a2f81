/*
 * Asks for the platform once at start and switches the listed buttons off on the iPhone; nothing
 * here switches them on again.
 */
#include "shell/menu_buttons_container.h"

#include "platform/services/system_info.h"

namespace kb {

void MenuButtonsContainer::OnStart() {
  ShowFor(SystemInfo::CurrentPlatform());
}

void MenuButtonsContainer::ShowFor(Platform platform) {
  if (platform != Platform::IPhone) return;
  for (const Ref<SceneObject>& button : iosButtons)
    if (button) button->SetActive(false);
}

}  // namespace kb
