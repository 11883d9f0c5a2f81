/*
 * Creates clip buffers and copies samples in and out of them. Both creation paths pass the same
 * checks, so a clip that tests true has 1 to kMaxChannels channels and a valid frequency, which
 * later divisions by either rely on. The copies of a clip share one buffer, whose size is fixed at
 * creation.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

#include "platform/scene/log.h"

namespace kb {

namespace {

// An hour of 8-channel 192 kHz audio would be 22 GB; refuse anything near that before allocating.
constexpr int64_t kMaxSamples = int64_t(1) << 28;  // 1 GB of floats

const char* CreateProblem(int64_t frames, int channels, int frequency) {
  if (frames < 0) return "negative frame count";
  if (channels < 1 || channels > AudioClip::kMaxChannels) return "unsupported channel count";
  if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency)
    return "unsupported frequency";
  // Dividing the limit avoids overflow in frames * channels, and the channel check above rules out
  // division by zero. Stereo may have up to 2^28 / 2 = 134217728 frames.
  if (frames > kMaxSamples / channels) return "too many samples";
  return nullptr;
}

}  // namespace

AudioClip AudioClip::CreateQuiet(int64_t frames, int channels, int frequency, std::string name) {
  if (CreateProblem(frames, channels, frequency)) return {};
  AudioClip clip;
  clip.data_ = std::make_shared<Data>();
  clip.data_->name = std::move(name);
  clip.data_->channels = channels;
  clip.data_->frequency = frequency;
  clip.data_->samples.assign(size_t(frames) * channels, 0.0f);
  return clip;
}

AudioClip AudioClip::Create(int64_t frames, int channels, int frequency, std::string name) {
  if (const char* problem = CreateProblem(frames, channels, frequency)) {
    Log::Warningf("AudioClip::Create({}, {}, {}) refused: {}", frames, channels, frequency, problem);
    return {};
  }
  return CreateQuiet(frames, channels, frequency, std::move(name));
}

const std::string& AudioClip::Name() const {
  static const std::string none;
  // An empty clip has no name to refer to, so the reference goes to a static string that outlives
  // the call.
  return data_ ? data_->name : none;
}

void AudioClip::SetName(std::string name) {
  if (data_) data_->name = std::move(name);
}

std::span<const float> AudioClip::Samples() const {
  if (!data_) return {};
  return data_->samples;
}

std::span<float> AudioClip::MutableSamples() {
  if (!data_) return {};
  return data_->samples;
}

size_t AudioClip::GetData(std::span<float> out, int64_t offsetFrames) const {
  // An offset equal to Frames() passes and copies nothing; a larger one would make the subtraction
  // below wrap around.
  if (!data_ || offsetFrames < 0 || offsetFrames > Frames()) return 0;
  size_t start = size_t(offsetFrames) * data_->channels;
  // With 100 stereo frames and offset 90, start is 180 and at most 20 floats are copied.
  size_t count = std::min(out.size(), data_->samples.size() - start);
  std::copy_n(data_->samples.begin() + start, count, out.begin());
  return count;
}

size_t AudioClip::SetData(std::span<const float> in, int64_t offsetFrames) {
  if (!data_ || offsetFrames < 0 || offsetFrames > Frames()) return 0;
  size_t start = size_t(offsetFrames) * data_->channels;
  size_t count = std::min(in.size(), data_->samples.size() - start);
  std::copy_n(in.begin(), count, data_->samples.begin() + start);
  return count;
}

}  // namespace kb
