// Mods through the whole game: files a player dropped into the mods folder appear in the spawn
// menu on the first visit, are dragged into the world by touch, and work there: a prop falls and
// rests, a firearm mod fires its bullets with its own shot sound; a broken file is only reported.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "../persistence/mod_texts.h"
#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "devices/firearms/gun.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "lib/game_fixture.h"
#include "lib/protocol.h"
#include "persistence/get_mods_list.h"
#include "persistence/mod_file.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_source.h"
#include "platform/storage/file.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

using namespace modtext;

// The spawn menu's page on the driver's 1280 x 720 screen, below its tabs and above its mirror
// button: pixels from the bottom-left.
constexpr float kMenuLeft = 910, kMenuBottom = 120, kMenuTop = 420;

class ModsJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    WriteMods();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    SettingsData& settings = *GlobalSetting::settings;
    settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
        true;
    Run(0.5f);
  }
  void TearDown() override {
    GameTest::TearDown();
    SpawnButtonsList::ResetStatics();  // the loaded mods die with this test's world
  }

  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(DataDir() / kModsFolder);
    ASSERT_TRUE(WriteFileAtomic((DataDir() / kModsFolder / name).string(),
                                std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  }
  void WriteMods() {
    ModText ball;
    ball.customCategory = "Toys";
    ball.parts = {Part({.texture = PngPairs(Square(40, {180, 80, 230, 255})),
                        .colliders = modtext::Collider(1, 6, 0, 0, 0.4f, 0)})};
    Write("Purple ball.vepmod", Current(ball));

    std::vector<float> shot(4410, 0.0f);
    for (int i = 0; i < 4410; i++) shot.push_back(0.6f * std::sin(i * 0.3f) * (1 - i / 4410.0f));
    AudioClip clip = AudioClip::Create(int64_t(shot.size()), 1, 44100, "bang");
    clip.SetData(shot);
    Result<std::vector<uint8_t>> mp3 = EncodeMp3(clip);
    ASSERT_TRUE(mp3) << mp3.ErrorMessage();
    ModText gun;
    gun.modType = 2;
    gun.type = "Firearms";
    gun.category = "Handguns";
    gun.parts = {Part({.texture = PngPairs(Picture(40, 16, {90, 90, 100, 255})),
                       .colliders = Box(0.8f, 0.32f, 2),
                       .canBeTaken = true})};
    gun.modFirearms = Firearm({.sound = ModPacker::BytesToAscii(mp3.Value()), .muzId = 0, .partId = 0});
    Write("Zapper.vepmod", Current(gun));
    Write("Torn.vepmod", "{\"convertVersion\":2,");
  }

  void Run(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Touch(const std::string& phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }
  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name || (c.label == name && c.name != "Text")) return c;
    return std::nullopt;
  }
  static Vec2 Centre(const UiControl& c) { return {c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2}; }
  void Tap(const std::string& name) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no control " << name;
    Touch("down", Centre(*c));
    Touch("up", Centre(*c));
    Run(0.1f);
  }
  void DragOut(const std::string& name, Vec2 to) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no spawn button " << name;
    Vec2 from = Centre(*c);
    Touch("down", from);
    for (float t : {0.1f, 0.3f, 0.6f, 1.0f}) Touch("move", from + (to - from) * t);
    Touch("up", to);
    Run(0.3f);
  }
  // Drags the page by `pixels` upwards from the first visible of the page's buttons.
  void Swipe(const std::string& fallback, float pixels) {
    std::optional<UiControl> c;
    for (const UiControl& control : driver().Controls())
      if (control.rect.x > kMenuLeft && control.rect.y > kMenuBottom && control.rect.y < kMenuTop) {
        c = control;
        break;
      }
    if (!c) c = Control(fallback);
    ASSERT_TRUE(c);
    Vec2 from = Centre(*c);
    Touch("down", from);
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) Touch("move", from + Vec2(0, pixels * t));
    Touch("up", from + Vec2(0, pixels));
    Run(0.5f);
  }
  std::optional<WorldObject> Named(const std::string& name) {
    for (const WorldObject& o : driver().Objects())
      if (o.name == name) return o;
    return std::nullopt;
  }
  static SceneObject* Root(uint32_t id) {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root.GetHandle().index == id) return root.Get();
    return nullptr;
  }
};

TEST_F(ModsJourneyTest, ModsFromTheFolderAreSpawnedByTouchAndWork) {
  std::vector<std::string> texts = driver().Texts();
  bool reported =
      std::find(texts.begin(), texts.end(), "Torn.vepmod is corrupted! Broken JSON!") != texts.end();
  EXPECT_TRUE(reported) << "the broken file is reported on the screen";

  Tap("Misc");
  // The mod joins the end of its page: scroll down to it.
  for (int i = 0; i < 10 && !Control("Purple ball"); i++) Swipe("Crate", 300);
  ASSERT_TRUE(Control("Purple ball")) << "the mod is on its page on this very visit";
  DragOut("Purple ball", {400, 200});
  Run(1.5f);
  std::optional<WorldObject> ball = Named("Purple ball(Clone)");
  ASSERT_TRUE(ball);
  EXPECT_NEAR(ball->screen.x, 400, 30);
  EXPECT_NEAR(ball->at.y, 0.4f, 0.1f) << "it rests on the ground on its own round collider";

  Tap("Firearms");
  ASSERT_TRUE(Control("Zapper"));
  std::string error;
  uint32_t gunId = 0, crateId = 0;
  ASSERT_TRUE(driver().Spawn("Zapper", {10, 0.6f}, &gunId, &error)) << error;
  ASSERT_TRUE(driver().Spawn("Crate", {13, 0.5f}, &crateId, &error)) << error;
  SceneObject* gun = Root(gunId);
  ASSERT_NE(gun, nullptr);
  gun->SetAngle(0);
  gun->Get<Properties>()->Freeze();
  Run(0.5f);
  AudioSource* sound = gun->Get<Gun>()->shootSound.Get();
  ASSERT_NE(sound, nullptr);
  // The mod's own shot: a tenth of a second of silence, cut, and a tenth of a second of sound.
  EXPECT_TRUE(sound->clip.Name().starts_with("tempAudio"))
      << "the spawned gun carries the mod's own shot sound";
  EXPECT_GT(sound->clip.Frames(), 4000);
  EXPECT_LT(sound->clip.Frames(), 7000) << "its leading silence is cut";

  int receivers = 0;
  ASSERT_TRUE(driver().Send(gunId, "Active", std::nullopt, &receivers, &error)) << error;
  EXPECT_GT(receivers, 0);
  Run(0.6f);
  SceneObject* crate = Root(crateId);
  bool hit = !crate || !crate->ActiveInHierarchy() ||
             crate->Get<Breakable>()->health < crate->Get<Breakable>()->maxHealth;
  EXPECT_TRUE(hit) << "the mod's bullet reached the crate";
}

// The older list of mods on the main menu: each file in a row with its switch, which the player
// turns off and on again; the file keeps the flag.
TEST_F(ModsJourneyTest, TheModsScreenSwitchesAModOffAndOnByTouch) {
  std::string error;
  ASSERT_TRUE(driver().Scene("MainMenu", &error)) << error;
  Run(0.5f);
  Tap("Accept");  // a first start asks for consent before the menu answers
  Tap("Mods");
  std::vector<std::string> texts = driver().Texts();
  for (const char* name : {"Purple ball", "Zapper"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name << " has its row";
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Torn"), texts.end()) << "the torn file has none";
  ASSERT_TRUE(driver().Shot("/tmp/mods_list.png", &error)) << error;

  // Which files have their flag off now.
  auto switchedOff = [&] {
    std::vector<std::string> off;
    for (const char* file : {"Purple ball.vepmod", "Zapper.vepmod"}) {
      Result<std::string> text = ReadFileText((DataDir() / kModsFolder / file).string(), 1 << 24);
      Result<ModFile> mod = text ? ParseModFile(text.Value()) : Result<ModFile>(Error{"unread"});
      if (!mod || !mod.Value().current)
        ADD_FAILURE() << file << " no longer reads as a current mod";
      else if (!mod.Value().current->isActivated)
        off.push_back(file);
    }
    return off;
  };
  ASSERT_TRUE(switchedOff().empty());
  Tap("Active");
  std::vector<std::string> off = switchedOff();
  ASSERT_EQ(off.size(), 1u) << "one tap switches one mod off";
  auto* row = [&]() -> ModButtonLinks* {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      for (ModButtonLinks* links : root->GetAllInChildren<ModButtonLinks>())
        if (links->fileName == off[0]) return links;
    return nullptr;
  }();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->toggle->IsOn()) << "its row shows it off";
  ASSERT_TRUE(driver().Shot("/tmp/mods_list_off.png", &error)) << error;
  Tap("Active");
  EXPECT_TRUE(switchedOff().empty()) << "the second tap switches it on again";
  EXPECT_TRUE(row->toggle->IsOn());
}

}  // namespace
}  // namespace kb
