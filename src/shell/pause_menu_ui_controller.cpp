/*
 * Sets the state of the theme controls: both arrows start pressable, and UpdateChangeThemeStatus
 * shows or hides the change-theme button by asking the map loader.
 */
#include "shell/pause_menu_ui_controller.h"

#include "platform/ui/button.h"
#include "shell/map_loader.h"

namespace kb {

void ChangeThemeUIController::OnStart() {
  ActivateButtons();
}

void ChangeThemeUIController::ActivateButtons() {
  if (ButtonL) ButtonL->SetInteractable(true);
  if (ButtonR) ButtonR->SetInteractable(true);
}

void ChangeThemeUIController::DeactivateButtons() {
  if (ButtonL) ButtonL->SetInteractable(false);
  if (ButtonR) ButtonR->SetInteractable(false);
}

void PauseMenuUIController::UpdateChangeThemeStatus() {
  // A missing map loader counts as "cannot change", which hides the button.
  const bool canChange = mapLoader && mapLoader->CanThemeBeChanged();
  if (changeThemeButton) changeThemeButton->SetActive(canChange);
  // Undoes an earlier DeactivateButtons, so the controls do not reappear with dead arrows.
  if (canChange && changeThemeUIController) changeThemeUIController->ActivateButtons();
}

}  // namespace kb
