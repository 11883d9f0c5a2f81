/*
 * Mixes the active voices into stereo float blocks and feeds them to an SDL queue, or discards
 * them when no device is open. At the end of each frame OnFrameEnd decides how many frames are due
 * and Render splits them into blocks. Each block reads the sources' settings, adds voices to their
 * group buffers, processes the groups into Master and limits the sum. Gains ramp across a block
 * from the last values to the new targets, so voices and groups carry state between blocks. A
 * voice slot with id 0 is free.
 */
#include "platform/audio/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

constexpr int kBlockFrames = 256;          // parameters are read and ramped once per block (5.8 ms)
constexpr float kGroupLowPassQ = 0.7071f;  // Butterworth: no resonant bump at the cut-off
constexpr float kMinLowPassHz = 10;
// Soft limiter: linear up to the knee, then a tanh curve that approaches the ceiling but never
// reaches it, so the sum of any number of voices stays below full scale.
constexpr float kLimiterKnee = 0.75f;     // -2.5 dBFS
constexpr float kLimiterCeiling = 0.98f;  // -0.18 dBFS
// Device queue depth: enough to ride out one long frame (the frame clock caps at 0.1 s).
constexpr double kQueueSeconds = 0.05;
constexpr double kMaxQueueSeconds = 0.25;

struct Parameter {
  std::string_view name;
  MixerGroup group;
  bool lowPass;  // else volume in dB
  int slot = 0;  // which of the group's low-pass cut-offs
};
// Names are matched exactly, case included: EffectsLowPass and EffectsLowpass are two separate
// cut-offs of the same group, in slots 0 and 1.
constexpr Parameter kParameters[] = {
    {"MasterVolume", MixerGroup::Master, false},      {"EffectsVolume", MixerGroup::Effects, false},
    {"AmbientVolume", MixerGroup::Ambient, false},    {"UIVolume", MixerGroup::UI, false},
    {"MusicVolume", MixerGroup::Music, false},        {"MasterLowPass", MixerGroup::Master, true},
    {"EffectsLowPass", MixerGroup::Effects, true},    {"AmbientLowPass", MixerGroup::Ambient, true},
    {"EffectsLowpass", MixerGroup::Effects, true, 1},
};

const Parameter* FindParameter(std::string_view name) {
  for (const Parameter& p : kParameters)
    if (p.name == name) return &p;
  return nullptr;
}

float SoftLimit(float x) {
  float magnitude = std::abs(x);
  if (magnitude <= kLimiterKnee) return x;
  constexpr float kRange = kLimiterCeiling - kLimiterKnee;
  // The curve leaves the knee with slope 1, so there is no corner there. An input of 1.0 gives
  // 0.75 + 0.23 * tanh(0.25 / 0.23), about 0.93, and 1.5 gives about 0.979.
  float limited = kLimiterKnee + kRange * std::tanh((magnitude - kLimiterKnee) / kRange);
  return std::copysign(limited, x);
}

int GroupIndex(MixerGroup g) {
  return static_cast<int>(g);
}

bool ValidGroup(MixerGroup g) {
  // An enum can hold a value cast from any integer, so this must pass before a group is used as an
  // index into groups_.
  return GroupIndex(g) >= 0 && GroupIndex(g) < kMixerGroupCount;
}

}  // namespace

const char* MixerGroupName(MixerGroup group) {
  switch (group) {
    case MixerGroup::Master:
      return "Master";
    case MixerGroup::Effects:
      return "Effects";
    case MixerGroup::Ambient:
      return "Ambient";
    case MixerGroup::UI:
      return "UI";
    case MixerGroup::Music:
      return "Music";
  }
  return "?";
}

Mixer& Mixer::Get() {
  static Mixer mixer;
  // A second static registers the frame-end system once, after the mixer itself is built. The
  // callback calls Get again, so it must not run until this initialiser has finished.
  static bool installed = [] {
    World::Get().AddSystem(Phase::FrameEnd, [] { Mixer::Get().OnFrameEnd(); });
    return true;
  }();
  (void)installed;
  return mixer;
}

Mixer::Mixer() {
  // Sized for a full block up front, so RenderBlock needs no allocation but must not be given more
  // than kBlockFrames frames.
  for (Group& g : groups_) g.buffer.assign(size_t(kBlockFrames) * kChannels, 0.0f);
}

MixerGroup Mixer::Parent(MixerGroup) {
  // Master is its own parent, so a walk up the groups has to stop at Master itself, as Loudness
  // does.
  return MixerGroup::Master;
}

void Mixer::SetVolumeDb(MixerGroup group, float dB) {
  // NaN has to be refused explicitly because clamp would pass it on; infinities simply end up at a
  // limit.
  if (!ValidGroup(group) || std::isnan(dB)) {
    Log::Warningf("Mixer: volume {} dB for group {} refused", dB, GroupIndex(group));
    return;
  }
  // Only the target changes here. ProcessGroup ramps the audible gain towards it during the next
  // block.
  groups_[GroupIndex(group)].volumeDb = std::clamp(dB, kMinVolumeDb, kMaxVolumeDb);
}

float Mixer::VolumeDb(MixerGroup group) const {
  return ValidGroup(group) ? groups_[GroupIndex(group)].volumeDb : 0.0f;
}

void Mixer::SetLowPassHz(MixerGroup group, float hz, int slot) {
  if (!ValidGroup(group) || std::isnan(hz) || slot < 0 || slot >= kLowPassSlots) {
    Log::Warningf("Mixer: low-pass {} Hz for group {} slot {} refused", hz, GroupIndex(group), slot);
    return;
  }
  Group& g = groups_[GroupIndex(group)];
  g.lowPassHz[slot] = std::clamp(hz, kMinLowPassHz, kOpenLowPassHz);
  // The lowest cut-off of the slots wins. With 800 Hz in one and 2000 Hz in another, 800 applies;
  // opening the first then leaves 2000 in force.
  g.appliedLowPassHz = *std::min_element(g.lowPassHz.begin(), g.lowPassHz.end());
  // Coefficients are computed on change, not per block. The filter memory is left alone, so a
  // moving cut-off does not restart the filter.
  g.lowPass = BiquadCoefficients::Make(FilterKind::LowPass, g.appliedLowPassHz, kGroupLowPassQ, kSampleRate);
}

float Mixer::LowPassHz(MixerGroup group, int slot) const {
  if (!ValidGroup(group) || slot < 0 || slot >= kLowPassSlots) return kOpenLowPassHz;
  return groups_[GroupIndex(group)].lowPassHz[slot];
}

float Mixer::AppliedLowPassHz(MixerGroup group) const {
  return ValidGroup(group) ? groups_[GroupIndex(group)].appliedLowPassHz : kOpenLowPassHz;
}

bool Mixer::SetFloat(std::string_view name, float value) {
  const Parameter* p = FindParameter(name);
  if (!p) {
    Log::Warningf("Mixer: no exposed parameter named \"{}\"", name);
    return false;
  }
  if (std::isnan(value)) {
    Log::Warningf("Mixer: NaN refused for \"{}\"", name);
    return false;
  }
  if (p->lowPass)
    SetLowPassHz(p->group, value, p->slot);
  else
    SetVolumeDb(p->group, value);
  return true;
}

std::optional<float> Mixer::GetFloat(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  if (!p) {
    Log::Warningf("Mixer: no exposed parameter named \"{}\"", name);
    return std::nullopt;
  }
  return p->lowPass ? LowPassHz(p->group, p->slot) : VolumeDb(p->group);
}

// ---- voices ----

Mixer::Voice* Mixer::Find(VoiceId id) {
  // Free slots carry id 0, so searching for 0 would return one of them as if it were playing.
  if (id == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
  // The non-const search changes nothing, which makes the cast harmless.
  return const_cast<Mixer*>(this)->Find(id);
}

float Mixer::Loudness(const Voice& v) const {
  // Paused and held voices count as silent and are therefore the first to give up their slot.
  if (v.paused || v.rate == 0) return 0;
  float gain = std::max(v.gainL, v.gainR);
  for (MixerGroup g = v.group;; g = Parent(g)) {
    // Uses the group gain reached in the last block, not the volume being ramped to.
    gain *= groups_[GroupIndex(g)].gain;
    if (g == MixerGroup::Master) break;
  }
  return gain;
}

VoiceId Mixer::Start(Ref<AudioSource> owner, const AudioClip& clip, bool oneShot, float volumeScale,
                     double startSeconds) {
  // A clip without frames must be turned away here, since the position clamp below needs a last
  // frame.
  if (!clip || clip.Frames() == 0 || !owner) return 0;
  Voice candidate;
  candidate.owner = owner;
  candidate.clip = clip;
  candidate.oneShot = oneShot;
  // Values above 1 are allowed and amplify; negative or non-finite ones make the voice silent.
  candidate.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  double start = std::isfinite(startSeconds) ? startSeconds * clip.Frequency() : 0.0;
  candidate.position = std::clamp(start, 0.0, double(clip.Frames() - 1));
  Targets targets;
  // Reads the source's settings now, so the candidate's loudness can be compared before it has
  // been mixed. The result can be ignored because the owner was checked above.
  UpdateVoice(candidate, targets);
  // Starts at its full gain rather than ramping in: a clip begins as its author made it.
  candidate.gainL = targets.gainL;
  candidate.gainR = targets.gainR;
  candidate.rate = targets.rate;
  candidate.group = targets.group;

  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (v.id == 0) {
      slot = &v;
      break;
    }
  // With all slots taken, the quietest voice is replaced. The new one is dropped only if it is
  // strictly quieter than that voice, so a tie favours the newcomer.
  if (!slot) {
    slot = &*std::min_element(voices_.begin(), voices_.end(),
                              [this](const Voice& a, const Voice& b) { return Loudness(a) < Loudness(b); });
    if (Loudness(*slot) > Loudness(candidate)) return 0;
  }
  // The id is issued once a slot is certain. A replaced voice's id no longer matches any slot, so
  // its source sees it as ended.
  candidate.id = nextId_++;
  *slot = std::move(candidate);
  return slot->id;
}

void Mixer::Stop(VoiceId id) {
  // Clearing the slot cuts the sound at once, without a fade, and releases the voice's hold on the
  // clip.
  if (Voice* v = Find(id)) *v = Voice{};
}

void Mixer::StopAllOf(Ref<AudioSource> owner) {
  for (Voice& v : voices_)
    if (v.id != 0 && v.owner == owner) v = Voice{};
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  if (Voice* v = Find(id)) v->paused = paused;
}

bool Mixer::IsActive(VoiceId id) const {
  return Find(id) != nullptr;
}

bool Mixer::IsPaused(VoiceId id) const {
  const Voice* v = Find(id);
  return v && v->paused;
}

double Mixer::PositionSeconds(VoiceId id) const {
  const Voice* v = Find(id);
  // Position counts the clip's own frames, so pitch does not enter: frame 22050 of a 44100 Hz clip
  // is 0.5 seconds.
  return v ? v->position / v->clip.Frequency() : 0.0;
}

void Mixer::SetPositionSeconds(VoiceId id, double seconds) {
  Voice* v = Find(id);
  if (!v || !std::isfinite(seconds)) return;
  // The last frame is the furthest allowed position, because MixVoice reads the sample there
  // before it tests for the end.
  v->position = std::clamp(seconds * v->clip.Frequency(), 0.0, double(v->clip.Frames() - 1));
}

int Mixer::ActiveVoiceCount() const {
  return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void Mixer::Reset() {
  for (Voice& v : voices_) v = Voice{};
  for (int i = 0; i < kMixerGroupCount; i++) {
    SetVolumeDb(MixerGroup(i), 0);
    for (int slot = 0; slot < kLowPassSlots; slot++) SetLowPassHz(MixerGroup(i), kOpenLowPassHz, slot);
    // The setter above changes the target only; setting the gain too avoids a ramp from the old
    // volume. The id counter is not reset, so ids from before cannot match new voices.
    groups_[i].gain = 1;
    groups_[i].state = {};
  }
  listener_ = {};
  pendingFrames_ = 0;
}

// ---- mixing ----

// Reads the owner's settings into the voice's targets for this block, repairing bad values.
bool Mixer::UpdateVoice(Voice& v, Targets& t) {
  AudioSource* source = v.owner.Get();
  if (!source) return false;
  // The flag is shared by all settings of the voice, so a source with several bad values logs the
  // first one, once, and not again every block.
  auto repaired = [&](float value, float fallback, const char* what) {
    if (std::isfinite(value)) return value;
    if (!v.warned)
      Log::Warningf("AudioSource on \"{}\": {} is {}, using {}", source->Object().name, what, value,
                    fallback);
    v.warned = true;
    return fallback;
  };
  float volume = std::clamp(repaired(source->volume, 0, "volume"), 0.0f, 1.0f) * v.volumeScale;
  float pitch = std::clamp(repaired(source->pitch, 1, "pitch"), 0.0f, kMaxPitch);
  float blend = std::clamp(repaired(source->spatialBlend, 0, "spatialBlend"), 0.0f, 1.0f);

  float attenuation = 1, pan = 0;
  // Without a listener a positional source is heard flat and unattenuated.
  if (AudioListener* listener = listener_.Get(); listener && blend > 0) {
    Vec3 offset = source->Object().Position() - listener->Object().Position();
    // Distance is measured in the x-y plane; depth has no effect on loudness.
    float distance = std::hypot(offset.x, offset.y);
    float minDistance = std::max(repaired(source->minDistance, 1, "minDistance"), 0.01f);
    float maxDistance = std::max(repaired(source->maxDistance, 500, "maxDistance"), minDistance);
    if (!std::isfinite(distance)) distance = maxDistance;
    // With minDistance 1, a source 4 units away gets 1 / 4 = 0.25; at blend 0.5 that becomes 1 +
    // 0.5 * (0.25 - 1) = 0.625.
    attenuation = minDistance / std::clamp(distance, minDistance, maxDistance);
    // Full pan only once the source is at least minDistance to one side; closer, it eases to centre.
    pan = std::clamp(offset.x / std::max(distance, minDistance), -1.0f, 1.0f);
    attenuation = 1 + blend * (attenuation - 1);
    pan *= blend;
  }
  // Equal-power pan, scaled so that the centre leaves both channels at unity.
  constexpr float kQuarterPi = 0.785398163f;
  // Maps pan -1..1 to 0..90 degrees. At the centre both sides get sqrt(2) * cos(45 degrees) = 1;
  // at full right the left is 0 and the right about 1.414.
  float angle = (pan + 1) * kQuarterPi;
  float gain = volume * attenuation * std::sqrt(2.0f);
  t.gainL = gain * std::cos(angle);
  t.gainR = gain * std::sin(angle);
  // Clip frames advanced per output frame: a clip at half the mixer's rate moves 0.5 at pitch 1,
  // which also converts the sample rate.
  t.rate = float(v.clip.Frequency()) / kSampleRate * pitch;
  t.group = ValidGroup(source->output) ? source->output : MixerGroup::Master;
  t.loop = !v.oneShot && source->loop;
  return true;
}

void Mixer::MixVoice(Voice& v, const Targets& t, float* dest, int frames) {
  const float* samples = v.clip.Samples().data();
  const int channels = v.clip.Channels();
  const int64_t clipFrames = v.clip.Frames();
  // Channels after the second are not heard.
  const int right = channels > 1 ? 1 : 0;  // a mono clip feeds both sides
  for (int i = 0; i < frames; i++) {
    // The ramp reaches exactly 1 on the last frame, so the next block continues from the target
    // gains without a step.
    float ramp = float(i + 1) / frames;
    float gainL = v.gainL + (t.gainL - v.gainL) * ramp;
    float gainR = v.gainR + (t.gainR - v.gainR) * ramp;
    int64_t i0 = int64_t(v.position);
    float frac = float(v.position - double(i0));
    int64_t i1 = i0 + 1;
    // A loop blends its last sample into its first; otherwise -1 marks that nothing follows. At
    // position 3.25 of a 4-frame clip, a loop gives 75% of frame 3 and 25% of frame 0, while a
    // plain voice gives 75% of frame 3.
    if (i1 >= clipFrames) i1 = t.loop ? 0 : -1;
    const float* a = samples + i0 * channels;
    float l = a[0], r = a[right];
    if (i1 >= 0) {
      const float* b = samples + i1 * channels;
      l += (b[0] - l) * frac;
      r += (b[right] - r) * frac;
    } else {
      l *= 1 - frac;  // fade to silence past the last sample
      r *= 1 - frac;
    }
    // Added, not assigned, because other voices of the group share this buffer.
    dest[2 * i] += l * gainL;
    dest[2 * i + 1] += r * gainR;
    v.position += t.rate;
    if (v.position >= double(clipFrames)) {
      if (!t.loop) {
        // This may free the clip that samples points into, so the loop has to be left at once.
        // Clearing the id also makes the voice read as inactive.
        v = Voice{};  // ended
        return;
      }
      // One step can pass the end of a very short loop more than once: 2 frames, position 1.5 and
      // rate 3 give 4.5, which wraps to 0.5. The position must end below clipFrames to stay a
      // valid index.
      v.position = std::fmod(v.position, double(clipFrames));
    }
  }
  v.gainL = t.gainL;
  v.gainR = t.gainR;
}

void Mixer::ProcessGroup(Group& g, int frames) {
  // The lowest volume means true silence, not merely a very small gain.
  float target = g.volumeDb <= kMinVolumeDb ? 0.0f : DecibelsToGain(g.volumeDb);
  // A fully open cut-off bypasses the filter instead of running it at a high frequency.
  bool filtered = g.appliedLowPassHz < kOpenLowPassHz;
  for (int i = 0; i < frames; i++) {
    float gain = g.gain + (target - g.gain) * float(i + 1) / frames;
    for (int c = 0; c < kChannels; c++) {
      float& x = g.buffer[size_t(i) * kChannels + c];
      if (filtered) x = g.state[c].Process(g.lowPass, x);
      x *= gain;
    }
  }
  g.gain = target;
  if (!filtered) g.state = {};  // so that re-engaging the filter starts from rest
}

void Mixer::RenderBlock(float* out, int frames) {
  for (Group& g : groups_) std::fill_n(g.buffer.begin(), size_t(frames) * kChannels, 0.0f);
  for (Voice& v : voices_) {
    if (v.id == 0) continue;
    Targets t;
    if (!UpdateVoice(v, t)) {
      v = Voice{};  // its source is gone
      continue;
    }
    // Kept on the voice for Loudness, which Start may call between blocks.
    v.group = t.group;
    v.rate = t.rate;
    if (v.paused || t.rate == 0) {
      // Held: keeps its place and stays silent; ramps back in from zero when it resumes.
      v.gainL = v.gainR = 0;
      continue;
    }
    MixVoice(v, t, groups_[GroupIndex(t.group)].buffer.data(), frames);
  }
  Group& master = groups_[GroupIndex(MixerGroup::Master)];
  for (int i = 0; i < kMixerGroupCount; i++) {
    // Master must come last: its buffer already holds the voices sent straight to it and still has
    // to receive the other groups.
    if (MixerGroup(i) == MixerGroup::Master) continue;
    ProcessGroup(groups_[i], frames);
    for (int s = 0; s < frames * kChannels; s++) master.buffer[s] += groups_[i].buffer[s];
  }
  ProcessGroup(master, frames);
  for (int s = 0; s < frames * kChannels; s++) out[s] = SoftLimit(master.buffer[s]);
}

void Mixer::Render(std::span<float> out) {
  // Whole stereo frames are rendered; an odd float at the end is left untouched.
  int frames = int(out.size() / kChannels);
  // A request for 600 frames runs as blocks of 256, 256 and 88.
  for (int done = 0; done < frames; done += kBlockFrames)
    RenderBlock(out.data() + size_t(done) * kChannels, std::min(kBlockFrames, frames - done));
}

// ---- output ----

bool Mixer::OpenDevice() {
  if (device_ != 0) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warningf("Mixer: no audio ({}); sound is mixed silently", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 512;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants, so the mixer keeps one format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warningf("Mixer: cannot open an audio device ({}); sound is mixed silently", SDL_GetError());
    return false;
  }
  // SDL opens a device paused, and queued sound would not play without this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Mixer::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  // Zero switches OnFrameEnd over to silent mixing, so voices keep advancing.
  device_ = 0;
}

void Mixer::OnFrameEnd() {
  const Time& time = World::Get().time;
  // Unscaled time keeps sound running at real speed when the world is slowed or paused.
  double frameSeconds = std::clamp(double(time.unscaledDeltaTime), 0.0, double(Time::kMaxFrameTime));
  int frames = 0;
  if (device_ != 0) {
    double queued = double(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * kChannels);
    // Tops the queue up to a target instead of adding one frame's worth. After a 0.016 s frame the
    // target is 0.066 s, so with 0.040 s still queued, 0.026 s is mixed.
    double target = std::min(kQueueSeconds + frameSeconds, kMaxQueueSeconds) * kSampleRate;
    frames = queued < target ? int(target - queued) : 0;
  } else {
    // Without a device, elapsed time drives the mixing so that clips still end. The fraction is
    // carried over: two frames of 735.5 mix 735 and then 736.
    pendingFrames_ += frameSeconds * kSampleRate;
    frames = int(pendingFrames_);
    pendingFrames_ -= frames;
  }
  if (frames <= 0) return;
  scratch_.resize(size_t(frames) * kChannels);
  Render(scratch_);
  // SDL copies the samples into its own queue, so the scratch buffer can be reused next frame.
  if (device_ != 0) SDL_QueueAudio(device_, scratch_.data(), Uint32(scratch_.size() * sizeof(float)));
}

}  // namespace kb
