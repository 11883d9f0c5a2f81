// "Sandbox", a development scene: the game on the Default map with the misc props, water and snow
// laid out to knock about. Older journeys and the mouse journey play in it.
#include "content/sandbox_scene.h"

#include "content/game/game_scene.h"
#include "content/maps/default_map.h"
#include "content/misc/misc_props.h"
#include "content/scene_start.h"
#include "content/water/water.h"
#include "content/weather/weather_content.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

void BuildSandbox(World& world) {
  SceneStart scene(world);
  GameSceneParts parts = BuildGameCommon(scene);
  ApplyMapLimits(parts, BuildDefaultMap(scene));
  BuildWater(scene);
  PlaceMiscProps(scene);
  scene.Instantiate(SnowPile(world), Vec3(24, 0.3f, 0));
  scene.Finish();
}

}  // namespace

void RegisterSandboxScene(World& world, const std::string& name) {
  world.RegisterScene(name, BuildSandbox);
}

}  // namespace kb
