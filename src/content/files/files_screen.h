// The file manager's screen, opened from the main menu's "Files" button: the two places (the
// game's files and the download folder), the list of entries with their kind icons and selection
// switches, and the action panel at the right.
#pragma once

#include "platform/scene/ref.h"

namespace kb {

class FilesManager;
class SceneObject;

// Opens the screen over `canvas` (the screen canvas); its close button removes it.
Ref<FilesManager> OpenFilesScreen(Ref<SceneObject> canvas);

}  // namespace kb
