// The privacy consent: OpenPrivacyPolicy shows the consent window at every start of its scene
// until the player has accepted, which ApplyPrivacyPolicy (on the window's accept button) stores
// in the settings file at once.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class OpenPrivacyPolicy : public Component {
 public:
  Template confirmWindow;  // the consent window, made on the screen canvas

  void OnStart() override;
  // Waits one physics step, by when the settings have been read, then opens the window unless
  // consent is on record.
  Routine OpenWindow();
};

class ApplyPrivacyPolicy : public Component {
 public:
  // Records the consent and saves the settings file.
  void Apply();
};

}  // namespace kb
