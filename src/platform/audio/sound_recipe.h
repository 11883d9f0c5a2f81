// The synthesiser: sounds described as short text recipes (assets/sounds/README.md gives the
// format), rendered into clips when the game loads. A recipe is a few layers, each an oscillator or
// a noise through filters, shaped by an envelope and mixed; `variants N` renders N takes with seeded
// random spread so that repeated impacts differ. Every take is normalised below full scale.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/biquad.h"
#include "platform/storage/result.h"

namespace kb {

enum class Waveform { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise, BrownNoise };

struct SoundFilter {
  FilterKind kind = FilterKind::LowPass;
  float hz = 1000;
  float q = 0.7071f;
};

struct SoundLayer {
  Waveform wave = Waveform::Sine;
  float hz = 440;       // oscillator frequency at the start
  float sweepToHz = 0;  // 0: no sweep; else the frequency reached after sweepSeconds
  float sweepSeconds = 0;
  float start = 0;        // seconds after the sound's start
  float duration = 0;     // seconds; 0 lasts to the end of the sound
  float attack = 0.001f;  // seconds from silence to full level
  float decay = 0.1f;     // seconds to fall 60 dB from full level towards the sustain level
  float sustain = 0;      // level held after the decay, 0..1
  float release = 0.01f;  // seconds of linear fade at the layer's end
  float gainDb = 0;
  float drive = 0;                        // 0: clean; above, tanh distortion with this much pre-gain
  float tremoloHz = 0, tremoloDepth = 0;  // amplitude wobble: depth 0..1
  float wobbleHz = 0, wobbleOctaves = 0;  // filter cut-off wobble
  std::vector<SoundFilter> filters;
};

struct SoundRecipe {
  std::string name;     // e.g. "impacts/wood_light"
  float length = 0.5f;  // seconds
  int variants = 1;
  float spreadPitch = 0;    // each take's frequencies scale by 1 +- this
  float spreadTime = 0;     // each take's envelope times scale by 1 +- this
  float spreadLevelDb = 0;  // each take is up to this much quieter than the peak
  float peakDb = -3;        // normalised peak, dBFS; never above kMaxPeakDb
  float loopFade = 0;       // seconds; above 0 the sound is made to loop seamlessly
  std::vector<SoundLayer> layers;
};

constexpr float kMaxPeakDb = -1;
constexpr int kSynthFrequency = 44100;

// Parses a recipe's text. Errors read "name:line: what is wrong".
Result<SoundRecipe> ParseSoundRecipe(std::string_view text, std::string name);
// Renders one take (variant index 0..variants-1; others wrap), mono at kSynthFrequency. The same
// recipe and variant always give the same samples.
AudioClip RenderSoundRecipe(const SoundRecipe& recipe, int variant);

// Sound name -> its takes.
using SoundLibrary = std::map<std::string, std::vector<AudioClip>, std::less<>>;
// Renders every recipe under `folder` (default: the assets' sounds/), named by path without the
// ".sound" extension. A recipe that does not parse is skipped with a warning.
SoundLibrary LoadSoundLibrary(const std::string& folder = {});

}  // namespace kb
