/*
 * The tool buttons and the icon meet only in the controller's selected id: a press writes it, and
 * the frame methods read it back, so a change made elsewhere shows as well. The rope view button
 * stands apart, keeping its own mode and passing it to GlobalSetting.
 */
#include "interaction/joints/tool_buttons.h"

#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "interaction/constraint_controller.h"
#include "platform/ui/graphic.h"

namespace kb {

void ConstraintSelect::OnStart() {
  if (main)
    if (auto* controller = main->Get<ConstraintController>())
      selectedID = Ref<ConstraintController>(*controller);
}

void ConstraintSelect::Select() {
  ConstraintController* controller = selectedID.Get();
  if (!controller) return;
  controller->selectedID = static_cast<ConstraintToolId>(ID);
  if (auto* slide = controller->Get<UISmoothSlide>()) slide->Close();
}

void ConstraintSelect::OnFrame() {
  if (!selectedMark || !selectedID) return;
  const bool selected = static_cast<int>(selectedID->selectedID) == ID;
  if (selectedMark->ActiveSelf() != selected) selectedMark->SetActive(selected);
}

void ChangeRopeViewMode::ChangeMode() {
  if (modeSprites.empty()) return;
  // With three sprites the mode runs 0, 1, 2, 0; the check above keeps the modulo from dividing by
  // zero.
  mode_ = (mode_ + 1) % static_cast<int>(modeSprites.size());
  if (image) image->sprite = modeSprites[mode_];
  GlobalSetting::ChangeViewMode(mode_);
}

void IconConstraint::OnStart() {
  if (auto* image = Get<Image>()) render_ = Ref<Image>(*image);
}

void IconConstraint::OnFrame() {
  if (!render_ || !controller) return;
  const int id = static_cast<int>(controller->selectedID);
  // An id without an icon leaves the last picture standing.
  if (id >= 0 && id < static_cast<int>(icons.size())) render_->sprite = icons[id];
}

}  // namespace kb
