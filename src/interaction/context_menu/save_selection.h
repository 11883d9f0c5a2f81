// Saving what the player has selected, shared by the context menu's Copy and Save and by the
// save-name window (which may outlive the menu that opened it).
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/scene_object.h"
#include "platform/storage/result.h"

namespace kb {

// Saves the touch controller's selection under `name` in the current format, or `target` alone
// when nothing is selected (it is taken out of the selection again afterwards). A failure is
// shown to the player as a message and returned.
Status SaveSelection(Ref<SceneObject> target, const std::string& name);

// A name the player typed for a save, trimmed: an error, worded for the player, when it cannot be
// a file name or is the copy buffer's own name "Copy".
Result<std::string> VetTypedSaveName(std::string_view typed);

}  // namespace kb
