// A toggle: an on/off control that flips when tapped and shows its graphic (a check mark) only
// while on. Toggles in one ToggleGroup are exclusive: turning one on turns the others off.
#pragma once

#include <vector>

#include "platform/scene/event.h"
#include "platform/ui/event_system.h"

namespace kb {

class Graphic;
class ToggleGroup;

class Toggle : public Component, public PointerClickHandler {
 public:
  // Raised with the new state whenever it changes, by a tap or SetIsOn; never by the silent setter.
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;  // enabled while on (empty: none)
  Ref<ToggleGroup> group;
  bool interactable = true;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  // Changes the state and its look, raising nothing (nor in the group's other toggles).
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowState();
  bool isOn_ = false;
};

// Keeps at most one of its toggles on. Without allowSwitchOff, tapping the toggle that is on does
// not turn it off, so one stays on once one has been.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The toggles whose group is this one and that are enabled, in the order they were enabled.
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_.value; }
  bool AnyOn() const;

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  // `on` has just turned on: turn the others off, telling their listeners when `notify`.
  void TurnOthersOff(const Toggle& on, bool notify);
  ResetOnCopy<std::vector<Ref<Toggle>>> toggles_;
};

}  // namespace kb
