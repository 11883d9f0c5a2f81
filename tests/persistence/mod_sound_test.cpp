// The shot-sound import of firearm mods: leading silence is cut on whole frames, each import has a
// temporary file of its own, and the holder outlives a scene change and then removes itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "../core/core_fixture.h"
#include "persistence/audio_import.h"
#include "persistence/mod_packer.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_source.h"

namespace kb {
namespace {

AudioClip ClipOf(const std::vector<float>& values, int channels) {
  AudioClip clip = AudioClip::Create(int64_t(values.size()) / channels, channels, 44100, "shot");
  clip.SetData(values);
  return clip;
}

TEST(ModSoundTrimTest, CutsLeadingSilenceOnWholeFramesKeepingOne) {
  struct Case {
    const char* what;
    std::vector<float> values;
    int channels;
    size_t keptValues;
  };
  std::vector<float> hundredZeros(100, 0.0f);
  hundredZeros.push_back(0.5f);
  const Case cases[] = {
      {"sound from the start", {0.3f, 0, 0.2f}, 1, 3},
      {"100 zeros lose 99", hundredZeros, 1, 2},
      {"only zeros keep one sample", std::vector<float>(10, 0.0f), 1, 1},
      // Five zero values are two whole silent frames and half of the third: one frame is cut.
      {"stereo cut between frames", {0, 0, 0, 0, 0, 1, 0.5f, 0.5f}, 2, 6},
  };
  for (const Case& c : cases) {
    AudioClip clip = ClipOf(c.values, c.channels);
    AudioClip trimmed = ModPacker::TrimSilence(clip, clip.Samples());
    EXPECT_EQ(trimmed.Samples().size(), c.keptValues) << c.what;
    EXPECT_EQ(trimmed.Channels(), c.channels) << c.what;
    EXPECT_EQ(trimmed.Name(), "shot") << c.what;
    EXPECT_EQ(clip.Samples().size(), c.values.size()) << c.what << ": the clip passed in stays";
  }
}

class ModSoundImportTest : public CoreTest {
 protected:
  static std::vector<uint8_t> Mp3() {
    std::vector<float> values(4410, 0.0f);
    for (int i = 0; i < 8820; i++) values.push_back(0.5f * std::sin(i * 0.05f));
    Result<std::vector<uint8_t>> mp3 = EncodeMp3(ClipOf(values, 1));
    EXPECT_TRUE(mp3) << mp3.ErrorMessage();
    return mp3 ? mp3.Value() : std::vector<uint8_t>{};
  }
  // Frames until `done` or about five seconds of wall time: the decoding runs on its own thread.
  template <class F>
  static bool FramesUntil(F done) {
    for (int i = 0; i < 500 && !done(); i++) {
      World::Get().Frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  static int Holders() {
    int n = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      n += root->Get<DestroyObjectOnAudioLoaded>() != nullptr;
    return n;
  }
};

TEST_F(ModSoundImportTest, TheSoundSurvivesASceneChangeAndTheHolderGoes) {
  World::Get().RegisterScene("Elsewhere", [](World&) {});
  // The source stands for a loaded mod's copy, which outlives the scene.
  Ref<SceneObject> gun = World::Get().Create("Gun");
  World::Get().KeepAcrossScenes(*gun);
  AudioSource& source = gun->Add<AudioSource>();
  const std::vector<uint8_t> mp3 = Mp3();
  ASSERT_TRUE(ModPacker::PickAudio(mp3, Ref<AudioSource>(&source)));
  ASSERT_TRUE(ModPacker::PickAudio(mp3, {}));  // a second import, whose target is gone already
  auto files = ListFiles((dataDir / ModPacker::kTempFolder).string());
  ASSERT_TRUE(files);
  EXPECT_EQ(files.Value().size(), 2u) << "each import has a file of its own";
  for (const std::string& name : files.Value()) EXPECT_TRUE(name.starts_with("tempAudio")) << name;

  EXPECT_EQ(DestroyObjectOnAudioLoaded::Pending(), 2) << "a mod stored now waits for both";
  World::Get().LoadScene("Elsewhere");
  ASSERT_TRUE(FramesUntil([&] { return bool(source.clip); }));
  EXPECT_TRUE(FramesUntil([] { return DestroyObjectOnAudioLoaded::Pending() == 0; }));
  EXPECT_GT(source.clip.Frames(), 8000);
  EXPECT_LT(source.clip.Frames(), 4410 + 8820 + 2000) << "the leading silence is cut";
  RunFor(2.5);
  EXPECT_EQ(Holders(), 0);

  ModPacker::ClearTempFiles();
  EXPECT_TRUE(ListFiles((dataDir / ModPacker::kTempFolder).string()).Value().empty());
}

TEST_F(ModSoundImportTest, AFailedImportKeepsTheClipAndLeavesNoHolder) {
  Ref<SceneObject> gun = World::Get().Create("Gun");
  AudioSource& source = gun->Add<AudioSource>();
  source.clip = ClipOf({0.1f, 0.2f}, 1);
  AudioClip before = source.clip;
  const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  ASSERT_TRUE(ModPacker::PickAudio(junk, Ref<AudioSource>(&source)));
  ASSERT_TRUE(FramesUntil([] { return Holders() == 0; }));
  EXPECT_EQ(source.clip, before);
  EXPECT_EQ(DestroyObjectOnAudioLoaded::Pending(), 0) << "a failed import keeps no store waiting";
}

}  // namespace
}  // namespace kb
