/*
 * Resolves the map key to an entry and creates its map, then builds the theme layer at start and
 * again after each theme change. OnCreate has to run first: SetLevelBackground finds the level
 * through the map controller stored there and copies the camera limits set there. A theme change
 * travels through the player model: ChangeMapBackground stores the index, and after the fade
 * SetLevelBackground reads it back.
 */
#include "shell/map_loader.h"

#include <array>

#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/ui/rect_transform.h"
#include "shell/level_background_controller.h"
#include "shell/map_controller.h"
#include "shell/player_model.h"
#include "shell/scenes_transition_variables.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

namespace {

Camera* MainCamera() {
  // The camera published in GlobalSetting comes first; the result can still be null, so callers
  // test it.
  return GlobalSetting::mainCamera ? GlobalSetting::mainCamera.Get() : Camera::Main();
}

CameraMovementForPhone* TouchController() {
  Camera* camera = MainCamera();
  return camera ? camera->Get<CameraMovementForPhone>() : nullptr;
}

}  // namespace

std::string_view MapLoader::DebugMapName(debugMap map) {
  // Follows debugMap's own order, which is not that of LevelNameType: 0 is "Blade" here but
  // "Default" there, so the two must not be cast into each other.
  static constexpr std::array<std::string_view, kLevelNameTypeCount> kNames = {
      "Blade", "Default", "Flatgrass", "Mountain", "Stairs", "Tiny", "Water", "Hills", "Skate", "Moon"};
  const auto i = static_cast<int32_t>(map);
  return i >= 0 && i < kLevelNameTypeCount ? kNames[size_t(i)] : std::string_view();
}

const MapLoader::MapLoadData* MapLoader::ResolveMap() {
  // A reference: the debug name chosen for an empty key is written back to the shared variable.
  std::string& key = ScenesTransitionVariables::mapName;
  if (key.empty()) {
    Log::Info("No map");
    if (std::string_view debug = DebugMapName(dropDownDebugMap); !debug.empty()) key = debug;
  }
  if (auto found = maps.find(key); found != maps.end()) return &found->second;
  // A key from an older menu or a broken hand-over: the game still opens, on the debug map.
  const std::string_view debug = DebugMapName(dropDownDebugMap);
  Log::Warningf("Unknown map \"{}\": loading \"{}\" instead", key, debug);
  // Unlike the empty case, this fallback leaves the unknown key stored as it came.
  if (auto found = maps.find(debug); found != maps.end()) return &found->second;
  return nullptr;
}

void MapLoader::OnCreate() {
  // The table must be filled before ResolveMap searches it; of two pairs with the same key the
  // later one wins.
  for (const KeyValuePair& pair : KeyValuePairs) maps[pair.key] = pair.val;
  const MapLoadData* data = ResolveMap();
  // Leaving here keeps currentMapController empty, so SetLevelBackground later logs and returns
  // without creating a theme.
  if (!data || !data->map) return;
  lastLoadedMap = World::Get().Instantiate(data->map, Vec3(0));
  currentMapController = lastLoadedMap->Get<MapController>();
  if (Camera* camera = MainCamera()) camera->Object().SetPosition(data->cameraPosition);
  if (CameraMovementForPhone* touch = TouchController()) touch->maxPos = data->maxCameraPosition;
}

void MapLoader::OnStart() {
  SetLevelBackground();
}

Vec2 MapLoader::ReturnBGOffsetForMapAndBG(LevelNameType map, const LevelBackgroundAsset& theme) {
  Vec2 offset(0);
  for (const LevelBGOffset& entry : theme.levelBGOffsets)
    if (entry.levelNameType == map) offset = entry.bgOffset;
  return offset;
}

float MapLoader::ReturnBGScaleForMapAndBG(LevelNameType map, const LevelBackgroundAsset& theme) {
  float scale = 1;
  for (const LevelBGScale& entry : theme.levelBGScales)
    if (entry.levelNameType == map) scale = entry.scale;
  Log::Infof("BGScale:{}", scale);
  return scale;
}

void MapLoader::SetLevelBackground() {
  currentLevelAsset = nullptr;
  // Matches by the map's level type, not by its key; if several levels share the type, the last
  // one is used.
  if (currentMapController)
    for (const auto& level : GlobalSetting::levels)
      if (level && level->levelNameType == currentMapController->levelNameType) currentLevelAsset = level;
  // Theme 0 is just a probe for a level that has themes; the remembered index is looked up further
  // down.
  const LevelBackgroundAsset* theme = currentLevelAsset ? ThemeAt(*currentLevelAsset, 0) : nullptr;
  if (!theme) {
    Log::Info("SetLevelBackground currentLevelSO == null !!");
    return;
  }
  // Destroyed only after the checks above, so an early return leaves the previous theme standing.
  if (levelBackgroundObject) World::Get().Destroy(levelBackgroundObject);
  const LevelNameType map = currentLevelAsset->levelNameType;
  const int index = EnsurePlayerModel().ReturnBgIndexForMapIndex(int(map));
  theme = ThemeAt(*currentLevelAsset, index);

  levelBackgroundObject = World::Get().Instantiate(theme->levelBackgroundTemplate.Root(), levelBGCanvas,
                                                   Vec3(0), Quat(1, 0, 0, 0));
  levelBackgroundController = levelBackgroundObject->Get<LevelBackgroundController>();
  if (levelBackgroundController) {
    levelBackgroundController->mainCam = Ref<Camera>(MainCamera());
    if (CameraMovementForPhone* touch = TouchController())
      levelBackgroundController->maxCamPosition = touch->maxPos;
  }
  levelBackgroundObject->SetLocalPosition(Vec3(ReturnBGOffsetForMapAndBG(map, *theme), 0));
  levelBackgroundObject->SetLocalScale(Vec3(ReturnBGScaleForMapAndBG(map, *theme)));
  ApplyTiling();
  // The offset and scale were set as local values under levelBGCanvas, so the change of parent
  // comes after them.
  levelBackgroundObject->SetParent(BackgroundCanvas);

  if (currentMapController) {
    currentMapController->RepaintFloor(theme->groundColor);
    currentMapController->ShowBareGround(theme->bareGround);
  }
  // Gravity belongs to the level, so a theme change on the same map writes the same value again.
  Physics::Get().SetGravity(Vec2(0, currentLevelAsset->levelGtavity));
  if (StatisticManagerController* analytics = StatisticManagerController::_instance.Get())
    analytics->sendEventWithTwinParams("MapTheme_Changed", std::string(LevelNameTypeName(map)),
                                       std::string(LevelBGNameTypeName(theme->levelBGNameType)));
}

void MapLoader::ApplyTiling() {
  if (!levelBackgroundController || levelBackgroundController->backGroundTiling == 0) return;
  const RectTransform* canvas = levelBGCanvas ? levelBGCanvas->Get<RectTransform>() : nullptr;
  SpriteRenderer* picture = levelBackgroundObject->Get<SpriteRenderer>();
  if (!canvas || !picture) return;
  // Its own material: the default one is every sprite's.
  picture->material = picture->material.Instance();
  // A canvas of 100 by 50 with tiling 0.1 repeats the texture 10 times across and 5 times up.
  const Vec2 repeats = canvas->sizeDelta * levelBackgroundController->backGroundTiling;
  picture->material.SetVector("_Tiling", Vec4(repeats, 0, 0));
}

void MapLoader::ChangeMapBackground(int index) {
  if (!currentLevelAsset || index < 0 || size_t(index) >= currentLevelAsset->availableBackgrounds.size())
    return;
  if (levelLoadAnimator) levelLoadAnimator->Play(kCrossFadeState);
  // Stored before the wait, because the routine carries no index. If a second theme is picked
  // during the fade, both routines apply the one stored last.
  EnsurePlayerModel().SetMapBGIndex(int(currentLevelAsset->levelNameType), index, true);
  StartRoutine(SwapThemeAfterFade());
}

Routine MapLoader::SwapThemeAfterFade() {
  co_await Wait::RealSeconds(kThemeSwapDelay);
  SetLevelBackground();
}

bool MapLoader::CanThemeBeChanged() const {
  return currentLevelAsset && currentLevelAsset->availableBackgrounds.size() > 1;
}

}  // namespace kb
