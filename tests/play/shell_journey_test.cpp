// Journeys through the app shell by touch: from the main menu into every map and back, a theme
// change that outlives a restart, and scene changes that leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/maps/maps.h"
#include "content/maps/themes.h"
#include "lib/game_fixture.h"
#include "platform/physics/physics.h"
#include "platform/ui/graphic.h"
#include "shell/map_loader.h"
#include "shell/player_model.h"
#include "shell/scenes_transition_variables.h"

namespace kb {
namespace {

class ShellJourneyTest : public GameTest {
 protected:
  void Tap(const std::string& name) {
    for (const UiControl& control : driver().Controls()) {
      if (control.name != name) continue;
      const Vec2 centre(control.rect.x + control.rect.z / 2, control.rect.y + control.rect.w / 2);
      std::string error;
      ASSERT_TRUE(driver().Touch(0, "down", centre, &error)) << error;
      ASSERT_TRUE(driver().Touch(0, "up", centre, &error)) << error;
      return;
    }
    FAIL() << name << " is not on the screen in " << driver().SceneName();
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // From the menu, by touch: open the map list and press the map's tile.
  void EnterMap(const std::string& key) {
    ASSERT_EQ(driver().SceneName(), "MainMenu");
    Tap("Play");
    Wait(1);
    Tap(key);
    Wait(1.5f);  // the curtain falls for a second, then the game scene loads
    ASSERT_EQ(driver().SceneName(), "Game");
  }
  // From the game, by touch: the pause menu's way back.
  void BackToMenu() {
    Tap("Pause menu button");
    Wait(0.3f);
    Tap("Main menu");
    Wait(1.5f);
    ASSERT_EQ(driver().SceneName(), "MainMenu");
  }
  static MapLoader& Loader() { return *World::Get().Find("Map Loader")->Get<MapLoader>(); }
};

// Every map is reached from the menu's tiles and can be played: a crate dropped over the camera's
// start falls onto the ground (slowly on the moon, whose gravity holds against the touch
// controller's). Leaving through the paused pause menu does not leave the menu frozen.
TEST_F(ShellJourneyTest, EveryMapIsReachedFromTheMenuAndPlayed) {
  for (const MapEntry& map : MapEntries()) {
    SCOPED_TRACE(map.key);
    EnterMap(map.key);
    ASSERT_NE(World::Get().Find(map.key + "(Clone)"), nullptr);
    EXPECT_EQ(Physics::Get().Gravity(), Vec2(0, map.gravity));

    const Vec2 drop(map.cameraStart.x - 4, map.cameraStart.y + 2);
    uint32_t id = 0;
    std::string error;
    ASSERT_TRUE(driver().Spawn("Crate", drop, &id, &error)) << error;
    Wait(1);
    float fallen = 0;
    // The crate, or the pieces it broke into on landing.
    for (const WorldObject& o : driver().Objects())
      if (o.name == "Crate(Clone)" || o.name.starts_with("Piece")) fallen = std::max(fallen, drop.y - o.at.y);
    EXPECT_GT(fallen, 0.5f) << "the crate falls";

    BackToMenu();
    EXPECT_EQ(World::Get().time.timeScale, 1) << "the menu is not left paused";
  }
}

// A theme chosen in the pause menu shows at once, shows on the map's tile back in the menu, and
// is still the map's theme after a restart.
TEST_F(ShellJourneyTest, ThemeChosenInThePauseMenuIsKeptAcrossARestart) {
  EnterMap("Default");
  EXPECT_EQ(Loader().levelBackgroundObject->name, "Default theme(Clone)");
  Tap("Pause menu button");
  Wait(0.3f);
  Tap("Next theme");
  Wait(0.6f);
  EXPECT_EQ(Loader().levelBackgroundObject->name, "Hills theme(Clone)") << "changed while paused";
  Tap("Resume");
  BackToMenu();
  Tap("Play");
  Wait(1);
  const SceneObject* tile = World::Get().Find("Default");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->FindChild("Theme")->Get<Image>()->sprite.Slot(), HillsThemePreview().Slot());

  GameDriver restarted;
  std::string error;
  ASSERT_TRUE(restarted.Start({.dataDir = DataDir(), .seed = kSeed}, &error)) << error;
  ASSERT_TRUE(restarted.Scene("Game", &error)) << error;
  ASSERT_TRUE(restarted.Wait(0.2f, &error)) << error;
  EXPECT_EQ(Loader().levelBackgroundObject->name, "Hills theme(Clone)");
}

// Once every map has been built, twenty more scene changes between the menu and the maps leave
// the same number of objects alive.
TEST_F(ShellJourneyTest, SceneChangesLeaveNoObjectsBehind) {
  std::string error;
  auto visitAll = [&] {
    for (const MapEntry& map : MapEntries()) {
      ScenesTransitionVariables::mapName = map.key;
      ASSERT_TRUE(driver().Scene("Game", &error)) << error;
      ASSERT_TRUE(driver().Wait(0.1f, &error)) << error;
      ASSERT_TRUE(driver().Scene("MainMenu", &error)) << error;
      ASSERT_TRUE(driver().Wait(0.1f, &error)) << error;
    }
  };
  visitAll();
  const size_t warm = World::Get().LiveObjectCount();
  visitAll();
  EXPECT_EQ(World::Get().LiveObjectCount(), warm);
}

}  // namespace
}  // namespace kb
