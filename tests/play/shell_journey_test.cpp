// Journeys through the app shell by touch: the first start's consent and the settings, from the
// main menu into every map and back, a theme change, choices that outlive a restart, the hidden
// console, and scene changes that leave nothing behind. With KB_SHOTS naming a folder, the menu,
// its map list and every map in each of its themes are photographed there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "content/maps/maps.h"
#include "content/maps/themes.h"
#include "core/global_setting.h"
#include "core/settings_data.h"
#include "lib/game_fixture.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/services/ad_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/ads_manager.h"
#include "shell/map_loader.h"
#include "shell/player_model.h"
#include "shell/scenes_transition_variables.h"

namespace kb {
namespace {

class ShellJourneyTest : public GameTest {
 protected:
  static constexpr const char* kAdKey = "kb_journey_ad_key_7f3a";
  // Taps the control at `along` its width (the middle by default).
  void Tap(const std::string& name, float along = 0.5f) { Tap(driver(), name, along); }
  static void Tap(GameDriver& game, const std::string& name, float along = 0.5f) {
    for (const UiControl& control : game.Controls()) {
      if (control.name != name) continue;
      const Vec2 at(control.rect.x + control.rect.z * along, control.rect.y + control.rect.w / 2);
      std::string error;
      ASSERT_TRUE(game.Touch(0, "down", at, &error)) << error;
      ASSERT_TRUE(game.Touch(0, "up", at, &error)) << error;
      return;
    }
    FAIL() << name << " is not on the screen in " << game.SceneName();
  }
  bool Reachable(const std::string& name) const {
    return Reachable(const_cast<ShellJourneyTest*>(this)->driver(), name);
  }
  static bool Reachable(GameDriver& game, const std::string& name) {
    const auto controls = game.Controls();
    return std::any_of(controls.begin(), controls.end(), [&](const UiControl& c) { return c.name == name; });
  }
  // The first start asks for consent one physics step in; nothing else can be pressed meanwhile.
  void AcceptConsent() {
    Wait(0.2f);
    ASSERT_TRUE(Reachable("Accept"));
    Tap("Accept");
    Wait(0.1f);
  }
  void Shot(const char* file) {
    std::string error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  // A picture named `name` in the KB_SHOTS folder, when one is named.
  void Photo(const std::string& name) {
    const char* folder = std::getenv("KB_SHOTS");
    if (!folder) return;
    Shot((std::string(folder) + "/" + name + ".png").c_str());
  }
  std::string SettingsFile() const {
    std::ifstream in(DataDir() / "setting.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // From the menu, by touch: open the map list and press the map's tile.
  void EnterMap(const std::string& key, bool photographList = false) {
    ASSERT_EQ(driver().SceneName(), "MainMenu");
    Tap("Play");
    Wait(1);
    if (photographList) Photo("menu-maps");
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
  static constexpr long kMemorySlackBytes = 8l << 20;
  // AddressSanitizer holds freed blocks in quarantine (hundreds of megabytes), so the resident
  // size there grows with every allocation and says nothing about what the game keeps.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kResidentSizeMeaningful = false;
#else
  static constexpr bool kResidentSizeMeaningful = true;
#endif
  static long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
  }
  static MapLoader& Loader() {
    return *World::Get().Find("Map Loader")->Get<MapLoader>();
  }
};

// Every map is reached from the menu's tiles and can be played: a crate dropped over the camera's
// start falls onto the ground (slowly on the moon, whose gravity holds against the touch
// controller's), and the pause menu steps through each of the map's themes, keeping the map's
// gravity. Leaving through the paused pause menu does not leave the menu frozen.
TEST_F(ShellJourneyTest, EveryMapIsReachedFromTheMenuAndPlayed) {
  AcceptConsent();
  // A player who has read the tips: they would cover the pictures.
  SettingsData& settings = *GlobalSetting::settings;
  settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
      true;
  Wait(1);  // the projector's first demo is on
  Photo("menu");
  bool first = true;
  for (const MapEntry& map : MapEntries()) {
    SCOPED_TRACE(map.key);
    EnterMap(map.key, std::exchange(first, false));
    ASSERT_NE(World::Get().Find(map.key + "(Clone)"), nullptr);
    EXPECT_EQ(Physics::Get().Gravity(), Vec2(0, map.gravity));
    auto themeName = [] {
      std::string name = Loader().levelBackgroundObject->name;
      return name.substr(0, name.find(" theme"));
    };
    Photo(map.key + "-" + themeName());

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

    const size_t themes = Loader().currentLevelAsset->availableBackgrounds.size();
    for (size_t step = 1; step < themes; step++) {
      const std::string before = themeName();
      Tap("Pause menu button");
      Wait(0.3f);
      Tap("Next theme");
      Wait(0.6f);
      Tap("Resume");
      Wait(0.5f);
      EXPECT_NE(themeName(), before) << "step " << step;
      EXPECT_EQ(Physics::Get().Gravity(), Vec2(0, map.gravity)) << themeName();
      Photo(map.key + "-" + themeName());
    }

    BackToMenu();
    EXPECT_EQ(World::Get().time.timeScale, 1) << "the menu is not left paused";
  }
}

// A theme chosen in the pause menu shows at once, shows on the map's tile back in the menu, and
// is still the map's theme after a restart.
TEST_F(ShellJourneyTest, ThemeChosenInThePauseMenuIsKeptAcrossARestart) {
  AcceptConsent();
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

// A first start by touch: the consent window blocks the menu until accepted, the settings window
// changes a volume and two switches, and after a restart on the same data folder the consent is
// not asked again and every choice shows as it was left.
TEST_F(ShellJourneyTest, FirstStartConsentAndSettingsAreKeptAfterARestart) {
  Wait(0.2f);
  Shot("/tmp/kb-consent.png");
  EXPECT_FALSE(Reachable("Play")) << "the consent window is modal";
  EXPECT_FALSE(Reachable("Privacy policy")) << "a link without an address is hidden";
  AcceptConsent();
  EXPECT_NE(SettingsFile().find(R"("PrivacyPolicy":true)"), std::string::npos);

  Tap("Settings");
  Wait(0.4f);
  Shot("/tmp/kb-settings-sound.png");
  Tap("Effects", 0.25f);  // a quarter along the slider's bar
  Tap("Mute all sound");
  Tap("Display tab");
  Wait(0.1f);
  Shot("/tmp/kb-settings-display.png");
  EXPECT_FALSE(Reachable("Mute all sound")) << "one tab at a time";
  Tap("Camera shake");
  Tap("Game tab");
  Wait(0.1f);
  Shot("/tmp/kb-settings-game.png");
  Tap("Close settings");
  Wait(0.1f);
  ASSERT_TRUE(Reachable("Play"));
  const std::string saved = SettingsFile();
  EXPECT_NE(saved.find(R"("Mute":true)"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("CameraShake":false)"), std::string::npos) << saved;
  const float effects = GlobalSetting::settings->EffectsVolume;
  EXPECT_GT(effects, 5);
  EXPECT_LT(effects, 50);

  EnterMap("Default");
  Tap("Pause menu button");
  Wait(0.3f);
  Tap("Pause settings");  // the game scene's own settings window shows the same choices
  Wait(0.3f);
  EXPECT_FLOAT_EQ(GlobalSetting::settings->EffectsVolumeSlider->Value(), effects);
  EXPECT_TRUE(GlobalSetting::settings->MuteToggle->IsOn());
  Tap("Close settings");
  Wait(0.1f);
  Tap("Next theme");
  Wait(0.6f);
  Tap("Resume");
  BackToMenu();

  GameDriver restarted;
  std::string error;
  ASSERT_TRUE(restarted.Start({.dataDir = DataDir(), .seed = kSeed}, &error)) << error;
  ASSERT_TRUE(restarted.Wait(0.3f, &error)) << error;
  EXPECT_FALSE(Reachable(restarted, "Accept")) << "consent is asked once";
  Tap(restarted, "Settings");
  ASSERT_TRUE(restarted.Wait(0.4f, &error)) << error;
  const SettingsData& settings = *GlobalSetting::settings;
  EXPECT_TRUE(settings.MuteToggle->IsOn());
  EXPECT_FLOAT_EQ(settings.EffectsVolumeSlider->Value(), effects);
  EXPECT_FALSE(settings.CameraShakeToggle->IsOn());
  Tap(restarted, "Close settings");
  Tap(restarted, "Play");
  ASSERT_TRUE(restarted.Wait(1, &error)) << error;
  Tap(restarted, "Default");
  ASSERT_TRUE(restarted.Wait(1.5f, &error)) << error;
  ASSERT_EQ(restarted.SceneName(), "Game");
  EXPECT_EQ(Loader().levelBackgroundObject->name, "Hills theme(Clone)");
}

// The interface size setting, by touch: closing the settings window gives every screen canvas the
// larger interface at once, the file keeps it, and the next scene's canvas starts from it.
TEST_F(ShellJourneyTest, TheInterfaceSizeSettingGrowsTheInterface) {
  AcceptConsent();
  const auto reference = [] {
    return GlobalSetting::mainCamera->Object().Child(0).Get<CanvasScaler>()->referenceResolution;
  };
  EXPECT_EQ(reference(), Vec2(1920, 1080)) << "the default size";
  Tap("Settings");
  Wait(0.4f);
  Tap("Display tab");
  Wait(0.1f);
  Tap("UI size", 0.98f);
  Tap("Close settings");
  Wait(0.1f);
  const float size = GlobalSetting::settings->UIScale;
  EXPECT_GT(size, 80);
  EXPECT_NEAR(reference().x, (170 - size) * 16, 0.01f);
  EXPECT_NE(SettingsFile().find(R"("UIScale":)" + std::to_string(int(size))), std::string::npos);
  ASSERT_TRUE(Reachable("Play"));
  EnterMap("Default");
  EXPECT_NEAR(reference().x, (170 - size) * 16, 0.01f) << "the game scene's canvas too";
}

// Eight alternating volume keys open the hidden console at the end of their 15 s window; it shows
// the log's newest lines, and two fingers close it.
TEST_F(ShellJourneyTest, VolumeKeysOpenTheConsoleAndTwoFingersCloseIt) {
  AcceptConsent();
  std::string error;
  for (int i = 0; i < 8; i++) ASSERT_TRUE(driver().Key(i % 2 == 0 ? "PageUp" : "PageDown", &error)) << error;
  Wait(14);
  EXPECT_EQ(World::Get().Find("Console panel"), nullptr) << "it opens when the window ends";
  Wait(1.2f);
  ASSERT_NE(World::Get().Find("Console panel"), nullptr);
  const auto texts = driver().Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.starts_with("*begin log") || t.find("Log :: ") != std::string::npos;
  }));
  Shot("/tmp/kb-console.png");
  ASSERT_TRUE(driver().Touch(0, "down", {400, 300}, &error)) << error;
  ASSERT_TRUE(driver().Touch(1, "down", {800, 300}, &error)) << error;
  ASSERT_TRUE(driver().Touch(1, "up", {800, 300}, &error)) << error;
  ASSERT_TRUE(driver().Touch(0, "up", {400, 300}, &error)) << error;
  EXPECT_EQ(World::Get().Find("Console panel"), nullptr);
}

// The console's Pointer inspector is off until switched on there; on, it outlives the closed
// console, and the element under a finger turns black and is named at the top of the screen.
TEST_F(ShellJourneyTest, TheConsolesPointerInspectorNamesWhatIsUnderTheFinger) {
  AcceptConsent();
  std::string error;
  const Color play = World::Get().Find("Play")->Get<Image>()->color;
  for (int i = 0; i < 8; i++) ASSERT_TRUE(driver().Key(i % 2 == 0 ? "PageUp" : "PageDown", &error)) << error;
  Wait(15.2f);
  ASSERT_NE(World::Get().Find("Console panel"), nullptr);
  EXPECT_EQ(World::Get().Find("Inspector"), nullptr) << "off until switched on";
  Tap("Pointer inspector");
  Wait(0.1f);
  ASSERT_NE(World::Get().Find("Inspector"), nullptr);
  // Two fingers on open ground close the console.
  ASSERT_TRUE(driver().Touch(0, "down", {600, 80}, &error)) << error;
  ASSERT_TRUE(driver().Touch(1, "down", {900, 80}, &error)) << error;
  ASSERT_TRUE(driver().Touch(1, "up", {900, 80}, &error)) << error;
  ASSERT_TRUE(driver().Touch(0, "up", {600, 80}, &error)) << error;
  ASSERT_EQ(World::Get().Find("Console panel"), nullptr);

  // A finger held on the Play button: it shows black and by name, until the finger moves on to
  // the Settings button.
  auto centre = [&](const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name) return Vec2(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
    ADD_FAILURE() << "no " << name;
    return Vec2(0);
  };
  const Vec2 onPlay = centre("Play"), onSettings = centre("Settings");
  auto colourOf = [](const char* name) { return World::Get().Find(name)->Get<Image>()->color; };
  ASSERT_TRUE(driver().Touch(0, "down", onPlay, &error)) << error;
  Wait(0.1f);
  EXPECT_EQ(colourOf("Play"), Color::Black());
  EXPECT_EQ(World::Get().Find("Pointer target")->Get<Text>()->text, "Play");
  Shot("/tmp/kb-inspector.png");
  ASSERT_TRUE(driver().Touch(0, "move", onSettings, &error)) << error;
  Wait(0.1f);
  EXPECT_EQ(colourOf("Play"), play) << "its own colour back";
  EXPECT_EQ(colourOf("Settings"), Color::Black());
  EXPECT_EQ(World::Get().Find("Pointer target")->Get<Text>()->text, "Settings");
  ASSERT_TRUE(driver().Touch(0, "up", onSettings, &error)) << error;
}

// With an ad configured, the game's first ad comes no sooner than 300 s of the simulated clock
// into the game scene, at the pause button; it covers the screen and stops the world, and when it
// closes the world stays paused as the player left it.
TEST_F(ShellJourneyTest, AnAdShowsAtAPauseOnceTheSimulatedCoolDownHasRunOut) {
  AcceptConsent();
  AdService::Get().Initialize({.key = kAdKey});  // as a build with an ad key would
  EnterMap("Default");
  AdsManager& ads = *GlobalSetting::mainCamera->Get<AdsManager>();
  ads.adUnitInterId = "test-unit";
  ads.LoadInterstitial();
  Wait(290);
  Tap("Pause button");
  Wait(0.5f);
  EXPECT_EQ(World::Get().Find("Ad"), nullptr) << "not within the first 300 s";
  Tap("Pause button");  // plays again
  Wait(10);
  Tap("Pause button");
  Wait(0.5f);
  ASSERT_NE(World::Get().Find("Ad"), nullptr);
  EXPECT_FALSE(Reachable("Pause button")) << "the ad takes every touch";
  Shot("/tmp/kb-ad.png");
  Wait(float(AdService::kShowSeconds));
  EXPECT_EQ(World::Get().Find("Ad"), nullptr);
  EXPECT_EQ(World::Get().time.timeScale, 0) << "still paused by the player";
  const std::vector<std::string> log = driver().TakeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "Log :: OnInterstitialDismissedEvent"), log.end());
  for (const std::string& line : log)
    EXPECT_EQ(line.find(kAdKey), std::string::npos) << "a key is never logged";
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
  const long warmBytes = ResidentBytes();
  visitAll();
  EXPECT_EQ(World::Get().LiveObjectCount(), warm);
  // Twenty more changes: the memory in use stays put, but for the allocator's slack.
  if (kResidentSizeMeaningful) {
    EXPECT_LT(ResidentBytes() - warmBytes, kMemorySlackBytes);
  }
}

}  // namespace
}  // namespace kb
