// The spawn menu on the game screen: the catalogue's pages with their tabs and the mirror button in
// the screen's spawn area, and the undo and clear buttons with the clear panel in its top bar. A
// drag from a spawn button onto the world spawns the object there.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class SceneStart;
class SpawnMenuSorting;
struct GameScreen;

// The save system with the template catalogue, the undo history, the catalogue holder and the
// menu; sets the hub's twins of these.
Ref<SpawnMenuSorting> AddSpawnMenu(SceneStart& scene, const GameScreen& screen);

}  // namespace kb
