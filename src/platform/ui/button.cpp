/*
 * Turns pointer events into a pressed state, a tint and clicks. Methods that change the pressed or
 * interactable flag call ApplyTint, which works the look out afresh from both.
 */
#include "platform/ui/button.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"

namespace kb {

void Button::OnStart() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(Get<Graphic>());
  ApplyTint();
}

void Button::OnDisable() {
  // Dropped so that the button does not come back still shown as pressed.
  pressed_.value = false;
  ApplyTint();
}

void Button::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (!on) pressed_.value = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  pressed_.value = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_.value = false;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEvent&) {
  // A finger sliding off shows the button released; it still clicks only if it comes back.
  if (pressed_.value) {
    pressed_.value = false;
    ApplyTint();
  }
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable_) onClick.Raise();
}

void Button::ApplyTint() {
  // SetInteractable may run before OnStart has filled in the target, so the object's own graphic
  // is looked up here too.
  Graphic* g = targetGraphic ? targetGraphic.Get() : Get<Graphic>();
  if (!g) return;
  g->SetTint(!interactable_ ? disabledTint : pressed_.value ? pressedTint : normalTint);
}

}  // namespace kb
