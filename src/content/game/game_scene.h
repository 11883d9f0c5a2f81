// The game scene: a map, the camera with the touch controller, the world's services and the game
// screen. "Game" is built on the "Default" map; other scenes (the sandbox) reuse the parts.
#pragma once

#include "content/game/game_screen.h"
#include "platform/scene/world.h"

namespace kb {

class SceneStart;
struct MapLimits;

struct GameSceneParts {
  Ref<SceneObject> camera;
  GameScreen screen;
};

// Everything a game scene holds but its map: the camera and its controllers, the world's services
// (sounds, weather, heat, decals, the UI kit) and the screen's regions. Built first, so that the
// touch controller is created before the map.
GameSceneParts BuildGameCommon(SceneStart& scene);
// Places the camera and sets its limits from the map's.
void ApplyMapLimits(const GameSceneParts& parts, const MapLimits& limits);

// Creates the process's analytics facade unless one exists.
void AddAnalytics();

void RegisterGameScene(World& world, const char* name);

}  // namespace kb
