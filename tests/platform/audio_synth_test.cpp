#include <gtest/gtest.h>

#include <filesystem>

#include "audio_test_util.h"
#include "platform/audio/biquad.h"
#include "platform/audio/sound_recipe.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"

namespace kb {
namespace {

using test::Peak;
using test::Rms;

// Every shipped recipe: parses, renders each take finite, at its length, peaking at or below
// -1 dBFS and well above silence; takes of one sound differ.
TEST(Synth, NoShippedRecipeClips) {
  namespace fs = std::filesystem;
  const fs::path root = AssetPath("sounds");
  int recipes = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (e.path().extension() != ".sound") continue;
    std::string name = e.path().lexically_relative(root).replace_extension().generic_string();
    SCOPED_TRACE(name);
    Result<std::string> text = ReadFileText(e.path().string(), 1 << 16);
    ASSERT_TRUE(text);
    Result<SoundRecipe> recipe = ParseSoundRecipe(text.Value(), name);
    ASSERT_TRUE(recipe) << recipe.ErrorMessage();
    recipes++;
    std::vector<float> firstTake;
    for (int v = 0; v < recipe.Value().variants; v++) {
      AudioClip clip = RenderSoundRecipe(recipe.Value(), v);
      ASSERT_TRUE(clip);
      EXPECT_NEAR(clip.LengthSeconds(), recipe.Value().length, 0.001);
      for (float x : clip.Samples()) ASSERT_TRUE(std::isfinite(x));
      float peakDb = GainToDecibels(Peak(clip.Samples()));
      EXPECT_LE(peakDb, kMaxPeakDb + 1e-3f) << "take " << v;
      EXPECT_GT(peakDb, -20) << "take " << v;
      if (v == 0)
        firstTake.assign(clip.Samples().begin(), clip.Samples().end());
      else
        EXPECT_NE(firstTake, std::vector<float>(clip.Samples().begin(), clip.Samples().end()));
    }
  }
  EXPECT_GE(recipes, 10);
}

TEST(Synth, LibraryHoldsEveryNamedSoundWithItsTakes) {
  SoundLibrary library = LoadSoundLibrary();
  for (const char* name :
       {"impacts/wood_light", "impacts/wood_heavy", "impacts/metal_light", "impacts/metal_heavy",
        "impacts/stone", "impacts/soft", "ui/click", "ui/open", "ui/close", "ambient/wind"}) {
    auto it = library.find(name);
    ASSERT_NE(it, library.end()) << name;
    EXPECT_FALSE(it->second.empty());
  }
  EXPECT_GT(library["impacts/wood_light"].size(), 1u);
}

TEST(Synth, SameRecipeAndTakeRenderTheSameSamples) {
  Result<SoundRecipe> r = ParseSoundRecipe("variants 3\nlayer white\ndecay 0.05\n", "test");
  ASSERT_TRUE(r);
  AudioClip a = RenderSoundRecipe(r.Value(), 1), b = RenderSoundRecipe(r.Value(), 1);
  EXPECT_TRUE(std::equal(a.Samples().begin(), a.Samples().end(), b.Samples().begin()));
}

TEST(Synth, LoopedRecipeHasNoSeam) {
  SoundLibrary library = LoadSoundLibrary();
  const AudioClip& wind = library["ambient/wind"].at(0);
  std::span<const float> s = wind.Samples();
  // The step from the last sample to the first is no larger than the clip's ordinary steps.
  double typicalStep = 0;
  for (size_t i = 1; i < s.size(); i++) typicalStep += std::abs(s[i] - s[i - 1]);
  typicalStep /= double(s.size() - 1);
  EXPECT_LT(std::abs(s.front() - s.back()), 4 * typicalStep);
  // And the level holds across the seam: the last and first 100 ms are alike.
  constexpr size_t kWindow = 4410;
  float tail = Rms(s.subspan(s.size() - kWindow)), head = Rms(s.first(kWindow));
  EXPECT_NEAR(tail / head, 1, 0.5f);
}

TEST(Synth, FiltersShapeTheSpectrum) {
  // Brightness: the RMS of the sample-to-sample steps over the RMS of the signal. It is about
  // 2 sin(pi f / fs) for a tone of frequency f, so it grows with the weight of high frequencies.
  auto brightness = [](const char* filter) {
    std::string text = fmt::format("length 1\nlayer white\nsustain 1\n{}\n", filter);
    Result<SoundRecipe> r = ParseSoundRecipe(text, "filter");
    EXPECT_TRUE(r) << r.ErrorMessage();
    AudioClip clip = RenderSoundRecipe(r.Value(), 0);
    std::span<const float> s = clip.Samples();
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 1; i < s.size(); i++) steps[i - 1] = s[i] - s[i - 1];
    return Rms(steps) / Rms(s);
  };
  float low = brightness("lowpass 300"), band = brightness("bandpass 3000 2"),
        high = brightness("highpass 8000");
  EXPECT_LT(low, 2 * std::sin(3.1416f * 600 / 44100));
  EXPECT_GT(band, low);  // a band-pass skirt falls only 6 dB per octave: no tighter bound
  EXPECT_LT(band, high);
  EXPECT_GT(high, 2 * std::sin(3.1416f * 8000 / 44100));
}

TEST(Synth, RecipeErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "test: no layers"},
      {"length 1\nlayer kazoo\n", "test:2: layer takes"},
      {"layer sine\nfreq banana\n", "test:2: \"banana\" is not a number"},
      {"layer sine\nfreq 99999\n", "test:2: 99999 is outside"},
      {"layer sine\nlength 2\n", "test:2: unknown layer setting"},
      {"# comment\nvolume 3\nlayer sine\n", "test:2: unknown setting"},
      {"layer sine\nsweep 200\n", "test:2: \"sweep\" needs more values"},
      {"layer sine\nfreq 200 300\n", "test:2: too many values"},
      {"length 1\nloop 0.8\nlayer sine\n", "loop fade"},
      {"layer sine\nfreq nan\n", "not a number"},
  };
  for (const Case& c : cases) {
    Result<SoundRecipe> r = ParseSoundRecipe(c.text, "test");
    EXPECT_FALSE(r) << c.text;
    EXPECT_NE(r.ErrorMessage().find(c.error), std::string::npos) << c.text << " gave " << r.ErrorMessage();
  }
}

}  // namespace
}  // namespace kb
