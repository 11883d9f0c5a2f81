#include "platform/ui/toggle.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"

namespace kb {

void Toggle::OnStart() {
  ShowState();
}

void Toggle::OnEnable() {
  if (group) group->Register(*this);
}

void Toggle::OnDisable() {
  if (group) group->Unregister(*this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!interactable) return;
  // In a group that must keep one on, the toggle that is on stays on.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  if (on && group) group->TurnOthersOff(*this, notify);
  if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

bool ToggleGroup::AnyOn() const {
  for (const Ref<Toggle>& t : toggles_.value)
    if (t && t->IsOn()) return true;
  return false;
}

void ToggleGroup::Register(Toggle& t) {
  Ref<Toggle> ref(&t);
  if (std::find(toggles_.value.begin(), toggles_.value.end(), ref) == toggles_.value.end())
    toggles_.value.push_back(ref);
  // Joining already on, it wins over the ones that were on: the group stays exclusive.
  if (t.IsOn()) TurnOthersOff(t, false);
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase(toggles_.value, Ref<Toggle>(&t));
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
  std::erase_if(toggles_.value, [](const Ref<Toggle>& t) { return !t; });
  // A copy: listeners may change the group while it is told.
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_.value))
    if (Toggle* other = t.Get(); other && other != &on) other->Set(false, notify);
}

}  // namespace kb
