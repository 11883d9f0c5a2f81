/*
 * Checks the way of the settings from setting.txt into the running game and back. StartScene
 * builds a scene and runs one frame, in which the file is read and its values reach the mixer and
 * the post effects, so a test must write its file before that call. Saves put the record back into
 * the file, where FileRecord parses it: some come at once on request, others with game time or a
 * change of scene. Trouble with the file shows up in `warnings` and does not stop the start.
 */
#include <gtest/gtest.h>

#include "content/scene_start.h"
#include "core/settings_data.h"
#include "core_fixture.h"
#include "platform/storage/record_json.h"

namespace kb {

namespace {

// In the order the file must have, since the first-start test walks the text from key to key.
// `DecalsLimit` is a setting but no key, as it is not stored.
constexpr const char* kAllKeys[] = {"UIVolume",
                                    "AmbientVolume",
                                    "EffectsVolume",
                                    "slowMotionScale",
                                    "UIScale",
                                    "ZoomSensitivity",
                                    "Gore",
                                    "Bloom",
                                    "Vignette",
                                    "Mute",
                                    "ExplosionChainReaction",
                                    "CameraShake",
                                    "DropOnDeath",
                                    "Decals",
                                    "ContextTutorial",
                                    "SelectTutorial",
                                    "WeaponTutorial",
                                    "RotationTutorial",
                                    "PrivacyPolicy",
                                    "KillCount"};

}  // namespace

class SettingsDataTest : public CoreTest {
 protected:
  std::filesystem::path File() const { return dataDir / "setting.txt"; }
  // A scene of the hub and its settings alone, started (OnStart runs in the first frame).
  SettingsData& StartScene() {
    {
      // The inner block ends the life of this object before the frame below, in which the
      // components start; the Ref in `settings` outlives it.
      SceneStart scene(World::Get());
      settings = scene.settings();
    }
    World::Get().Frame(1.0f / 60);
    return *settings;
  }
  SettingsData::SaveObject FileRecord() const {
    SettingsData::SaveObject record;
    // GoogleTest allows ASSERT only in functions that return void. With EXPECT a file that cannot
    // be parsed fails the test and the record is still returned.
    EXPECT_TRUE(ReadJson(ReadText(File()), record));
    return record;
  }
  Ref<SettingsData> settings;
};

TEST_F(SettingsDataTest, FirstStartTakesNoFileValuesAndWritesAllKeysInOrder) {
  SettingsData& s = StartScene();
  EXPECT_EQ(s.ZoomSensitivity, 4);
  for (const char* volume : {"UIVolume", "AmbientVolume", "EffectsVolume", "MasterVolume"})
    EXPECT_EQ(Param(volume), 0) << volume;
  EXPECT_TRUE(PostEffects::Get().bloom.enabled);
  EXPECT_TRUE(PostEffects::Get().vignette.enabled);

  std::string text = ReadText(File());
  size_t previous = 0;
  for (const char* key : kAllKeys) {
    size_t at = text.find(std::string("\"") + key + "\"");
    ASSERT_NE(at, std::string::npos) << key;
    // The first key passes against 0 because the opening brace stands before it.
    EXPECT_GT(at, previous) << key << " out of order";
    previous = at;
  }
}

TEST_F(SettingsDataTest, FileValuesAreLoadedAppliedAndWrittenBack) {
  // Keys the file lacks read as 0 or false; DecalsLimit is never stored.
  WriteText(File(), R"({"UIVolume": 37.5, "EffectsVolume": 50, "Mute": true, "Bloom": false,
                        "PrivacyPolicy": true, "KillCount": 7, "DecalsLimit": 3})");
  SettingsData& s = StartScene();
  // The mixer gets volume * 0.8 - 80: 37.5 gives -50 and 50 gives -40. AmbientVolume is not in the
  // file, reads as 0 and gives -80. MasterVolume is at -80 because of Mute.
  EXPECT_EQ(Param("UIVolume"), -50);
  EXPECT_EQ(Param("EffectsVolume"), -40);
  EXPECT_EQ(Param("AmbientVolume"), -80);
  EXPECT_EQ(Param("MasterVolume"), -80);
  EXPECT_FALSE(PostEffects::Get().bloom.enabled);
  EXPECT_EQ(s.KillCount, 7);
  EXPECT_TRUE(s.privacyPolicy);
  EXPECT_FALSE(s.Gore);
  EXPECT_EQ(s.DecalsLimit, 400);

  // Overwritten by hand, so that the -80 below has to come from the delayed pass.
  Mixer::Get().SetFloat("MasterVolume", 0);
  RunFor(0.2);  // the delayed audio setting applies the mute once more
  EXPECT_EQ(Param("MasterVolume"), -80);

  // Saves at once, as the file is read back with no frame in between. The loaded values must
  // survive the reset, down to the KillCount of 7.
  s.ResetTutorial();
  SettingsData::SaveObject written = FileRecord();
  EXPECT_EQ(written.UIVolume, 37.5f);
  EXPECT_EQ(written.KillCount, 7);
  EXPECT_TRUE(written.PrivacyPolicy);
  EXPECT_FALSE(written.ContextTutorial);
}

TEST_F(SettingsDataTest, HarmfulValuesAreRepairedWithAWarning) {
  WriteText(File(),
            R"({"UIVolume": 1e9, "slowMotionScale": -3, "AmbientVolume": 100, "EffectsVolume": 100})");
  SettingsData& s = StartScene();
  EXPECT_EQ(s.UIVolume, 100);
  EXPECT_EQ(s.slowMotionScale, 0);
  // One for UIVolume and one for slowMotionScale. The two volumes of 100 are at the top of the
  // range and pass, and keys left out read as 0 without a warning.
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SettingsDataTest, UnreadableFileGivesNoFileValuesAndSurvivesAutomaticSaves) {
  // A cut-off object, valid JSON that is not an object, and bytes that are no text: the three must
  // end alike, with the defaults and one warning.
  for (const char* broken : {"{\"UIVolume\": 20,", "[1, 2]", "\xff\xfe garbage"}) {
    // The old world ends before the warnings are cleared and the broken text is written, so
    // nothing it does at its end mixes with this round.
    World::Get().Reset();
    warnings.clear();
    WriteText(File(), broken);
    SettingsData& s = StartScene();
    EXPECT_EQ(s.UIVolume, 100) << broken;
    EXPECT_EQ(s.ZoomSensitivity, 4) << broken;
    EXPECT_EQ(warnings.size(), 1u) << broken;
    s.KillCount = 3;
    RunFor(SettingsData::kAutoSavePeriod + 1);
    World::Get().Reset();  // a quit
    EXPECT_EQ(ReadText(File()), broken) << "the automatic saves keep the player's file";
  }
  // The last broken text is still in place, so this start cannot read its file either.
  SettingsData& s = StartScene();
  s.KillCount = 3;
  s.SaveVolume();  // a deliberate save replaces it
  EXPECT_EQ(FileRecord().KillCount, 3);
  EXPECT_FALSE(s.KeepsUnreadableFile());
}

TEST_F(SettingsDataTest, SavesEverySixtySecondsOfGameTimeAndOnSceneChange) {
  SettingsData& s = StartScene();
  s.KillCount = 1;
  RunFor(30);
  // Still the 0 written at the start, since 30 seconds are half a period; the 31 that follow pass
  // the 60.
  EXPECT_EQ(FileRecord().KillCount, 0);
  RunFor(31);
  EXPECT_EQ(FileRecord().KillCount, 1);

  World::Get().time.timeScale = 0;  // the timer runs on game time: a paused world saves nothing
  s.KillCount = 2;
  RunFor(61);
  EXPECT_EQ(FileRecord().KillCount, 1);

  World::Get().RegisterScene("Next", [](World& w) { SceneStart scene(w); });
  World::Get().LoadScene("Next");
  // The change of scene saves at once: the file holds 2 before another frame runs and although
  // game time stands still.
  EXPECT_EQ(FileRecord().KillCount, 2);
  World::Get().Frame(1.0f / 60);
  // `s` belongs to the scene that has ended, so the new settings are reached through
  // GlobalSetting.
  EXPECT_EQ(GlobalSetting::settings->KillCount, 2) << "the next scene reads what the last one saved";
}

TEST_F(SettingsDataTest, FailedWriteKeepsTheOldFileAndTheNextSaveRetries) {
  SettingsData& s = StartScene();
  std::string before = ReadText(File());
  std::filesystem::permissions(dataDir,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::filesystem::create_directory(dataDir / "probe");  // root ignores permissions
  bool folderLocked = !std::filesystem::exists(dataDir / "probe");
  std::filesystem::remove(dataDir / "probe");
  if (folderLocked) {
    s.KillCount = 9;
    s.SaveVolume();
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_EQ(warnings.size(), 1u);
  }
  // Given back before the second half, which has to remove and create entries in this folder.
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
  // A folder where the file should be cannot be replaced by the rename: the old one stays.
  std::filesystem::remove(File());
  std::filesystem::create_directory(File());
  // The branch above may or may not have run and left its warning, so the count below starts from
  // nothing.
  warnings.clear();
  s.KillCount = 9;
  s.SaveVolume();
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  EXPECT_EQ(warnings.size(), 1u);
  std::filesystem::remove(File());
  // Nothing has changed since the failed save, yet the 9 must reach the file: a failed save may
  // not count as done.
  s.AutoSave();
  EXPECT_EQ(FileRecord().KillCount, 9);
}

}  // namespace kb
