// The map loader: which map it creates for the key handed over, and how it applies, changes and
// remembers the map's theme.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/picture.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "shell/level_background_controller.h"
#include "shell/map_controller.h"
#include "shell/map_loader.h"
#include "shell/player_model.h"
#include "shell/statistic_manager_controller.h"
#include "shell_fixture.h"

namespace kb {
namespace {

constexpr float kSmallGravity = -3;

// Two maps ("Default" and "Small", the latter the Moon's slot) and two themes: a still one and
// the moon's. Each map's floor is one sprite.
class MapLoaderTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Ref<SceneObject> camera = World::Get().Create("Main Camera");
    camera->Add<Camera>();
    GlobalSetting::mainCamera = camera->Get<Camera>();
    Ref<SceneObject> analytics = World::Get().Create("Analytics");
    analytics->Add<StatisticManagerController>();
    EnsurePlayerModel();
    World::Get().Frame(1.0f / 60);  // the theme memory reads its preference: 25 zeros

    still = MakeTheme<DefaultLevelBackgroundController>("Still", LevelBGNameType::Default);
    moon = MakeTheme<MoonLevelBackgroundController>("Moon", LevelBGNameType::Moon);
    still->levelBGOffsets = {{LevelNameType::Default, {1, 2}}, {LevelNameType::Default, {3, 4}}};
    still->levelBGScales = {{LevelNameType::Moon, 5}};
    still->groundColor = Color(0.5f, 0.6f, 0.7f, 1);
    GlobalSetting::levels = {Level("Default", LevelNameType::Default, -9.8f, {still, moon}),
                             Level("Small", LevelNameType::Moon, kSmallGravity, {still})};
  }

  template <class Kind>
  static std::shared_ptr<LevelBackgroundAsset> MakeTheme(const char* name, LevelBGNameType type) {
    auto theme = std::make_shared<LevelBackgroundAsset>();
    theme->backgroundName = name;
    theme->levelBGNameType = type;
    Ref<SceneObject> root = World::Get().CreateDormant(std::string(name) + " theme");
    root->Add<Kind>().backGroundTiling = 0;
    theme->levelBackgroundTemplate = World::Get().MakeTemplate(root);
    return theme;
  }
  static std::shared_ptr<const LevelAsset> Level(
      const char* key, LevelNameType type, float gravity,
      std::vector<std::shared_ptr<const LevelBackgroundAsset>> themes) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = key;
    level->levelNameType = type;
    level->levelGtavity = gravity;
    level->availableBackgrounds = std::move(themes);
    return level;
  }
  static Template MapTemplate(const char* name, LevelNameType type) {
    Ref<SceneObject> root = World::Get().CreateDormant(name);
    auto& controller = root->Add<MapController>();
    controller.levelNameType = LevelNameType::Default;
    controller.levelNameType = type;
    controller.spritesToRepaint.push_back(&root->Add<SpriteRenderer>());
    return World::Get().MakeTemplate(root);
  }

  // The game scene's loader, created as the scene creates it, then started.
  MapLoader& Load(Template defaultMap = {}) {
    Ref<SceneObject> background = World::Get().Create("Background");
    Ref<SceneObject> object = World::Get().CreateDormant("Map Loader");
    auto& loader = object->Add<MapLoader>();
    loader.dropDownDebugMap = MapLoader::debugMap::Default;
    loader.KeyValuePairs = {
        {"Default",
         {defaultMap ? defaultMap : MapTemplate("Default", LevelNameType::Default), {7, 3, -10}, {50, 20}}},
        {"Small", {MapTemplate("Small", LevelNameType::Moon), {2, 1, -10}, {10, 5}}}};
    loader.BackgroundCanvas = loader.levelBGCanvas = background;
    Ref<SceneObject> live = World::Get().Instantiate(*object);
    World::Get().Frame(1.0f / 60);
    return *live->Get<MapLoader>();
  }
  static std::string ThemeShown(const MapLoader& loader) {
    return loader.levelBackgroundObject ? loader.levelBackgroundObject->name : "";
  }
  static int ThemeEvents(const std::string& map, const std::string& theme) {
    const auto& recent = AnalyticsService::Get().Recent();
    return int(std::count_if(recent.begin(), recent.end(), [&](const AnalyticsRecord& r) {
      return r.kind == AnalyticsRecord::Kind::Design && r.name == "MapTheme_Changed" &&
             r.params.size() == 1 && r.params[0] == std::pair(map, theme);
    }));
  }
  static void RunRealSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) World::Get().Frame(1.0f / 60);
  }

  std::shared_ptr<LevelBackgroundAsset> still, moon;
};

// The key picks the map; with none the debug map loads after "No map", and an unknown key is
// reported and loads the debug map too, rather than leaving the game without ground. The camera
// starts and is limited where the map says.
TEST_F(MapLoaderTest, KeyChoosesTheMapAndFallsBackToTheDebugMap) {
  struct Case {
    const char* key;
    const char* map;
    Vec3 camera;
    const char* logged;
  } cases[] = {{"Small", "Small(Clone)", {2, 1, -10}, nullptr},
               {"", "Default(Clone)", {7, 3, -10}, "No map"},
               {"Nowhere", "Default(Clone)", {7, 3, -10}, "Nowhere"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogType, std::string_view m) { lines.emplace_back(m); });
    ScenesTransitionVariables::mapName = c.key;
    MapLoader& loader = Load();
    Log::RemoveSink(sink);
    ASSERT_TRUE(loader.lastLoadedMap);
    EXPECT_EQ(loader.lastLoadedMap->name, c.map);
    EXPECT_EQ(GlobalSetting::mainCamera->Object().Position(), c.camera);
    if (c.logged) {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }));
    }
    World::Get().Destroy(loader.Object().Self());
    World::Get().Destroy(loader.lastLoadedMap);
  }
}

// Entering applies the remembered theme: placed by the last matching offset, scaled 1 when no
// entry matches, the floor repainted, the map's gravity set and the event sent.
TEST_F(MapLoaderTest, EnteringAppliesTheRememberedTheme) {
  ScenesTransitionVariables::mapName = "Default";
  MapLoader& loader = Load();
  EXPECT_EQ(ThemeShown(loader), "Still theme(Clone)");
  EXPECT_EQ(loader.levelBackgroundObject->Parent(), loader.BackgroundCanvas);
  EXPECT_EQ(loader.levelBackgroundObject->LocalPosition(), Vec3(3, 4, 0));
  EXPECT_EQ(loader.levelBackgroundObject->LocalScale(), Vec3(1));
  EXPECT_EQ(loader.lastLoadedMap->Get<SpriteRenderer>()->color, still->groundColor);
  EXPECT_EQ(Physics::Get().Gravity(), Vec2(0, -9.8f));
  EXPECT_EQ(ThemeEvents("Default", "Default"), 1);
  EXPECT_TRUE(loader.CanThemeBeChanged());

  ScenesTransitionVariables::mapName = "Small";
  MapLoader& small = Load();
  EXPECT_EQ(small.levelBackgroundObject->LocalScale(), Vec3(5));
  EXPECT_EQ(Physics::Get().Gravity(), Vec2(0, kSmallGravity));
  EXPECT_FALSE(small.CanThemeBeChanged()) << "one theme: the pause menu hides the change";
}

// A stored index past the map's themes, or below zero, shows theme 0 and stays stored as it was.
TEST_F(MapLoaderTest, OutOfRangeStoredThemeShowsThemeZero) {
  for (int stored : {2, -1}) {
    SCOPED_TRACE(stored);
    PlayerModel::Instance()->levelsBackgrouds.list[0] = stored;
    ScenesTransitionVariables::mapName = "Default";
    MapLoader& loader = Load();
    EXPECT_EQ(ThemeShown(loader), "Still theme(Clone)");
    EXPECT_EQ(PlayerModel::Instance()->ReturnBgIndexForMapIndex(0), stored);
    World::Get().Destroy(loader.levelBackgroundObject);
  }
}

// A theme change cross-fades, remembers the choice and swaps the theme 0.3 s of real time later,
// also with the world paused; an index past the themes does nothing.
TEST_F(MapLoaderTest, ThemeChangeCompletesWhilePausedAndIsRemembered) {
  ScenesTransitionVariables::mapName = "Default";
  MapLoader& loader = Load();
  World::Get().time.timeScale = 0;
  loader.ChangeMapBackground(2);
  RunRealSeconds(0.5f);
  EXPECT_EQ(ThemeShown(loader), "Still theme(Clone)");
  EXPECT_EQ(PlayerModel::Instance()->ReturnBgIndexForMapIndex(0), 0);

  loader.ChangeMapBackground(1);
  EXPECT_EQ(PlayerModel::Instance()->ReturnBgIndexForMapIndex(0), 1);
  EXPECT_NE(Preferences::Get().GetString(PlayerModel::kPreferenceKey).find("[1,"), std::string::npos);
  World::Get().Frame(1.0f / 60);
  EXPECT_EQ(ThemeShown(loader), "Still theme(Clone)") << "the old theme stays under the fade";
  RunRealSeconds(0.4f);
  EXPECT_EQ(ThemeShown(loader), "Moon theme(Clone)");
  EXPECT_EQ(ThemeEvents("Default", "Moon"), 1);
}

// The moon muffles effects and ambience while it shows, and leaving it for another theme opens
// the filters again.
TEST_F(MapLoaderTest, LeavingTheMoonThemeEndsItsMuffling) {
  PlayerModel::Instance()->levelsBackgrouds.list[0] = 1;
  ScenesTransitionVariables::mapName = "Default";
  MapLoader& loader = Load();
  World::Get().Frame(1.0f / 60);
  EXPECT_EQ(Param("EffectsLowPass"), MoonLevelBackgroundController::kEffectsLowPassHz);
  EXPECT_EQ(Param("AmbientLowPass"), MoonLevelBackgroundController::kAmbientLowPassHz);
  loader.ChangeMapBackground(0);
  RunRealSeconds(0.5f);
  ASSERT_EQ(ThemeShown(loader), "Still theme(Clone)");
  EXPECT_EQ(Param("EffectsLowPass"), GlobalSetting::kOpenLowPassHz);
  EXPECT_EQ(Param("AmbientLowPass"), GlobalSetting::kOpenLowPassHz);
}

// A theme where nothing grows shows each floor's bare picture and colours; the next theme brings
// the grown ones back.
TEST_F(MapLoaderTest, ABareThemeShowsTheFloorsBareAndTheNextGrowsThemBack) {
  moon->bareGround = true;
  const Sprite grass = Sprite::FromPicture(Picture(2, 2)), dust = Sprite::FromPicture(Picture(3, 3));
  const Color green(0, 1, 0, 1), brown(0.5f, 0.3f, 0, 1), grey(0.6f, 0.6f, 0.6f, 1),
      pale(0.8f, 0.8f, 0.8f, 1);
  Ref<SceneObject> root = World::Get().CreateDormant("Grown");
  auto& controller = root->Add<MapController>();
  controller.levelNameType = LevelNameType::Default;
  auto& floor = root->Add<SpriteRenderer>();
  floor.sprite = grass;
  auto& curve = World::Get().Create("Curve", root)->Add<ShapeRenderer>();
  curve.fillColor = brown;
  curve.edgeColor = green;
  controller.bareSprites.push_back({&floor, grass, dust});
  controller.bareCurves.push_back({&curve, {brown, green, 0}, {grey, pale, 1.5f}});
  const Template grown = World::Get().MakeTemplate(root);

  PlayerModel::Instance()->levelsBackgrouds.list[0] = 1;
  ScenesTransitionVariables::mapName = "Default";
  MapLoader& loader = Load(grown);
  ASSERT_EQ(ThemeShown(loader), "Moon theme(Clone)");
  SceneObject& map = *loader.lastLoadedMap;
  ShapeRenderer& shown = *map.Child(0).Get<ShapeRenderer>();
  EXPECT_EQ(map.Get<SpriteRenderer>()->sprite.Slot(), dust.Slot());
  EXPECT_EQ(shown.fillColor, grey);
  EXPECT_EQ(shown.edgeColor, pale);
  EXPECT_EQ(shown.stones, 1.5f) << "bare ground is strewn with stones";
  loader.ChangeMapBackground(0);
  RunRealSeconds(0.5f);
  EXPECT_EQ(map.Get<SpriteRenderer>()->sprite.Slot(), grass.Slot());
  EXPECT_EQ(shown.fillColor, brown);
  EXPECT_EQ(shown.edgeColor, green);
  EXPECT_EQ(shown.stones, 0);
}

// A map the catalogue does not know keeps its scene as it is: no theme, no gravity, no event.
TEST_F(MapLoaderTest, MapMissingFromTheCatalogueGetsNoTheme) {
  GlobalSetting::levels.pop_back();
  Physics::Get().SetGravity(Vec2(0, -1));
  ScenesTransitionVariables::mapName = "Small";
  MapLoader& loader = Load();
  EXPECT_FALSE(loader.levelBackgroundObject);
  EXPECT_EQ(Physics::Get().Gravity(), Vec2(0, -1));
  EXPECT_FALSE(loader.CanThemeBeChanged());
  EXPECT_EQ(AnalyticsService::Get().Recent().size(), 0u);
}

}  // namespace
}  // namespace kb
