// The mixer: voices, a fixed tree of groups with dB volumes and low-pass filters, and the output.
//
// Groups: Master > Effects, Ambient, UI, Music. A voice plays through one group; each group filters
// and scales the sum of its voices and passes it to its parent; the master ends in a soft limiter,
// so the output never clips however many loud voices sum up.
//
// Threading: mixing runs on the main thread, at the end of each frame, into SDL's audio queue
// (SDL_QueueAudio), not in SDL's audio callback. Voices read their source's volume, pitch and
// position straight from the component, and clips may be written by game code at any time; on the
// main thread none of that needs a lock, a copy of the scene's state or a hand-over protocol. The
// price is latency (the queue is kept a few frames deep) and a gap if a frame stalls for longer
// than the queue lasts, both acceptable for a sandbox's effects. With no device (tests, the playtest
// driver, a machine without sound) the same code mixes each frame's worth into a scratch buffer, so
// voices advance and end exactly as they would with sound; tests call Render() to hear the result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/biquad.h"
#include "platform/scene/ref.h"

namespace kb {

class AudioSource;
class AudioListener;

enum class MixerGroup : uint8_t { Master, Effects, Ambient, UI, Music };
constexpr int kMixerGroupCount = 5;
const char* MixerGroupName(MixerGroup group);

using VoiceId = uint64_t;  // 0 is no voice; ids are never reused

class Mixer {
 public:
  static constexpr int kSampleRate = 44100;  // Hz, output
  static constexpr int kChannels = 2;        // output is interleaved stereo
  static constexpr int kMaxVoices = 32;
  static constexpr float kOpenLowPassHz = 22000;  // a low-pass at or above this is bypassed
  static constexpr float kMinVolumeDb = -80;      // at or below this a group is silent
  static constexpr float kMaxVolumeDb = 20;
  static constexpr float kMaxPitch = 4;

  // The one mixer. The first call installs its frame system in the world.
  static Mixer& Get();

  // ---- groups and exposed parameters ----
  static MixerGroup Parent(MixerGroup group);    // Master is its own parent
  void SetVolumeDb(MixerGroup group, float dB);  // NaN is refused; clamped to the range above
  float VolumeDb(MixerGroup group) const;
  // A group has kLowPassSlots low-pass cut-offs, set independently by different owners (slot 0 by
  // level themes and the hub, slot 1 by the camera's zoom muffling); the lower one is applied.
  static constexpr int kLowPassSlots = 2;
  // NaN or a slot outside 0..kLowPassSlots-1 is refused; clamped to 10..kOpenLowPassHz.
  void SetLowPassHz(MixerGroup group, float hz, int slot = 0);
  float LowPassHz(MixerGroup group, int slot = 0) const;
  float AppliedLowPassHz(MixerGroup group) const;  // the lowest of the group's slots
  // Parameters by name: "MasterVolume", "EffectsVolume", "AmbientVolume", "UIVolume",
  // "MusicVolume" (dB); "EffectsLowPass", "AmbientLowPass", "MasterLowPass" (cut-off in Hz, slot
  // 0), and "EffectsLowpass" (the effects group's slot 1: the zoom muffling's own cut-off, kept
  // apart so that it and a level's cut-off never overwrite each other).
  // An unknown name is refused with a warning (false / nullopt).
  bool SetFloat(std::string_view name, float value);
  std::optional<float> GetFloat(std::string_view name) const;

  // ---- voices (AudioSource drives these) ----
  // Starts `clip` for `owner` (whose volume, pitch, position and group it follows while it plays).
  // At the voice limit the quietest voice is stolen, unless the new one would be quieter still:
  // then nothing starts and 0 is returned.
  VoiceId Start(Ref<AudioSource> owner, const AudioClip& clip, bool oneShot, float volumeScale,
                double startSeconds);
  void Stop(VoiceId id);
  void StopAllOf(Ref<AudioSource> owner);
  void SetPaused(VoiceId id, bool paused);
  bool IsActive(VoiceId id) const;  // started and not yet ended, stopped or stolen
  bool IsPaused(VoiceId id) const;
  double PositionSeconds(VoiceId id) const;  // in the clip; 0 for no voice
  void SetPositionSeconds(VoiceId id, double seconds);
  int ActiveVoiceCount() const;

  // The listener positional sources are heard from; with none, they are heard as if flat.
  void SetListener(Ref<AudioListener> listener) { listener_ = listener; }
  Ref<AudioListener> Listener() const { return listener_; }

  // ---- output ----
  // Mixes interleaved stereo at kSampleRate into `out` (whose size is rounded down to whole
  // frames), advancing every voice.
  void Render(std::span<float> out);
  // Opens the default output device; false (and silence, with mixing on demand) when there is none.
  bool OpenDevice();
  void CloseDevice();
  bool HasDevice() const { return device_ != 0; }

  // Stops every voice and restores the default parameters (tests, a fresh start).
  void Reset();

 private:
  struct Voice {
    VoiceId id = 0;
    Ref<AudioSource> owner;
    AudioClip clip;
    double position = 0;  // in clip frames
    float volumeScale = 1;
    bool oneShot = false;
    bool paused = false;
    bool warned = false;         // a bad pitch or volume was reported once
    float gainL = 0, gainR = 0;  // applied at the end of the last block, for ramping
    float rate = 0;              // clip frames per output frame
    MixerGroup group = MixerGroup::Master;
  };
  struct Group {
    float volumeDb = 0;
    std::array<float, kLowPassSlots> lowPassHz{kOpenLowPassHz, kOpenLowPassHz};
    float appliedLowPassHz = kOpenLowPassHz;  // the lowest slot; lowPass is made for it
    float gain = 1;                           // applied at the end of the last block, for ramping
    BiquadCoefficients lowPass;
    std::array<BiquadState, kChannels> state;
    std::vector<float> buffer;
  };
  struct Targets {
    float gainL = 0, gainR = 0, rate = 0;
    MixerGroup group = MixerGroup::Master;
    bool loop = false;
  };

  Mixer();
  void OnFrameEnd();
  void RenderBlock(float* out, int frames);
  bool UpdateVoice(Voice& v, Targets& targets);  // false when its owner is gone
  void MixVoice(Voice& v, const Targets& targets, float* dest, int frames);
  void ProcessGroup(Group& g, int frames);
  float Loudness(const Voice& v) const;
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  std::array<Voice, kMaxVoices> voices_;
  std::array<Group, kMixerGroupCount> groups_;
  Ref<AudioListener> listener_;
  VoiceId nextId_ = 1;
  uint32_t device_ = 0;
  double pendingFrames_ = 0;  // fractional output frames owed by the frame clock (no device)
  std::vector<float> scratch_;
};

}  // namespace kb
