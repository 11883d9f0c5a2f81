// The privacy consent window, shown over the menu at every start until the player accepts.
#pragma once

#include "platform/scene/world.h"

namespace kb {

class SceneStart;

// Built once per world: a modal window with the policy link (hidden without an address) and the
// accept button, which records the consent and closes the window.
Template ConsentWindowTemplate();
// The scene's OpenPrivacyPolicy, which opens a copy one physics step after the start.
void AddConsentPrompt(SceneStart& scene);

}  // namespace kb
