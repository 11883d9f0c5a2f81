// The menu's parts: the scene change, the backdrop's pictures and numbers, and the map tiles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/picture.h"
#include "platform/services/system_info.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "shell/change_menu_skins.h"
#include "shell/change_scene.h"
#include "shell/exit.h"
#include "shell/level_background_controller.h"
#include "shell/map_select_controller.h"
#include "shell/maps_scene.h"
#include "shell/menu_buttons_container.h"
#include "shell/player_model.h"
#include "shell_fixture.h"

namespace kb {
namespace {

class MenuComponentsTest : public ShellTest {
 protected:
  static Sprite Picture1x1(uint8_t shade) {
    return Sprite::FromPicture(Picture(1, 1, Color32{shade, shade, shade, 255}));
  }
  static void RunRealSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) World::Get().Frame(1.0f / 60);
  }
};

// A scene change waits its time in real seconds, so a paused world leaves too; a second press
// while it waits starts no second load.
TEST_F(MenuComponentsTest, SceneChangeLoadsOnceAfterItsTimeEvenWhenPaused) {
  int built = 0;
  World::Get().RegisterScene("Next", [&](World&) { built++; });
  Ref<SceneObject> button = World::Get().Create("Button");
  ChangeScene& change = button->Add<ChangeScene>();
  change.sceneName = "Next";
  World::Get().time.timeScale = 0;
  change.Change();
  RunRealSeconds(0.5f);
  change.Change();
  EXPECT_EQ(built, 0);
  RunRealSeconds(1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(World::Get().SceneName(), "Next");
  EXPECT_EQ(World::Get().time.timeScale, 1) << "the new scene is not left paused";
}

// The backdrop never hands out the same picture twice in a row, rare ones included, and with a
// single picture to give it gives that one rather than drawing for ever.
TEST_F(MenuComponentsTest, BackdropPicturesNeverRepeatAndOneDoesNotHang) {
  Ref<SceneObject> backdrop = World::Get().Create("Backdrop");
  MapsScene& maps = backdrop->Add<MapsScene>();
  maps.sprites = {Picture1x1(10), Picture1x1(20)};
  maps.rareSprites = {Picture1x1(30)};
  std::set<const AtlasSlot*> seen;
  Sprite last = maps.GetRandomSprite();
  for (int i = 0; i < 300; i++) {
    Sprite next = maps.GetRandomSprite();
    ASSERT_FALSE(next.Slot() == last.Slot()) << "draw " << i;
    seen.insert(next.Slot());
    last = next;
  }
  EXPECT_EQ(seen.size(), 3u) << "the rare picture comes up too";

  for (auto lists : {std::pair{std::vector{Picture1x1(40)}, std::vector<Sprite>{}},
                     std::pair{std::vector<Sprite>{}, std::vector{Picture1x1(50)}}}) {
    maps.sprites = lists.first;
    maps.rareSprites = lists.second;
    const Sprite only = maps.GetRandomSprite();
    EXPECT_TRUE(only);
    EXPECT_EQ(maps.GetRandomSprite().Slot(), only.Slot());
  }
}

// Numbers show as two digits, each sized to its picture.
TEST_F(MenuComponentsTest, GateNumbersShowTwoDigits) {
  Ref<SceneObject> canvas = CreateCanvas("Canvas").Self();
  SceneObject& tile = CreateUiObject("Tile", canvas);
  GateNumbersMenu& numbers = tile.Add<GateNumbersMenu>();
  for (int d = 0; d < 10; d++) numbers.sprites.push_back(Sprite::FromPicture(Picture(2 + d, 4)));
  numbers.Dec = &CreateUiObject("Dec", tile.Self()).Add<Image>();
  numbers.Num = &CreateUiObject("Num", tile.Self()).Add<Image>();
  for (auto [num, dec, unit] : {std::tuple{7, 0, 7}, {42, 4, 2}, {99, 9, 9}}) {
    numbers.ChangeNum(num);
    EXPECT_EQ(numbers.Dec->sprite.Slot(), numbers.sprites[dec].Slot()) << num;
    EXPECT_EQ(numbers.Num->sprite.Slot(), numbers.sprites[unit].Slot()) << num;
  }
  EXPECT_EQ(numbers.Num->Rect().sizeDelta, Vec2(11, 4) * GateNumbersMenu::kDigitScale);
}

// Each map of the catalogue gets a tile named after its key, showing its remembered theme's
// picture moved by the theme's preview offset; pressing a tile hands that key on.
TEST_F(MenuComponentsTest, MapListShowsEachMapsRememberedTheme) {
  auto themeA = std::make_shared<LevelBackgroundAsset>(), themeB = std::make_shared<LevelBackgroundAsset>();
  themeA->levelPreviewBackground = Picture1x1(60);
  themeB->levelPreviewBackground = Picture1x1(70);
  themeB->levelPreviewBGYOffsets = {{LevelNameType::Water, {0, 9}}, {LevelNameType::Water, {0, 12}}};
  Ref<SceneObject> tileRoot = World::Get().CreateDormant("Tile");
  auto& preview = tileRoot->Add<LevelPreviewController>();
  preview.changeSceneScript = &tileRoot->Add<ChangeScene>();
  Ref<SceneObject> picture = World::Get().Create("Picture", tileRoot);
  preview.levelBG = &picture->Add<Image>();
  const Template tile = World::Get().MakeTemplate(tileRoot);
  for (auto [key, type] : {std::pair{"Water", LevelNameType::Water}, {"Hills", LevelNameType::Hills}}) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = key;
    level->levelNameType = type;
    level->availableBackgrounds = {themeA, themeB};
    level->levelPreviewTemplate = tile;
    GlobalSetting::levels.push_back(level);
  }
  EnsurePlayerModel();
  World::Get().Frame(1.0f / 60);
  PlayerModel::Instance()->SetMapBGIndex(int(LevelNameType::Water), 1, false);

  Ref<SceneObject> list = World::Get().Create("List");
  list->Add<MapSelectController>().layoutGroup = list;
  World::Get().Frame(1.0f / 60);
  ASSERT_EQ(list->ChildCount(), 2);
  SceneObject& water = list->Child(0);
  EXPECT_EQ(water.name, "Water");
  const Image& waterPicture = *water.Child(0).Get<Image>();
  EXPECT_EQ(waterPicture.sprite.Slot(), themeB->levelPreviewBackground.Slot());
  EXPECT_EQ(waterPicture.Rect().anchoredPosition, Vec2(0, 12));
  EXPECT_EQ(list->Child(1).Child(0).Get<Image>()->sprite.Slot(), themeA->levelPreviewBackground.Slot());

  water.Get<LevelPreviewController>()->OnButton();
  EXPECT_EQ(ScenesTransitionVariables::mapName, "Water");
}

// Two demos alternate within each cycle of two; the demo before is cleared away with the loose
// bodies it left, while bounds stay.
TEST_F(MenuComponentsTest, DemosTakeTurnsAndClearUpAfterThemselves) {
  Ref<SceneObject> cameraObject = World::Get().Create("Demo camera");
  ChangeMenuSkins& demos = cameraObject->Add<ChangeMenuSkins>();
  demos.cam = &cameraObject->Add<Camera>();
  for (const char* name : {"A", "B"})
    demos.scenes.push_back(World::Get().MakeTemplate(World::Get().CreateDormant(name)));
  Ref<SceneObject> bound = World::Get().Create("Bound");
  bound->tag = Tag("Bound");
  bound->Add<Body>();
  std::vector<std::string> shown;
  for (int change = 0; change < 6; change++) {
    Ref<SceneObject> loose = World::Get().Create("Loose");
    loose->Add<Body>();
    RunRealSeconds(ChangeMenuSkins::kDemoSeconds);
    ASSERT_TRUE(demos.thisScene);
    shown.push_back(demos.thisScene->name);
    if (change > 0) {
      EXPECT_FALSE(loose) << "cleared with the demo before";
    }
  }
  for (size_t cycle = 0; cycle + 1 < shown.size(); cycle += 2) EXPECT_NE(shown[cycle], shown[cycle + 1]);
  EXPECT_TRUE(bound);
}

// The hills' layers follow the camera's x by their shares, the camera's x held within the map.
TEST_F(MenuComponentsTest, HillLayersFollowTheCameraByTheirShares) {
  Ref<SceneObject> cameraObject = World::Get().Create("Camera");
  Camera& camera = cameraObject->Add<Camera>();
  camera.orthographicSize = 5;
  Ref<SceneObject> theme = World::Get().Create("Hills");
  auto& hills = theme->Add<HillsLevelBackgroundController>();
  hills.mainCam = &camera;
  hills.maxCamPosition = Vec2(100, 20);
  hills.cloudsLayer = World::Get().Create("Clouds", theme);
  hills.frontLayer = World::Get().Create("Front", theme);
  hills.frontLayer->SetPosition(Vec3(0, 3, 0));
  for (auto [cameraX, heldX] : {std::pair{40.0f, 40.0f}, {250.0f, 100.0f}, {-20.0f, -5.0f}}) {
    cameraObject->SetPosition(Vec3(cameraX, 0, -10));
    World::Get().Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(hills.cloudsLayer->Position().x, heldX * HillsLevelBackgroundController::kCloudsFollow);
    EXPECT_FLOAT_EQ(hills.frontLayer->Position().x, heldX * HillsLevelBackgroundController::kFrontFollow);
    EXPECT_EQ(hills.frontLayer->Position().y, 3) << "only x follows";
  }
}

// A link whose address is missing or unsafe hides its button; a good one keeps it.
TEST_F(MenuComponentsTest, LinkWithoutAGoodAddressIsHidden) {
  for (auto [url, shown] :
       {std::pair{"", false}, {"javascript:alert(1)", false}, {"https://example.org/a", true}}) {
    Ref<SceneObject> button = World::Get().Create("Link button");
    button->Add<Link>().url = url;
    World::Get().Frame(1.0f / 60);
    EXPECT_EQ(button->ActiveSelf(), shown) << url;
  }
}

// The iPhone's buttons are hidden there only; one already gone is passed over.
TEST_F(MenuComponentsTest, PlatformButtonsHideOnTheIPhoneOnly) {
  Ref<SceneObject> column = World::Get().Create("Menu buttons");
  Ref<SceneObject> exit = World::Get().Create("Exit", column), gone = World::Get().Create("Gone", column);
  Ref<SceneObject> play = World::Get().Create("Play", column);
  MenuButtonsContainer& buttons = column->Add<MenuButtonsContainer>();
  buttons.iosButtons = {gone, exit};
  World::Get().Destroy(gone);
  World::Get().Frame(1.0f / 60);  // its start, on this platform
  EXPECT_TRUE(exit->ActiveSelf());
  buttons.ShowFor(Platform::Linux);
  EXPECT_TRUE(exit->ActiveSelf());
  buttons.ShowFor(Platform::IPhone);
  EXPECT_FALSE(exit->ActiveSelf());
  EXPECT_TRUE(play->ActiveSelf());
}

}  // namespace
}  // namespace kb
