// VolumeButtons: the game's end of the volume-key bridge. From its start until it is disabled its
// object's name is registered with the bridge, which sends each key press to that object as the
// text "-1", "0" or "1"; the component raises OnVolumeButtonEvent with the key.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace kb {

enum class VolumeButtonsEventType : int32_t { VolumeDown = -1, VolumeMute = 0, VolumeUp = 1 };

class VolumeButtons : public Component {
 public:
  using VolumeButtonsEvent = Event<VolumeButtonsEventType, VolumeButtons*>;

  VolumeButtonsEvent OnVolumeButtonEvent;  // bound by the scene

  static void DeclareMessages(Messages<VolumeButtons>& m);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  // A key from the bridge: a decimal integer. Text that is not one raises nothing and is logged.
  void _OnVolumeButtonEvent(const std::string& value);

  // The system's volume level as the bridge keeps it.
  float SystemVolumeLevel() const;

 private:
  bool started_ = false;
};

}  // namespace kb
