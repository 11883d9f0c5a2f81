/*
 * Turns text recipes into finished audio clips. Loading walks a folder, parses the recipe files it
 * finds and then renders their variants in parallel. Parsing splits the text into numbered word
 * lists; global settings come first, and after a layer line the settings go to the newest layer.
 * Rendering adds the layers into one float buffer, folds the loop tail back if there is one, and
 * scales the result to the recipe's peak. Randomness is seeded from the recipe's name and the
 * variant number, so a take does not depend on render order or thread.
 */
#include "platform/audio/sound_recipe.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <thread>

#include "platform/math/random.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"

namespace kb {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kSixtyDbTimeConstants = 6.9078f;  // ln(1000): e^-x falls 60 dB
constexpr int kWobbleUpdateSamples = 32;          // filter coefficients follow a wobble this often
constexpr size_t kMaxRecipeBytes = 64 * 1024;
constexpr size_t kMaxRenderThreads = 8;  // the library renders on this many cores at most
constexpr int kMaxLayers = 16;
constexpr int kMaxVariants = 16;
constexpr float kMaxLength = 30;  // seconds

// ---- parsing ----

struct Line {
  // Views into the text given to SplitLines, which must outlive the lines.
  std::vector<std::string_view> words;
  int number = 0;
};

// Blank and comment-only lines are dropped but still counted, so an error's line number matches
// the file. A carriage return counts as a space, so Windows line ends parse too.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline empties the text, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    number++;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    Line parsed{.number = number};
    size_t at = 0;
    while (at < line.size()) {
      at = line.find_first_not_of(" \t\r", at);
      if (at == std::string_view::npos) break;
      // At the last word `stop` is npos: substr then runs to the end of the line, and `at` = npos
      // ends the loop.
      size_t stop = line.find_first_of(" \t\r", at);
      parsed.words.push_back(line.substr(at, stop - at));
      at = stop;
    }
    if (!parsed.words.empty()) lines.push_back(std::move(parsed));
  }
  return lines;
}

// Reads the values of one line. Word 0 is the keyword, so values start at index 1. A failed read
// still returns a number, so callers need no checks of their own and the caller of the whole parse
// looks at ErrorText() once per line.
class Parser {
 public:
  Parser(const std::string& name, const Line& line) : name_(name), line_(line) {}

  // The word at `index` as a number within [min, max]; records an error otherwise.
  float Number(size_t index, float min, float max) {
    if (index >= line_.words.size()) {
      Fail(fmt::format("\"{}\" needs more values", line_.words[0]));
      return min;
    }
    std::string_view word = line_.words[index];
    float value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses trailing text such as "440Hz"; the finite check is needed because
    // from_chars accepts "inf" and "nan".
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      Fail(fmt::format("\"{}\" is not a number", word));
      return min;
    }
    if (value < min || value > max) {
      Fail(fmt::format("{} is outside {}..{} for \"{}\"", word, min, max, line_.words[0]));
      return std::clamp(value, min, max);
    }
    return value;
  }
  // Only a missing word gives the fallback, which is not range-checked; a word that is present but
  // bad is still an error.
  float Optional(size_t index, float fallback, float min, float max) {
    return index < line_.words.size() ? Number(index, min, max) : fallback;
  }
  // `count` includes the keyword, so 2 means one value. Too few values are caught by Number, not
  // here.
  void Expect(size_t count) {
    if (line_.words.size() > count) Fail(fmt::format("too many values for \"{}\"", line_.words[0]));
  }
  void Fail(std::string message) {
    // The first error wins: a later Expect on the same line does not replace the more precise
    // message.
    if (error_.empty()) error_ = fmt::format("{}:{}: {}", name_, line_.number, message);
  }
  const std::string& ErrorText() const { return error_; }

 private:
  const std::string& name_;
  const Line& line_;
  std::string error_;
};

std::optional<Waveform> WaveformNamed(std::string_view word) {
  static const std::pair<std::string_view, Waveform> kNames[] = {
      {"sine", Waveform::Sine},         {"square", Waveform::Square},    {"saw", Waveform::Saw},
      {"triangle", Waveform::Triangle}, {"white", Waveform::WhiteNoise}, {"pink", Waveform::PinkNoise},
      {"brown", Waveform::BrownNoise},
  };
  for (auto& [n, w] : kNames)
    if (n == word) return w;
  return std::nullopt;
}

std::optional<FilterKind> FilterNamed(std::string_view word) {
  if (word == "lowpass") return FilterKind::LowPass;
  if (word == "highpass") return FilterKind::HighPass;
  if (word == "bandpass") return FilterKind::BandPass;
  return std::nullopt;
}

void ParseGlobal(Parser& p, const Line& line, SoundRecipe& r) {
  std::string_view key = line.words[0];
  if (key == "length") {
    r.length = p.Number(1, 0.01f, kMaxLength);
    p.Expect(2);
  } else if (key == "variants") {
    // A fraction is cut off, so 2.7 gives 2.
    r.variants = int(p.Number(1, 1, kMaxVariants));
    p.Expect(2);
  } else if (key == "peak") {
    r.peakDb = p.Number(1, -40, kMaxPeakDb);
    p.Expect(2);
  } else if (key == "loop") {
    // The lines may come in either order, so the fade is checked against the actual length only
    // after the whole text is read.
    r.loopFade = p.Number(1, 0.01f, kMaxLength / 2);
    p.Expect(2);
  } else if (key == "spread") {
    std::string_view what = line.words.size() > 1 ? line.words[1] : "";
    if (what == "pitch")
      r.spreadPitch = p.Number(2, 0, 0.5f);
    else if (what == "time")
      r.spreadTime = p.Number(2, 0, 0.5f);
    else if (what == "level")
      r.spreadLevelDb = p.Number(2, 0, 12);
    else
      p.Fail("spread takes pitch, time or level");
    p.Expect(3);
  } else {
    p.Fail(fmt::format("unknown setting \"{}\" (layer settings come after a \"layer\" line)", key));
  }
}

// Filter lines append, so their order in the file is the order of processing; repeating another
// setting overwrites it.
void ParseLayerSetting(Parser& p, const Line& line, SoundLayer& l) {
  std::string_view key = line.words[0];
  size_t count = 2;
  if (key == "freq") {
    l.hz = p.Number(1, 1, 20000);
  } else if (key == "sweep") {
    // The lower limits matter to RenderLayer: it divides by the start frequency and the sweep
    // time, and takes a target above 0 to mean that there is a sweep.
    l.sweepToHz = p.Number(1, 1, 20000);
    l.sweepSeconds = p.Number(2, 0.001f, kMaxLength);
    count = 3;
  } else if (key == "start") {
    l.start = p.Number(1, 0, kMaxLength);
  } else if (key == "duration") {
    l.duration = p.Number(1, 0.001f, kMaxLength);
  } else if (key == "attack") {
    l.attack = p.Number(1, 0, 10);
  } else if (key == "decay") {
    // Never 0, as the envelope divides by it.
    l.decay = p.Number(1, 0.001f, 60);
  } else if (key == "sustain") {
    l.sustain = p.Number(1, 0, 1);
  } else if (key == "release") {
    l.release = p.Number(1, 0, 10);
  } else if (key == "gain") {
    l.gainDb = p.Number(1, -60, 12);
  } else if (key == "drive") {
    l.drive = p.Number(1, 0, 50);
  } else if (key == "tremolo") {
    l.tremoloHz = p.Number(1, 0, 50);
    l.tremoloDepth = p.Number(2, 0, 1);
    count = 3;
  } else if (key == "wobble") {
    l.wobbleHz = p.Number(1, 0, 50);
    l.wobbleOctaves = p.Number(2, 0, 4);
    count = 3;
  } else if (std::optional<FilterKind> kind = FilterNamed(key)) {
    SoundFilter f{.kind = *kind};
    f.hz = p.Number(1, 10, 20000);
    f.q = p.Optional(2, f.q, 0.1f, 30);
    l.filters.push_back(f);
    count = 3;
  } else {
    p.Fail(fmt::format("unknown layer setting \"{}\"", key));
  }
  p.Expect(count);
}

// ---- rendering ----

uint64_t HashName(std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  // Without the cast, bytes above 127 would be negative where char is signed, and the same name
  // would seed different sounds on different platforms.
  for (char c : name) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return h;
}

float Signed(Random& rng) {
  return rng.Range(-1.0f, 1.0f);
}

// Noise colours from white noise: pink by Paul Kellet's economy filter (within 0.5 dB of -3 dB per
// octave above 40 Hz), brown by a leaky integrator (-6 dB per octave).
struct NoiseState {
  float b0 = 0, b1 = 0, b2 = 0, brown = 0;

  float Pink(float white) {
    b0 = 0.99765f * b0 + white * 0.0990460f;
    b1 = 0.96300f * b1 + white * 0.2965164f;
    b2 = 0.57000f * b2 + white * 1.0526913f;
    return (b0 + b1 + b2 + white * 0.1848f) * 0.25f;
  }
  float Brown(float white) {
    // Dividing by 1.02 leaks a little of the sum at each step, so it cannot wander off: with white
    // noise in -1..1 the sum stays in -1..1 and the result within 3.5.
    brown = (brown + 0.02f * white) / 1.02f;
    return brown * 3.5f;
  }
};

// What differs between variants. Pitch and time are factors, with 1 leaving the layers as written;
// levelDb shifts the final peak, not the single layers.
struct Take {
  float pitch = 1, time = 1, levelDb = 0;
  uint64_t seed = 0;
};

float Oscillator(Waveform wave, float phase) {
  switch (wave) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case Waveform::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Saw:
      return 2 * phase - 1;
    case Waveform::Triangle:
      return 4 * std::abs(phase - 0.5f) - 1;
    default:
      return 0;
  }
}

// A loop must repeat its modulation a whole number of times, or the seam would jump.
float WholeCycles(float hz, float length) {
  if (hz <= 0) return 0;
  return std::max(1.0f, std::round(hz * length)) / length;
}

void RenderLayer(const SoundRecipe& recipe, const SoundLayer& layer, const Take& take, uint64_t seed,
                 std::vector<float>& mix) {
  const float fs = kSynthFrequency;
  const bool looping = recipe.loopFade > 0;
  const float tremoloHz = looping ? WholeCycles(layer.tremoloHz, recipe.length) : layer.tremoloHz;
  const float wobbleHz = looping ? WholeCycles(layer.wobbleHz, recipe.length) : layer.wobbleHz;
  const float attack = layer.attack * take.time;
  const float decay = layer.decay * take.time;
  const float release = layer.release * take.time;
  const float gain = DecibelsToGain(layer.gainDb);
  const bool noise = layer.wave == Waveform::WhiteNoise || layer.wave == Waveform::PinkNoise ||
                     layer.wave == Waveform::BrownNoise;
  const size_t first = size_t(layer.start * fs);
  // The buffer includes the loop tail, so an open-ended layer plays on into it. Cutting the span
  // here rather than while mixing lets the release finish in time: a start of 0.75 s and a
  // duration of 0.5 s in a 1 s buffer give a span of 0.25 s. A start past the end gives a negative
  // span and no samples.
  const float available = float(mix.size()) / fs - layer.start;
  const float span = layer.duration > 0 ? std::min(layer.duration, available) : available;
  const size_t count = span > 0 ? size_t(span * fs) : 0;

  Random rng(seed);
  NoiseState noiseState;
  std::vector<BiquadState> filterStates(layer.filters.size());
  std::vector<BiquadCoefficients> coefficients(layer.filters.size());
  float phase = 0;
  for (size_t i = 0; i < count && first + i < mix.size(); i++) {
    float t = float(i) / fs;
    // True for sample 0 as well, so the coefficients are set before the first Process call.
    if (i % kWobbleUpdateSamples == 0) {
      // The swing is in octaves: a wobble of 1 moves the cut-off between half and double, and 0
      // leaves the factor at 1.
      float wobble = std::exp2(layer.wobbleOctaves * std::sin(kTwoPi * wobbleHz * t));
      for (size_t f = 0; f < layer.filters.size(); f++) {
        const SoundFilter& filter = layer.filters[f];
        coefficients[f] =
            BiquadCoefficients::Make(filter.kind, filter.hz * take.pitch * wobble, filter.q, fs);
      }
    }
    float x;
    if (noise) {
      float white = Signed(rng);
      x = layer.wave == Waveform::WhiteNoise  ? white
          : layer.wave == Waveform::PinkNoise ? noiseState.Pink(white)
                                              : noiseState.Brown(white);
    } else {
      float hz = layer.hz * take.pitch;
      // The sweep is even in pitch, not in Hz: from 400 to 100 Hz in 1 s it passes 200 Hz at 0.5
      // s, then holds 100 Hz.
      if (layer.sweepToHz > 0)
        hz *= std::pow(layer.sweepToHz / layer.hz, std::min(t / layer.sweepSeconds, 1.0f));
      x = Oscillator(layer.wave, phase);
      // Adding up the phase keeps the wave continuous while the frequency changes; computing it
      // from t would make it jump.
      phase += hz / fs;
      phase -= std::floor(phase);
    }
    for (size_t f = 0; f < layer.filters.size(); f++) x = filterStates[f].Process(coefficients[f], x);
    // Dividing by tanh(drive) keeps an input of 1 at 1, while quieter samples rise: with a drive
    // of 5, 0.2 becomes about 0.76. The test avoids 0 / 0.
    if (layer.drive > 0) x = std::tanh(layer.drive * x) / std::tanh(layer.drive);

    // With an attack of 0 the first branch is not taken, so nothing divides by 0. The decay is the
    // time in which the part above the sustain level falls to a thousandth.
    float envelope = t < attack ? t / attack
                                : layer.sustain + (1 - layer.sustain) *
                                                      std::exp(-kSixtyDbTimeConstants * (t - attack) / decay);
    // The release lies inside the span, not after it: a 1 s span with a release of 0.25 s starts
    // to fade at 0.75 s, from whatever level the decay has reached.
    float remaining = span - t;
    if (remaining < release) envelope *= std::max(remaining, 0.0f) / release;
    if (layer.tremoloDepth > 0)
      envelope *= 1 - layer.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * tremoloHz * t));
    mix[first + i] += x * envelope * gain;
  }
}

// Blends the tail rendered past the loop's end into its start (equal power), so that the last
// sample runs on into the first.
void MakeLoop(std::vector<float>& mix, size_t length, size_t fade) {
  for (size_t i = 0; i < fade; i++) {
    // A quarter turn. At i = 0 the result is purely mix[length], the sample that was rendered to
    // follow the last one kept; towards the end of the fade the original start takes over.
    float w = float(i) / float(fade) * kTwoPi / 4;
    mix[i] = mix[i] * std::sin(w) + mix[length + i] * std::cos(w);
  }
  mix.resize(length);
}

}  // namespace

// Stops at the first bad line and returns its error, never a partial recipe. Once a layer has
// begun there is no way back to global settings.
Result<SoundRecipe> ParseSoundRecipe(std::string_view text, std::string name) {
  SoundRecipe recipe;
  recipe.name = name;
  for (const Line& line : SplitLines(text)) {
    Parser p(name, line);
    if (line.words[0] == "layer") {
      std::optional<Waveform> wave = line.words.size() == 2 ? WaveformNamed(line.words[1]) : std::nullopt;
      if (!wave)
        p.Fail("layer takes one of sine, square, saw, triangle, white, pink, brown");
      else if (recipe.layers.size() >= kMaxLayers)
        p.Fail(fmt::format("more than {} layers", kMaxLayers));
      else
        recipe.layers.push_back(SoundLayer{.wave = *wave});
    } else if (recipe.layers.empty()) {
      ParseGlobal(p, line, recipe);
    } else {
      ParseLayerSetting(p, line, recipe.layers.back());
    }
    if (!p.ErrorText().empty()) return Error{p.ErrorText()};
  }
  if (recipe.layers.empty()) return Error{name + ": no layers"};
  if (recipe.loopFade * 2 > recipe.length) return Error{name + ": the loop fade is over half the length"};
  return recipe;
}

AudioClip RenderSoundRecipe(const SoundRecipe& recipe, int variant) {
  // Wraps out-of-range variants, negative ones too: of 4, variant 5 becomes 1 and -1 becomes 3.
  variant = recipe.variants > 0 ? ((variant % recipe.variants) + recipe.variants) % recipe.variants : 0;
  Random spread(HashName(recipe.name) + uint64_t(variant) * 0x9E3779B97F4A7C15ull);
  Take take;
  // The order of draws from `spread` is part of the sound: a new draw put before the others would
  // change existing takes. The draws happen even with a spread of 0, so editing a spread leaves
  // the noise seeds as they were.
  take.pitch = 1 + recipe.spreadPitch * Signed(spread);
  take.time = 1 + recipe.spreadTime * Signed(spread);
  take.levelDb = -recipe.spreadLevelDb * spread.Value();

  const size_t length = size_t(recipe.length * kSynthFrequency);
  const size_t fade = size_t(recipe.loopFade * kSynthFrequency);
  std::vector<float> mix(length + fade, 0.0f);
  for (size_t i = 0; i < recipe.layers.size(); i++)
    RenderLayer(recipe, recipe.layers[i], take, spread.NextU64() + i, mix);
  if (fade > 0) MakeLoop(mix, length, fade);

  // Measured after the loop blend, which can raise the level: two equal samples halfway through
  // the fade add up to 1.41 times one.
  float peak = 0;
  for (float& x : mix) {
    // One infinite sample left in would make the peak infinite and the scaling useless.
    if (!std::isfinite(x)) x = 0;
    peak = std::max(peak, std::abs(x));
  }
  // A silent mix is left alone instead of being divided by 0.
  if (peak > 1e-9f) {
    // Layer gains therefore only set the balance between layers. With a peak of -6 dB and a take
    // at -2 dB the target is -8 dB, about 0.4; a mix that peaks at 2 is scaled by about 0.2.
    float target = DecibelsToGain(std::min(recipe.peakDb, kMaxPeakDb) + take.levelDb);
    for (float& x : mix) x *= target / peak;
  }
  AudioClip clip =
      AudioClip::Create(int64_t(mix.size()), 1, kSynthFrequency, fmt::format("{}#{}", recipe.name, variant));
  clip.SetData(mix);
  return clip;
}

namespace {

// Renders every take of `recipes` into its slot of `library` on a few worker threads: the takes do
// not depend on each other and each is the same whichever thread renders it, while the whole
// library takes over a second on one core, which the menu would wait for.
void RenderTakes(const std::vector<SoundRecipe>& recipes, SoundLibrary& library) {
  struct Job {
    const SoundRecipe* recipe;
    int variant;
    AudioClip* out;
  };
  // All slots are made before a thread starts, so the workers write to separate clips and need no
  // lock. Names must be unique: a second recipe of the same name would resize a vector that
  // earlier jobs point into.
  std::vector<Job> jobs;
  for (const SoundRecipe& recipe : recipes) {
    std::vector<AudioClip>& takes = library[recipe.name];
    takes.resize(size_t(recipe.variants));
    for (int v = 0; v < recipe.variants; v++) jobs.push_back({&recipe, v, &takes[size_t(v)]});
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add hands out an index once only, and a thread stops at the first one past the end.
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
      *jobs[i].out = RenderSoundRecipe(*jobs[i].recipe, jobs[i].variant);
  };
  // hardware_concurrency may return 0, which becomes 1: no extra threads, and this one does all
  // the work. 16 cores give 7 extra.
  const size_t workers =
      std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxRenderThreads) - 1;  // and this one
  std::vector<std::thread> threads;
  for (size_t i = 0; i < std::min(workers, jobs.size()); i++) threads.emplace_back(work);
  work();
  // The threads use this function's locals by reference, so they must end before it returns.
  for (std::thread& t : threads) t.join();
}

}  // namespace

// A file that cannot be read or parsed is logged and skipped, and the rest still load. A missing
// folder gives a warning and an empty library.
SoundLibrary LoadSoundLibrary(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path root = folder.empty() ? fs::path(AssetPath("sounds")) : fs::path(folder);
  std::vector<SoundRecipe> recipes;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".sound") continue;
    // "ui/click.sound" under the root becomes "ui/click", with forward slashes on Windows too. As
    // the name seeds the randomness, moving or renaming a file changes its takes.
    std::string name = it->path().lexically_relative(root).replace_extension().generic_string();
    Result<std::string> text = ReadFileText(it->path().string(), kMaxRecipeBytes);
    if (!text) {
      Log::Warning(text.ErrorMessage());
      continue;
    }
    Result<SoundRecipe> recipe = ParseSoundRecipe(text.Value(), name);
    if (!recipe) {
      Log::Warning(recipe.ErrorMessage());
      continue;
    }
    recipes.push_back(std::move(recipe.Value()));
  }
  if (ec) Log::Warningf("Sound library {}: {}", root.string(), ec.message());
  SoundLibrary library;
  // Only now, with `recipes` complete: the jobs keep pointers into it, which a later push_back
  // could break.
  RenderTakes(recipes, library);
  return library;
}

}  // namespace kb
