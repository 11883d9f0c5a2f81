// The pause menu: a button at the end of the top bar opens a window that holds the world still
// while it is open. From it the player resumes, steps through the map's themes (on maps with more
// than one), opens the settings and goes back to the main menu.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Animator;
class MapLoader;
struct GameScreen;
struct SettingsWindowParts;

void AddPauseMenu(const GameScreen& screen, Ref<SceneObject> camera, Ref<MapLoader> mapLoader,
                  Ref<Animator> transition, const SettingsWindowParts& settingsWindow);

}  // namespace kb
