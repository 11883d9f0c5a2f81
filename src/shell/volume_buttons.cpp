/*
 * Registers the object by name with the volume-key bridge and turns each text message that comes
 * back into a typed event. started_ separates the first enabling, which leaves registration to
 * OnStart, from later ones, which must register again after OnDisable.
 */
#include "shell/volume_buttons.h"

#include <charconv>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/services/volume_keys.h"

namespace kb {

void VolumeButtons::DeclareMessages(Messages<VolumeButtons>& m) {
  // The bridge's own constant names the message, so sender and receiver cannot drift apart.
  m.On(std::string(VolumeKeys::kMessage), &VolumeButtons::_OnVolumeButtonEvent);
}

void VolumeButtons::OnStart() {
  started_ = true;
  VolumeKeys::Get().Register(Object().name);
}

// Enabled again after a start: registered again, as the start would have done.
void VolumeButtons::OnEnable() {
  if (started_) VolumeKeys::Get().Register(Object().name);
}

void VolumeButtons::OnDisable() {
  VolumeKeys::Get().Unregister(Object().name);
}

void VolumeButtons::_OnVolumeButtonEvent(const std::string& value) {
  int key = 0;
  const char* end = value.data() + value.size();
  auto [rest, error] = std::from_chars(value.data(), end, key);
  // The whole text must be used up: "-1" passes and becomes VolumeDown, while "1x" stops at the x
  // and an empty text yields no number.
  if (error != std::errc() || rest != end) {
    Log::Warningf("Volume key: '{}' is not a whole number", value);
    return;
  }
  if (OnVolumeButtonEvent.Empty()) {
    Log::Info("No event subscribed!");
    return;
  }
  OnVolumeButtonEvent.Raise(static_cast<VolumeButtonsEventType>(key), this);
}

float VolumeButtons::SystemVolumeLevel() const {
  return float(VolumeKeys::Get().SystemVolumeLevel());
}

}  // namespace kb
