// A button: raises onClick when tapped, and tints its target graphic by state. The tints are
// colour multipliers of the graphic's own colour; the theme supplies the real colours.
#pragma once

#include "platform/math/color.h"
#include "platform/scene/event.h"
#include "platform/ui/event_system.h"

namespace kb {

class Graphic;

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
 public:
  Event<> onClick;
  Ref<Graphic> targetGraphic;  // empty: the graphic on its own object, found on start
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool Interactable() const { return interactable_; }
  // Silent: changes the look, raises nothing.
  void SetInteractable(bool on);
  bool IsPressed() const { return pressed_.value; }

  void OnStart() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPointerEnter(const PointerEvent&) override {}
  void OnPointerExit(const PointerEvent& e) override;

 private:
  void ApplyTint();
  bool interactable_ = true;
  ResetOnCopy<bool> pressed_;
};

}  // namespace kb
