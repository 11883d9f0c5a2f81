/*
 * Plays generated tones through the shared Mixer and measures the samples it produces, so no sound
 * hardware is needed. Tests make sources with Speaker, start them, then pull output with Render,
 * which also moves the voices forward in time; a few tests advance through World::Frame instead.
 * The mixer and the world outlive each test, so the fixture resets both before and after. Gains
 * and filters change gradually, which is why many tests render a short stretch and discard it
 * before measuring.
 */
#include <gtest/gtest.h>

#include "audio_test_util.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

using test::Peak;
using test::Rms;
using test::Tone;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset(7);
    mixer().Reset();
    // Exceptions that reach the log would otherwise go unnoticed, so they are gathered here and
    // fail the test in TearDown. The sink holds a pointer to the fixture and must be removed
    // before the fixture is destroyed.
    logSink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Exception) exceptions_.emplace_back(message);
    });
  }
  void TearDown() override {
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(exceptions_.empty()) << exceptions_.front();
    Log::RemoveSink(logSink_);
    World::Get().Reset();
    mixer().Reset();
  }
  static Mixer& mixer() { return Mixer::Get(); }

  // Creates a new object with one source, so each call gives an independent speaker. The source is
  // not playing yet; tests adjust it and then call Play.
  AudioSource& Speaker(const AudioClip& clip, MixerGroup group = MixerGroup::Effects) {
    Ref<SceneObject> o = World::Get().Create("Speaker");
    AudioSource& s = o->Add<AudioSource>();
    s.clip = clip;
    s.output = group;
    return s;
  }
  // Mixes `seconds` of output and returns it, interleaved stereo.
  static std::vector<float> Render(float seconds) {
    // The frame count is cut to a whole number before multiplying by the channels, so the buffer
    // always ends on a complete frame.
    std::vector<float> out(size_t(seconds * Mixer::kSampleRate) * Mixer::kChannels);
    mixer().Render(out);
    return out;
  }

  std::vector<std::string> exceptions_;
  int logSink_ = 0;
};

TEST_F(MixerTest, GroupVolumeInDecibelsScalesTheOutput) {
  AudioSource& s = Speaker(Tone(440, 2.0f, 0.25f));
  s.loop = true;
  s.Play();
  float reference = Rms(Render(0.5f));
  ASSERT_GT(reference, 0.1f);
  struct Case {
    const char* parameter;
    float dB;
    float ratio;
  };
  // The expected ratio is 10^(dB / 20): -6.0206 dB gives 0.5 and -20 dB gives 0.1.
  for (Case c : {Case{"EffectsVolume", -6.0206f, 0.5f}, Case{"MasterVolume", -20, 0.1f}}) {
    // Clears the previous case's volume, which would otherwise multiply into this one.
    mixer().Reset();
    s.Play();
    ASSERT_TRUE(mixer().SetFloat(c.parameter, c.dB));
    EXPECT_FLOAT_EQ(*mixer().GetFloat(c.parameter), c.dB);
    Render(0.1f);  // past the gain ramp
    EXPECT_NEAR(Rms(Render(0.5f)) / reference, c.ratio, 0.01f) << c.parameter;
  }
  // Another group's volume leaves this one alone; -80 dB silences.
  mixer().Reset();
  s.Play();
  mixer().SetFloat("AmbientVolume", -40);
  EXPECT_NEAR(Rms(Render(0.5f)) / reference, 1, 0.01f);
  // The formula alone would still leave a gain of 0.0001 at -80 dB, so the exact zero below needs
  // this level to be treated as silence.
  mixer().SetFloat("EffectsVolume", -80);
  Render(0.1f);
  EXPECT_EQ(Peak(Render(0.1f)), 0);
}

TEST_F(MixerTest, LowPassMufflesHighsAndKeepsLows) {
  AudioSource& high = Speaker(Tone(8000, 2.0f, 0.25f));
  AudioSource& low = Speaker(Tone(100, 2.0f, 0.25f), MixerGroup::Ambient);
  high.loop = low.loop = true;
  // Stops both sources first, so that only the one being measured is in the mix.
  auto level = [&](AudioSource& s) {
    high.Stop();
    low.Stop();
    s.Play();
    Render(0.1f);  // the filter settles
    return Rms(Render(0.5f));
  };
  float highOpen = level(high), lowOpen = level(low);
  ASSERT_TRUE(mixer().SetFloat("EffectsLowPass", 500));
  ASSERT_TRUE(mixer().SetFloat("AmbientLowPass", 500));
  // From 500 Hz to 8000 Hz is a factor of 16, or four octaves. At 12 dB each that is 48 dB, a
  // ratio of about 0.004, which is under the limit.
  EXPECT_LT(level(high) / highOpen, 0.01f) << "8 kHz, four octaves above a 12 dB/octave cut-off";
  EXPECT_NEAR(level(low) / lowOpen, 1, 0.05f);
  // 22000 Hz means open again.
  mixer().SetFloat("EffectsLowPass", 22000);
  EXPECT_NEAR(level(high) / highOpen, 1, 0.01f);
}

// The level's cut-off ("EffectsLowPass") and the zoom muffling's ("EffectsLowpass") are two
// parameters of the effects group: each keeps its own value, and the lower one filters.
TEST_F(MixerTest, TheEffectsGroupsTwoLowPassParametersApplyTheLowerCutOff) {
  AudioSource& high = Speaker(Tone(8000, 2.0f, 0.25f));
  high.loop = true;
  high.Play();
  auto level = [] {
    Render(0.1f);  // the filter settles
    return Rms(Render(0.5f));
  };
  float open = level();
  struct Case {
    float level, zoom;
    bool muffled;
  } cases[] = {{22000, 22000, false}, {500, 22000, true}, {22000, 500, true}, {500, 500, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(mixer().SetFloat("EffectsLowPass", c.level));
    ASSERT_TRUE(mixer().SetFloat("EffectsLowpass", c.zoom));
    // The two names differ only in the case of one letter, so parameter lookup has to be
    // case-sensitive. Reading both back after both were set shows that neither overwrote the
    // other.
    EXPECT_EQ(*mixer().GetFloat("EffectsLowPass"), c.level);
    EXPECT_EQ(*mixer().GetFloat("EffectsLowpass"), c.zoom);
    EXPECT_EQ(mixer().AppliedLowPassHz(MixerGroup::Effects), std::min(c.level, c.zoom));
    float ratio = level() / open;
    if (c.muffled)
      EXPECT_LT(ratio, 0.01f) << c.level << " / " << c.zoom;
    else
      EXPECT_NEAR(ratio, 1, 0.01f);
  }
  mixer().Reset();
  EXPECT_EQ(*mixer().GetFloat("EffectsLowpass"), Mixer::kOpenLowPassHz);
}

TEST_F(MixerTest, UnknownOrNaNParametersAreRefused) {
  EXPECT_FALSE(mixer().SetFloat("EffectsLowpassTypo", 100));
  EXPECT_FALSE(mixer().GetFloat("Nope"));
  EXPECT_FALSE(mixer().SetFloat("UIVolume", std::nanf("")));
  EXPECT_EQ(*mixer().GetFloat("UIVolume"), 0);
  // A finite value that is too large is accepted and clamped, unlike NaN, which is refused and
  // leaves the old value in place.
  mixer().SetFloat("UIVolume", 1e9f);
  EXPECT_EQ(*mixer().GetFloat("UIVolume"), Mixer::kMaxVolumeDb);
}

TEST_F(MixerTest, PitchZeroHoldsTheVoiceSilentlyWhereItIs) {
  AudioSource& s = Speaker(Tone(440, 1.0f));
  s.Play();
  Render(0.25f);
  float before = s.GetTime();
  EXPECT_NEAR(before, 0.25f, 0.01f);
  s.pitch = 0;
  // The fade must be rendered and thrown away first, or the exact silence check would see its
  // samples.
  Render(0.01f);  // one block fades out
  EXPECT_EQ(Peak(Render(2.0f)), 0);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FLOAT_EQ(s.GetTime(), before);
  s.pitch = 2;  // resumes where it was, twice as fast
  Render(0.1f);
  // 0.1 s of output at pitch 2 uses up 0.2 s of the clip, so the position moves from about 0.25 s
  // to 0.45 s.
  EXPECT_NEAR(s.GetTime(), before + 0.2f, 0.01f);
  EXPECT_GT(Peak(Render(0.05f)), 0.3f);
}

TEST_F(MixerTest, LoopedVoiceLoopsAndOneShotVoiceEnds) {
  AudioClip clip = Tone(441, 0.1f);  // a whole number of cycles, so the loop is seamless
  AudioSource& looped = Speaker(clip);
  looped.loop = true;
  AudioSource& once = Speaker(clip);
  looped.Play();
  once.Play();
  std::vector<float> out = Render(0.35f);
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_FALSE(once.IsPlaying());
  // 0.35 s of output is three passes of the 0.1 s clip and half of a fourth.
  EXPECT_NEAR(looped.GetTime(), 0.05f, 0.01f);
  // The tail (past the one-shot's end) carries the loop at its full level, every cycle.
  std::span<const float> tail = std::span<const float>(out).subspan(size_t(0.15 * 44100) * 2);
  EXPECT_NEAR(Rms(tail, 2, 0), 0.5f / std::sqrt(2.0f), 0.01f);
  // The loop is about 0.05 s into its pass, so the 0.1 s rendered next is enough to reach the end.
  looped.loop = false;  // lets it finish its current pass
  Render(0.1f);
  EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(MixerTest, PauseStopAndOneShots) {
  AudioClip clip = Tone(440, 1.0f);
  AudioSource& s = Speaker(clip);
  s.Play();
  Render(0.1f);
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  // Left out of the silence check, which needs samples that are exactly zero.
  Render(0.01f);
  EXPECT_EQ(Peak(Render(0.1f)), 0);
  s.UnPause();
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.GetTime(), 0.1f, 0.01f);
  // The one-shot gets a voice of its own beside the resumed one, hence the count of two.
  s.PlayOneShot(clip, 0.5f);
  EXPECT_EQ(mixer().ActiveVoiceCount(), 2);
  s.Stop();  // stops the one-shot too
  EXPECT_EQ(mixer().ActiveVoiceCount(), 0);
  // A position set while stopped must be kept and used by the next Play.
  s.SetTime(0.5f);
  s.Play();
  EXPECT_NEAR(s.GetTime(), 0.5f, 0.001f);
}

TEST_F(MixerTest, ManyLoudVoicesNeverClip) {
  AudioClip square = AudioClip::Create(44100, 1, 44100);
  std::span<float> samples = square.MutableSamples();
  // Fifty samples low and fifty high make a full-scale 441 Hz square wave, the loudest signal for
  // its peak.
  for (size_t i = 0; i < samples.size(); i++) samples[i] = (i / 50) % 2 ? 1.0f : -1.0f;
  // All the voices start together and add up in phase, and the master volume is then raised to its
  // maximum. The sum is far above full scale, so the mixer has to hold it down. The lower bound on
  // the peak makes sure it does so without simply turning everything quiet.
  for (int i = 0; i < Mixer::kMaxVoices; i++) Speaker(square).Play();
  mixer().SetFloat("MasterVolume", Mixer::kMaxVolumeDb);
  std::vector<float> out = Render(0.5f);
  EXPECT_LT(Peak(out), 1.0f);
  EXPECT_GT(Peak(out), 0.9f);
}

TEST_F(MixerTest, AtTheVoiceLimitTheQuietestIsStolen) {
  AudioClip clip = Tone(440, 1.0f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < Mixer::kMaxVoices; i++) {
    sources.push_back(&Speaker(clip));
    // Source 3 is made the quietest on purpose, so the test knows which voice must give way.
    sources.back()->volume = i == 3 ? 0.1f : 0.5f;
    sources.back()->Play();
  }
  // At 0.01 this is below even source 3, so the new sound is dropped and no playing voice is
  // taken.
  AudioSource& whisper = Speaker(clip);
  whisper.volume = 0.01f;
  whisper.Play();
  EXPECT_FALSE(whisper.IsPlaying()) << "quieter than every voice: not started";
  AudioSource& shout = Speaker(clip);
  shout.Play();
  EXPECT_TRUE(shout.IsPlaying());
  EXPECT_FALSE(sources[3]->IsPlaying()) << "the quietest voice was stolen";
  EXPECT_EQ(mixer().ActiveVoiceCount(), Mixer::kMaxVoices);
}

TEST_F(MixerTest, PositionalSourcesPanAndFadeFromTheListener) {
  Ref<SceneObject> camera = World::Get().Create("Camera");
  camera->Add<AudioListener>();
  AudioSource& s = Speaker(Tone(440, 2.0f, 0.25f));
  s.loop = true;
  s.spatialBlend = 1;
  // Within this distance the volume is full. The centre position is 1 away and is not reduced,
  // while the one 8 away is scaled by 2 / 8 = 0.25.
  s.minDistance = 2;
  s.Play();
  auto levels = [&](Vec3 at) {
    s.Object().SetPosition(at);
    // Lets the gains reach the new position before the level is measured.
    Render(0.05f);
    std::vector<float> out = Render(0.2f);
    return std::pair{Rms(out, 2, 0), Rms(out, 2, 1)};
  };
  auto [centreL, centreR] = levels(Vec3(0, 1, 0));
  EXPECT_NEAR(centreL, centreR, 0.02f * centreL);
  auto [rightL, rightR] = levels(Vec3(8, 0, 0));
  EXPECT_LT(rightL, 0.05f * rightR);
  // The two channels are combined as a root of summed squares, so panning from the centre to one
  // side does not change the total and only distance does.
  EXPECT_NEAR(std::hypot(rightL, rightR), std::hypot(centreL, centreR) * 2 / 8, 0.05f * centreL)
      << "volume falls as minDistance / distance";
  s.spatialBlend = 0;  // flat again
  auto [flatL, flatR] = levels(Vec3(8, 0, 0));
  EXPECT_NEAR(flatL, flatR, 0.02f * flatL);
}

TEST_F(MixerTest, ClonesGetNoVoicesAndDisablingOrDestroyingStops) {
  AudioSource& s = Speaker(Tone(440, 1.0f));
  s.Play();
  Ref<SceneObject> copy = World::Get().Instantiate(s.Object());
  AudioSource* clone = copy->Get<AudioSource>();
  // Instantiate copies the source's settings but not its playing voice; the clone stays silent
  // until it is played itself.
  EXPECT_FALSE(clone->IsPlaying());
  EXPECT_TRUE(s.IsPlaying());
  clone->Play();
  EXPECT_EQ(mixer().ActiveVoiceCount(), 2);
  s.SetEnabled(false);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(clone->IsPlaying());
  World::Get().Destroy(copy);
  // The voice count is read after a frame has run, which gives the destruction time to take
  // effect. The clone pointer must not be used from here on.
  World::Get().Frame(1 / 60.0f);
  EXPECT_EQ(mixer().ActiveVoiceCount(), 0);
  // Play on create: a clone of an enabled source plays at once.
  s.SetEnabled(true);
  s.playOnCreate = true;
  Ref<SceneObject> autoplay = World::Get().Instantiate(s.Object());
  EXPECT_TRUE(autoplay->Get<AudioSource>()->IsPlaying());
}

TEST_F(MixerTest, FramesAdvanceVoicesWithoutADevice) {
  ASSERT_FALSE(mixer().HasDevice());
  AudioSource& s = Speaker(Tone(440, 0.5f));
  s.Play();
  for (int i = 0; i < 60; i++) World::Get().Frame(1 / 60.0f);
  EXPECT_FALSE(s.IsPlaying()) << "one second of frames plays the half-second clip out";
}

TEST_F(MixerTest, BadSourceSettingsAreRepaired) {
  AudioSource& s = Speaker(Tone(440, 1.0f));
  // These are plain fields that accept any value, so the mixer has to cope with bad ones when it
  // plays the source. One NaN reaching the mix would spoil the whole output, hence the check of
  // every sample.
  s.volume = std::nanf("");
  s.pitch = INFINITY;
  s.spatialBlend = -5;
  s.Play();
  std::vector<float> out = Render(0.1f);
  for (float x : out) ASSERT_TRUE(std::isfinite(x));
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FALSE(AudioClip::Create(-1, 1, 44100));
  EXPECT_FALSE(AudioClip::Create(10, 0, 44100));
  EXPECT_FALSE(AudioClip::Create(10, 1, 0));
}

TEST_F(MixerTest, DummyDeviceIsFedFromTheFrame) {
  // Must be set before OpenDevice, so that SDL picks its dummy driver and the test needs no sound
  // card.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(mixer().OpenDevice());
  AudioSource& s = Speaker(Tone(440, 10.0f));
  s.Play();
  for (int i = 0; i < 6; i++) World::Get().Frame(1 / 60.0f);
  EXPECT_GT(s.GetTime(), 0.04f) << "the queue was filled ahead of the device";
  // Six frames are 0.1 s of game time. The upper bound allows for some queued audio but catches a
  // queue that fills without limit.
  EXPECT_LT(s.GetTime(), 0.4f);
  // The mixer is shared, and the test that runs frames without a device asserts that none is open.
  mixer().CloseDevice();
  EXPECT_FALSE(mixer().HasDevice());
}

}  // namespace
}  // namespace kb
