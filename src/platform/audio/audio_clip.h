// A clip: sampled sound held in memory as interleaved float samples in [-1, 1].
//
// AudioClip is a shared value: copies refer to the same samples, so a clip handed to several sources
// (or kept in a sound library) costs one buffer, and writing samples through one copy is seen by all.
// The mixer runs on the main thread (see mixer.h), so writing samples while a clip plays is safe.
// An empty clip (default-constructed, or refused by Create) tests false and plays nothing.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kb {

class AudioClip {
 public:
  static constexpr int kMaxChannels = 8;
  static constexpr int kMinFrequency = 1000;    // Hz
  static constexpr int kMaxFrequency = 192000;  // Hz

  AudioClip() = default;

  // A silent clip of `frames` sample frames. Refuses (empty clip and a warning) a negative or huge
  // frame count, channels outside 1..kMaxChannels or a frequency outside the range above.
  static AudioClip Create(int64_t frames, int channels, int frequency, std::string name = {});
  // The same, without the warning: for code off the main thread, where the log may not be used.
  static AudioClip CreateQuiet(int64_t frames, int channels, int frequency, std::string name = {});

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const AudioClip& other) const { return data_ == other.data_; }

  const std::string& Name() const;
  void SetName(std::string name);
  int Channels() const { return data_ ? data_->channels : 0; }
  int Frequency() const { return data_ ? data_->frequency : 0; }
  int64_t Frames() const { return data_ ? int64_t(data_->samples.size()) / data_->channels : 0; }
  double LengthSeconds() const { return data_ ? double(Frames()) / data_->frequency : 0.0; }

  // Interleaved samples, Frames() x Channels().
  std::span<const float> Samples() const;
  std::span<float> MutableSamples();
  // Copies samples in or out from sample frame `offsetFrames`, as many as fit; returns how many
  // floats were copied. Out-of-range offsets copy nothing.
  size_t GetData(std::span<float> out, int64_t offsetFrames = 0) const;
  size_t SetData(std::span<const float> in, int64_t offsetFrames = 0);

 private:
  struct Data {
    std::string name;
    int channels = 1;
    int frequency = 44100;
    std::vector<float> samples;
  };
  std::shared_ptr<Data> data_;
};

}  // namespace kb
