#include "content/game/game_scene.h"
#include "content/saves/save_camera.h"

#include "content/context_menu/context_menu_content.h"
#include "content/decals/decals.h"
#include "content/devices/chips/chip_editor_screen.h"
#include "content/devices/explosives.h"
#include "content/game/pause_menu.h"
#include "content/game/time_buttons.h"
#include "content/impacts/impact_sounds.h"
#include "content/interaction/handles.h"
#include "content/interaction/joint_tools.h"
#include "content/interaction/touch_controls.h"
#include "content/kit/ui_kit.h"
#include "content/maps/default_map.h"
#include "content/maps/map_catalogue.h"
#include "content/maps/map_kit.h"
#include "content/menu/transition.h"
#include "content/mods/mod_loading.h"
#include "content/scene_start.h"
#include "content/shell/ad_screen.h"
#include "content/shell/console.h"
#include "content/shell/settings_window.h"
#include "content/spawn/spawn_menu.h"
#include "content/thermal/fire_effect.h"
#include "content/ui/builders.h"
#include "content/water/water.h"
#include "content/weather/weather_content.h"
#include "core/audio_pitch.h"
#include "core/behaviours/bound_scaler.h"
#include "core/slow_motion.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "shell/ads_manager.h"
#include "shell/map_loader.h"
#include "shell/player_model.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

namespace {

// The one-shot emitter of the hub's PlaySound: an effects sound that follows the time scale and
// removes itself when done.
Template MakeSoundEmitter(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Sound Emitter");
  root->Add<AudioSource>().output = MixerGroup::Effects;
  root->Add<DestroyAfterSound>();
  return world.MakeTemplate(root);
}

Camera& MakeCamera(SceneStart& scene) {
  Ref<SceneObject> cameraObject = scene.Create("Main Camera");
  Camera& camera = cameraObject->Add<Camera>();
  camera.backgroundColor = Color(0.47f, 0.6f, 0.7f);
  cameraObject->Add<AudioListener>();
  AddTouchController(*cameraObject, Vec2(0));
  cameraObject->Add<SlowMotion>();
  cameraObject->Add<AdsManager>();
  return camera;
}

// The map loader creates the map chosen in the menu and its theme, behind everything.
Ref<MapLoader> AddMapLoader(SceneStart& scene, Ref<Animator> transition) {
  Ref<SceneObject> background = scene.Create("Background");
  Ref<SceneObject> loaderObject = scene.Create("Map Loader");
  MapLoader& loader = loaderObject->Add<MapLoader>();
  loader.dropDownDebugMap = MapLoader::debugMap::Default;
  loader.KeyValuePairs = MapLoaderEntries();
  loader.BackgroundCanvas = background;
  loader.levelBGCanvas = background;
  loader.levelLoadAnimator = transition;
  return &loader;
}

void BuildGame(World& world) {
  EnsurePlayerModel();  // before the scene: its memory is read when the map loader starts
  SceneStart scene(world);
  scene.hub().levelsPublic = LevelCatalogue();
  GameSceneParts parts = BuildGameCommon(scene);
  parts.camera->Get<Camera>()->orthographicSize = kDefaultMapLimits.cameraSize;
  AddWaterServices(scene);
  scene.hub().defaultConstraintBodyPublic = MakeWorldBody(scene);
  Ref<Animator> transition = AddTransitionCurtain(parts.screen.canvas);
  Ref<MapLoader> loader = AddMapLoader(scene, transition);
  AddPauseMenu(parts.screen, parts.camera, loader, transition, AddSettingsWindow(scene, parts.screen.canvas));
  scene.Create("GameController")->Add<GameController>();  // marks the scene as the game's own
  scene.Finish();
}

}  // namespace

// The analytics facade lives for the whole process: the first one made keeps itself across scene
// loads. It is a root of its own, outside the scene being staged, which is not kept.
void AddAnalytics() {
  if (StatisticManagerController::Instance()) return;
  World::Get().Create("Analytics")->Add<StatisticManagerController>();
}

GameSceneParts BuildGameCommon(SceneStart& scene) {
  World& world = World::Get();
  // Templates are built once; tests that reset the world get them built again.
  static Template soundEmitter;
  if (!soundEmitter) soundEmitter = MakeSoundEmitter(world);

  GameSceneParts parts;
  Camera& camera = MakeCamera(scene);
  parts.camera = camera.ObjectRef();
  scene.hub().mainCameraPublic = camera;
  scene.hub().soundEmmiterPublic = soundEmitter;
  AddImpactSounds(scene, *scene.hub().mainCameraPublic);
  AddWeather(scene, parts.camera);
  SetThermalTemplates(world, scene.hub());
  ui::AddUiKit(scene, parts.camera);
  AddDecalManager(scene);
  SetExplosionLayers(scene.hub());
  parts.screen = BuildGameScreen(parts.camera);
  AddTimeButtons(parts.screen.topBar, parts.camera);
  AddWeatherButton(parts.screen.topBar);
  AddTouchScreenParts(*parts.camera->Get<CameraMovementForPhone>(), parts.screen);
  AddJointTools(scene, parts.screen);  // before the handles, which give the joint tool its rotation handle
  AddHandles(scene, parts);
  AddContextMenu(parts.camera, parts.screen);
  AddAnalytics();
  AddSpawnMenu(scene, parts.screen);
  AddModLoader(scene, parts.screen);
  AddChipEditor(parts.screen);
  AddAdScreen(parts.screen.canvas);
  AddConsole(parts.screen.canvas);
  AddSaveCamera(scene);
  return parts;
}

void ApplyMapLimits(const GameSceneParts& parts, const MapLimits& limits) {
  parts.camera->SetLocalPosition(limits.cameraStart);
  parts.camera->Get<Camera>()->orthographicSize = limits.cameraSize;
  parts.camera->Get<CameraMovementForPhone>()->maxPos = limits.cameraMax;
}

void RegisterGameScene(World& world, const char* name) {
  world.RegisterScene(name, BuildGame);
}

}  // namespace kb
