/*
 * Snaps activationInput to exactly 0 or 1 and lights the indicator to match.
 */
#include "devices/machines/latch_button.h"

namespace kb {

void ButtonF::GetOutputData() {
  activationInput = IsOn() ? 1.f : 0.f;
  if (indicator) indicator->SetActive(activationInput == 1);
}

}  // namespace kb
