// The main menu's mod list: a "Mods" button that opens a window listing the mod files, each with
// its icon, its name and an "Active" toggle that rewrites the file's flag.
#pragma once

#include "platform/scene/world.h"

namespace kb {

// Adds the "Mods" button to the menu's button column.
void AddModListButton(Ref<SceneObject> column, Ref<SceneObject> canvas);
// Opens the mod list window on `canvas`; it lists the folder as it is now.
Ref<SceneObject> OpenModList(Ref<SceneObject> canvas);

}  // namespace kb
