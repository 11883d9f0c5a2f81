// The builder's sound pop-up: cuts on whole frames with the gain, the waveform picture, the trim
// limits, the preview's rate limit, and imports that succeed, fail or find no file.
#include <gtest/gtest.h>

#include <cmath>

#include "../core/core_fixture.h"
#include "modbuilder/audio_picker.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "persistence/audio_import.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace kb {
namespace {

// A stereo clip whose left samples are positive and right samples negative, frame f at f / 100.
AudioClip StereoRamp(int frames) {
  AudioClip clip = AudioClip::Create(frames, 2, 44100, "ramp");
  std::vector<float> samples;
  for (int f = 0; f < frames; f++) {
    // The count starts at 1, so frame 0 holds 0.01 and -0.01 and no frame is silent. The sign of a
    // value thus tells its channel and its size tells its frame.
    samples.push_back(0.01f * float(f + 1));
    samples.push_back(-0.01f * float(f + 1));
  }
  clip.SetData(samples);
  return clip;
}

// Each case gives the share cut from either end and the gain, then the first frame and the number
// of frames expected to remain. In the last case the cuts leave only a hundredth of ten frames, a
// tenth of one frame, and a single whole frame, number 9, is still expected.
TEST(AudioPickerCut, KeepsWholeFramesSoChannelsStayInOrder) {
  const AudioClip clip = StereoRamp(10);
  struct Case {
    float left, right, gain;
    int firstFrame, frames;
  };
  // 0.25 of 10 frames cuts 2 from the start and keeps up to frame 7; an interleaved cut at value 5
  // would have started on a right sample.
  for (Case c : {Case{0.25f, 0.25f, 1, 2, 5}, Case{0.25f, 0, 2, 2, 8}, Case{0, 0, 0.5f, 0, 10},
                 Case{0.95f, 0.04f, 1, 9, 1}}) {
    std::vector<float> kept = AudioPicker::Cut(clip.Samples(), 2, c.left, c.right, c.gain);
    // This must stop the test on a mismatch, since the loop below indexes the samples by the
    // expected count.
    ASSERT_EQ(kept.size(), size_t(c.frames) * 2) << c.left << " " << c.right;
    for (int f = 0; f < c.frames; f++) {
      // In the first case f = 0 is source frame 2, so the pair must be 0.03 and -0.03. In the
      // second case the gain of 2 makes the same pair 0.06 and -0.06.
      EXPECT_FLOAT_EQ(kept[size_t(f) * 2], 0.01f * float(c.firstFrame + f + 1) * c.gain);
      EXPECT_FLOAT_EQ(kept[size_t(f) * 2 + 1], -0.01f * float(c.firstFrame + f + 1) * c.gain);
    }
  }
}

TEST(AudioWaveformPicture, DrawsJoinedColumnsGreenInTheMiddleAndRedAtTheEdges) {
  auto drawnRows = [](const Picture& p, int x) {
    std::vector<int> rows;
    for (int y = 0; y < p.height; y++)
      if (p.At(x, y).a > 0) rows.push_back(y);
    return rows;
  };
  // Fewer values than columns: a flat line at the first value's row.
  std::vector<float> few(100, 0.5f);
  // Only the first value differs. Zero lies on row 64 and a full sample on row 128, so -0.5 gives
  // row 32, while any of the other values would give row 96.
  few[0] = -0.5f;
  Picture flat = AudioWaveform::Render(few);
  for (int x : {0, 200, 511}) EXPECT_EQ(drawnRows(flat, x), std::vector<int>{32}) << x;

  // A full positive sample maps to row 128, off the picture; the run from the middle still ends
  // at the top row.
  std::vector<float> jump(1024, 0.0f);
  // The 1024 samples are spread over 512 columns, two to each, so the step at sample 512 falls in
  // column 256 and column 255 is the last one still at zero.
  for (size_t i = 512; i < jump.size(); i++) jump[i] = 1.0f;
  Picture wave = AudioWaveform::Render(jump);
  EXPECT_EQ(drawnRows(wave, 255), std::vector<int>{64});
  std::vector<int> riser = drawnRows(wave, 256);
  ASSERT_FALSE(riser.empty());
  EXPECT_EQ(riser.front(), 64);
  EXPECT_EQ(riser.back(), 127);
  EXPECT_TRUE(drawnRows(wave, 300).empty());  // the line stays at 128, not drawn

  // Row 64 of 128 is the middle and row 0 an edge. The bounds are loose, so small changes to the
  // colour blend pass as long as green and red clearly dominate.
  const Color middle = AudioWaveform::GetPixelColor(64, 128);
  const Color edge = AudioWaveform::GetPixelColor(0, 128);
  EXPECT_GT(middle.g, 0.9f);
  EXPECT_LT(middle.r, 0.3f);
  EXPECT_GT(edge.r, 0.9f);
  EXPECT_LT(edge.g, 0.3f);
  EXPECT_GT(AudioPicker::MeterColor(0, 1).g, 0.9f);
  EXPECT_GT(AudioPicker::MeterColor(1, 1).r, 0.9f);
  EXPECT_LT(AudioPicker::MeterColor(1, 1).g, 0.3f);
}

// Builds a picker by hand, with its loader, source, sliders and waveform, instead of loading the
// builder's scene. SetUp runs no frame after wiring them, so a test can still set fields, such as
// the opener's clip, before the first one.
class AudioPickerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The sink captures this fixture, so it has to be removed before the fixture goes away;
    // TearDown does so before anything else.
    logs_ = Log::AddSink([this](LogType, std::string_view m) { lines.emplace_back(m); });
    Ref<SceneObject> root = World::Get().Create("Sound picker");
    picker = &root->Add<AudioPicker>();
    loader = &root->Add<ClipLoader>();
    // Both loader fields point at one loader, so the tests do not depend on which of them the
    // picker uses.
    picker->mobileClipLoader = picker->desktopClipLoader = Ref<ClipLoader>(loader);
    source = &root->Add<AudioSource>();
    picker->audioSource = Ref<AudioSource>(source);
    for (Slider** slider : {&left, &right, &volume})
      *slider = &World::Get().Create("Slider", root)->Add<Slider>();
    picker->trimSliderLeft = Ref<Slider>(left);
    picker->trimSliderRight = Ref<Slider>(right);
    picker->volumeSlider = Ref<Slider>(volume);
    // The gain is twice the slider's value, so 0.5 leaves the loudness unchanged.
    volume->SetValueWithoutNotify(0.5f);
    Ref<SceneObject> wave = World::Get().Create("Wave", root);
    wave->Add<Image>();
    picker->waveform = Ref<AudioWaveform>(&wave->Add<AudioWaveform>());
  }
  void TearDown() override {
    Log::RemoveSink(logs_);
    CoreTest::TearDown();
  }
  // Matches any part of a line, so text added around a message does not matter.
  bool Logged(std::string_view text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Runs at most 600 frames, ten seconds of world time, so an import that hangs cannot hang the
  // test. It does not report running out; callers have to check the outcome. One more frame
  // follows before they look at the result.
  void ImportUntilDone(const std::string& path) {
    picker->OnPicked(path);
    for (int i = 0; i < 600 && picker->isLoading; i++) World::Get().Frame(1.0f / 60);
    World::Get().Frame(1.0f / 60);
  }
  std::string WriteMp3(const std::string& name, const AudioClip& clip) {
    Result<std::vector<uint8_t>> mp3 = EncodeMp3(clip);
    EXPECT_TRUE(mp3) << mp3.ErrorMessage();
    const std::string path = (dataDir / name).string();
    EXPECT_TRUE(WriteFileAtomic(path, mp3.Value()));
    return path;
  }

  AudioPicker* picker = nullptr;
  ClipLoader* loader = nullptr;
  AudioSource* source = nullptr;
  Slider *left = nullptr, *right = nullptr, *volume = nullptr;
  std::vector<std::string> lines;

 private:
  int logs_ = 0;
};

TEST_F(AudioPickerTest, AnImportedSoundIsDrawnCutAndHandedOn) {
  std::vector<float> tone;
  // Half a second at a peak of 0.5, so the doubled gain used below still stays within full scale.
  for (int i = 0; i < 22050; i++) tone.push_back(0.5f * std::sin(float(i) * 0.05f));
  AudioClip clip = AudioClip::Create(22050, 1, 44100, "tone");
  clip.SetData(tone);
  const std::string path = WriteMp3("tone.mp3", clip);
  World::Get().Frame(1.0f / 60);
  ImportUntilDone(path);
  ASSERT_TRUE(picker->thisClip) << ::testing::PrintToString(lines);
  EXPECT_EQ(ModMenuGlobalSettings::audioPath, path);
  EXPECT_EQ(source->clip, picker->thisClip);
  EXPECT_EQ(picker->data.size(), size_t(picker->thisClip.Frames() * picker->thisClip.Channels()));
  EXPECT_TRUE(picker->waveform->image->sprite);

  AudioClip handed;
  picker->onAudioSelect.Subscribe([&handed](const AudioClip& c) { handed = c; });
  left->SetValueWithoutNotify(0.5f);
  volume->SetValueWithoutNotify(1);
  // Taken from the loaded clip and not from the 22050 samples written, because MP3 coding can
  // change the length.
  const int64_t frames = picker->thisClip.Frames();
  picker->Select();
  ASSERT_TRUE(handed);
  // The left cut rounds down to a whole frame, so an odd length keeps the larger half: 22051
  // frames would lose 11025 and keep 11026.
  EXPECT_EQ(handed.Frames(), frames - frames / 2);
  EXPECT_EQ(handed.Frequency(), picker->thisClip.Frequency());
  EXPECT_EQ(handed.Name(), picker->thisClip.Name());
  EXPECT_EQ(source->clip, handed);
  // Frames are turned into an index of interleaved samples, which is where the kept part begins in
  // the loaded clip.
  const size_t middle = size_t(frames / 2) * size_t(handed.Channels());
  EXPECT_FLOAT_EQ(handed.Samples()[10], 2 * picker->thisClip.Samples()[middle + 10]) << "gain of twice 1";
}

TEST_F(AudioPickerTest, AFailedOrMissingImportChangesNothing) {
  const AudioClip before = StereoRamp(2000);
  picker->thisClip = before;
  World::Get().Frame(1.0f / 60);  // the opener's clip is shown
  // The data and the sprite are kept from before the imports, to be compared with the picker's
  // state after both have failed.
  const std::vector<float> data = picker->data;
  const Sprite drawn = picker->waveform->image->sprite;

  const std::string junk = (dataDir / "junk.mp3").string();
  // The file exists but its 4000 equal bytes are no MP3, so this import fails in decoding; the
  // next path is never written and fails for want of a file.
  ASSERT_TRUE(WriteFileAtomic(junk, std::vector<uint8_t>(4000, 7)));
  ImportUntilDone(junk);
  ImportUntilDone((dataDir / "gone.mp3").string());
  EXPECT_TRUE(Logged(AudioPicker::kNoFile));
  EXPECT_FALSE(picker->isLoading);
  EXPECT_EQ(picker->thisClip, before);
  EXPECT_EQ(source->clip, before);
  EXPECT_EQ(picker->data, data);
  // Compares slots and not pixels, so a redraw into another slot would be noticed even if it
  // looked the same.
  EXPECT_EQ(picker->waveform->image->sprite.Slot(), drawn.Slot());

  picker->OnPicked(std::nullopt);
  EXPECT_TRUE(Logged(AudioPicker::kCancelled));
}

TEST_F(AudioPickerTest, ASecondPickWhileImportingIsIgnored) {
  // The two files differ in name and length, so the clip that ends up loaded shows which pick won.
  const std::string first = WriteMp3("first.mp3", StereoRamp(4000));
  const std::string second = WriteMp3("second.mp3", StereoRamp(8000));
  picker->OnPicked(first);
  // No frame has run since the pick, so loading has to be flagged at once. Without that the second
  // pick would not arrive during an import and the test would prove nothing.
  ASSERT_TRUE(picker->isLoading);
  picker->OnPicked(second);
  for (int i = 0; i < 600 && picker->isLoading; i++) World::Get().Frame(1.0f / 60);
  EXPECT_EQ(ModMenuGlobalSettings::audioPath, first);
  EXPECT_EQ(picker->thisClip.Name(), "first");
}

TEST_F(AudioPickerTest, TrimsKeepOnePercentAndPreviewsPlayAtMostEveryTenthOfASecond) {
  auto& leftLimits = left->Object().Add<TrimSliderLimits>();
  leftLimits.thisSlider = Ref<Slider>(left);
  leftLimits.slider = Ref<Slider>(right);
  right->SetValueWithoutNotify(0.2f);
  // Set without notifying, so the limit is applied just once, by the direct call below. With 0.2
  // cut on the right and 0.01 to be kept, the left may reach 1 - 0.2 - 0.01 = 0.79.
  left->SetValueWithoutNotify(0.995f);
  leftLimits.OnValueChanged();
  EXPECT_NEAR(left->Value(), 0.79f, 1e-6);

  // One second of sound, long enough for the first play to be still active when the last press is
  // counted.
  source->clip = StereoRamp(44100);
  PlayPreviewSound& preview = source->Object().Add<PlayPreviewSound>();
  preview.source = Ref<AudioSource>(source);
  preview.Play();
  World::Get().Frame(1.0f / 60);
  // Only a sixtieth of a second after the first press, so it must not start another voice.
  preview.Play();
  EXPECT_EQ(Mixer::Get().ActiveVoiceCount(), 1);
  RunFor(0.1);
  preview.Play();
  EXPECT_EQ(Mixer::Get().ActiveVoiceCount(), 2) << "a later press overlaps the first play";
}

}  // namespace
}  // namespace kb
