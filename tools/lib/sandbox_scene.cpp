/*
 * Hands the world a builder function under each scene name. The sandbox builder creates everything
 * through one SceneStart and calls Finish after the last object.
 */
#include "lib/sandbox_scene.h"

#include "content/game/game_scene.h"
#include "content/maps/default_map.h"
#include "content/misc/misc_props.h"
#include "content/scene_start.h"
#include "content/water/water.h"
#include "content/weather/weather_content.h"
#include "lib/ui_gallery.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

void BuildSandbox(World& world) {
  SceneStart scene(world);
  GameSceneParts parts = BuildGameCommon(scene);
  // The map is built as this call's argument, so it comes after the common parts and before the
  // water and props.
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

void RegisterDevelopmentScenes(World& world) {
  RegisterSandboxScene(world, "Sandbox");
  world.RegisterScene("UiGallery", ui::BuildUiGallery);
}

}  // namespace kb
