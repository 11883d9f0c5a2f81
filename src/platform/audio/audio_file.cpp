/*
 * Turns sound files into clips and clips into files, giving libsndfile a block of memory in place
 * of a disk file. Decoding reads bounded chunks into a growing vector and builds the clip once the
 * true length is known. Encoding resamples, reduces to at most two channels, cleans the samples
 * and then writes. Failures come back as Error values.
 */
#include "platform/audio/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/storage/file.h"

namespace kb {

namespace {

// libsndfile's compression level for MPEG maps linearly from 320 kbit/s (0) to 32 kbit/s (1):
// 2/3 gives 128 kbit/s.
constexpr double kMp3CompressionLevel = 2.0 / 3.0;
constexpr sf_count_t kReadChunkFrames = 4096;

// ---- virtual I/O over memory ----

struct MemoryFile {
  // A set output pointer selects writing: Size, Read and Write all decide by it, so one MemoryFile
  // serves one direction.
  std::span<const uint8_t> input;          // when reading
  std::vector<uint8_t>* output = nullptr;  // when writing
  sf_count_t position = 0;

  sf_count_t Size() const { return output ? sf_count_t(output->size()) : sf_count_t(input.size()); }
};

MemoryFile& Of(void* user) {
  return *static_cast<MemoryFile*>(user);
}

sf_count_t FileLength(void* user) {
  return Of(user).Size();
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  MemoryFile& f = Of(user);
  // SEEK_SET, like any value other than the two tested, counts from the start.
  sf_count_t base = whence == SEEK_CUR ? f.position : whence == SEEK_END ? f.Size() : 0;
  sf_count_t target = base + offset;
  // A refused seek leaves the position where it was. Seeking past the end is accepted: a later
  // Read then returns 0, and a later Write fills the gap with zeros.
  if (target < 0) return -1;
  f.position = target;
  return target;
}

sf_count_t Read(void* buffer, sf_count_t count, void* user) {
  MemoryFile& f = Of(user);
  if (f.output || count <= 0 || f.position >= f.Size()) return 0;
  sf_count_t n = std::min(count, f.Size() - f.position);
  std::memcpy(buffer, f.input.data() + f.position, size_t(n));
  f.position += n;
  return n;
}

sf_count_t Write(const void* buffer, sf_count_t count, void* user) {
  MemoryFile& f = Of(user);
  if (!f.output || count <= 0) return 0;
  // Writing before the end overwrites in place and grows the vector only if needed, which lets
  // libsndfile go back and complete a header.
  size_t end = size_t(f.position + count);
  if (f.output->size() < end) f.output->resize(end);
  std::memcpy(f.output->data() + f.position, buffer, size_t(count));
  f.position += count;
  return count;
}

sf_count_t Tell(void* user) {
  return Of(user).position;
}

SF_VIRTUAL_IO MemoryIo() {
  return SF_VIRTUAL_IO{FileLength, Seek, Read, Write, Tell};
}

struct SndfileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

float Clean(float x) {
  // The finite test comes first because clamp lets NaN through. Infinity becomes silence, not full
  // scale.
  return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
}

// Samples ready for an encoder: at most two channels, finite and within full scale.
std::vector<float> EncoderSamples(const AudioClip& clip, int& channels) {
  std::span<const float> in = clip.Samples();
  std::vector<float> out;
  if (clip.Channels() <= 2) {
    channels = clip.Channels();
    out.reserve(in.size());
    for (float x : in) out.push_back(Clean(x));
    return out;
  }
  // The mono mix averages the channels, so it cannot exceed the loudest of them. One non-finite
  // channel silences that whole frame, as the sum is cleaned only afterwards.
  channels = 1;
  out.reserve(size_t(clip.Frames()));
  for (int64_t f = 0; f < clip.Frames(); f++) {
    float sum = 0;
    for (int c = 0; c < clip.Channels(); c++) sum += in[size_t(f) * clip.Channels() + c];
    out.push_back(Clean(sum / clip.Channels()));
  }
  return out;
}

Result<std::vector<uint8_t>> Encode(const AudioClip& clip, int format, int frequency, bool mp3) {
  if (!clip || clip.Frames() == 0) return Error{"cannot encode an empty clip"};
  // The copy shares the samples when the rate already matches, so no audio is duplicated here.
  AudioClip source = clip.Frequency() == frequency ? clip : Resample(clip, frequency);
  if (!source) return Error{"cannot resample the clip"};
  int channels = 1;
  std::vector<float> samples = EncoderSamples(source, channels);
  std::vector<uint8_t> bytes;
  // The bytes and the MemoryFile are declared before the encoder handle and so outlive it: closing
  // the handle, on early returns too, may still write through them.
  MemoryFile file{.output = &bytes};
  SF_VIRTUAL_IO io = MemoryIo();
  SF_INFO info{};
  info.samplerate = frequency;
  info.channels = channels;
  info.format = format;
  SndfilePtr out(sf_open_virtual(&io, SFM_WRITE, &info, &file));
  if (!out) return Error{std::string("cannot start encoding: ") + sf_strerror(nullptr)};
  if (mp3) {
    int mode = SF_BITRATE_MODE_CONSTANT;
    double level = kMp3CompressionLevel;
    // In this order: libsndfile refuses a bit-rate mode before the encoder has a level.
    if (sf_command(out.get(), SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level)) != SF_TRUE ||
        sf_command(out.get(), SFC_SET_BITRATE_MODE, &mode, sizeof(mode)) != SF_TRUE)
      return Error{"cannot set the MP3 bit rate"};
  }
  sf_count_t frames = sf_count_t(samples.size()) / channels;
  if (sf_writef_float(out.get(), samples.data(), frames) != frames)
    return Error{std::string("encoding failed: ") + sf_strerror(out.get())};
  // Closing flushes the encoder and completes the header, so it must happen before bytes is
  // returned. Releasing the pointer first keeps the deleter from closing the file twice.
  if (sf_close(out.release()) != 0) return Error{"encoding failed when finishing the file"};
  return bytes;
}

}  // namespace

AudioClip Resample(const AudioClip& clip, int frequency) {
  // With nothing to convert, the result shares its samples with the input; writing to one then
  // changes the other.
  if (!clip || clip.Frequency() == frequency) return clip;
  const int channels = clip.Channels();
  const int64_t inFrames = clip.Frames();
  // From 22050 to 44100 Hz the step is 0.5, so 100 input frames give 200 output frames.
  double step = double(clip.Frequency()) / frequency;  // input frames per output frame
  int64_t outFrames = int64_t(std::floor(double(inFrames) / step));
  AudioClip out = AudioClip::CreateQuiet(outFrames, channels, frequency, clip.Name());
  // CreateQuiet refuses a target frequency outside the clip's range, and the caller gets an empty
  // clip.
  if (!out) return out;
  std::span<const float> in = clip.Samples();
  std::span<float> dest = out.MutableSamples();
  for (int64_t f = 0; f < outFrames; f++) {
    double at = f * step;
    // Both indices stop at the last frame. In the 100-frame example, output frame 199 reads
    // position 99.5, where i0 and i1 are both 99, so the last sample is held.
    int64_t i0 = std::min(int64_t(at), inFrames - 1);
    int64_t i1 = std::min(i0 + 1, inFrames - 1);
    float frac = float(at - double(i0));
    for (int c = 0; c < channels; c++) {
      float a = in[size_t(i0) * channels + c], b = in[size_t(i1) * channels + c];
      dest[size_t(f) * channels + c] = a + (b - a) * frac;
    }
  }
  return out;
}

Result<AudioClip> DecodeAudioFile(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty()) return Error{"the audio file is empty"};
  if (bytes.size() > kMaxAudioFileBytes) return Error{"the audio file is too large"};
  // The span is not copied; the caller's bytes must stay alive until decoding ends.
  MemoryFile file{.input = bytes};
  SF_VIRTUAL_IO io = MemoryIo();
  SF_INFO info{};
  SndfilePtr in(sf_open_virtual(&io, SFM_READ, &info, &file));
  if (!in) return Error{std::string("not a sound file that can be read: ") + sf_strerror(nullptr)};
  if (info.channels < 1 || info.channels > AudioClip::kMaxChannels)
    return Error{"unsupported number of channels"};
  if (info.samplerate < AudioClip::kMinFrequency || info.samplerate > AudioClip::kMaxFrequency)
    return Error{"unsupported sample rate"};
  // At 44100 Hz this is 600 * 44100 = 26460000 frames.
  const sf_count_t maxFrames = sf_count_t(kMaxAudioFileSeconds * info.samplerate);
  // The header's frame count may be a guess (MP3) or a lie: read in chunks and stop at the cap.
  std::vector<float> samples;
  std::vector<float> chunk(size_t(kReadChunkFrames) * info.channels);
  sf_count_t total = 0;
  while (true) {
    sf_count_t got = sf_readf_float(in.get(), chunk.data(), kReadChunkFrames);
    if (got <= 0) break;
    total += got;
    // Tested before the chunk is stored, so the vector never grows past the cap.
    if (total > maxFrames) return Error{"the sound is longer than 10 minutes"};
    // The last chunk is usually short; only the frames actually read are appended.
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
  }
  if (total == 0) return Error{"the sound file holds no audio"};
  AudioClip clip = AudioClip::CreateQuiet(total, info.channels, info.samplerate, std::move(name));
  // A sound within the time limit can still exceed the clip's sample limit: ten minutes of 8
  // channels at 192 kHz is 921.6 million samples, against 2^28.
  if (!clip) return Error{"the sound is too large"};
  std::span<float> dest = clip.MutableSamples();
  // Finite samples beyond [-1, 1] are kept as decoded; clamping is left to the encoder path.
  for (size_t i = 0; i < samples.size(); i++) dest[i] = std::isfinite(samples[i]) ? samples[i] : 0.0f;
  return clip;
}

Result<AudioClip> DecodeAudioFile(const std::string& path) {
  Result<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxAudioFileBytes);
  if (!bytes) return Error{bytes.ErrorMessage()};
  Result<AudioClip> clip = DecodeAudioFile(bytes.Value(), std::filesystem::path(path).stem().string());
  // The path is added here because the in-memory overload does not know it.
  if (!clip) return Error{path + ": " + clip.ErrorMessage()};
  return clip;
}

Result<std::vector<uint8_t>> EncodeMp3(const AudioClip& clip) {
  return Encode(clip, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, kMp3Frequency, true);
}

Result<std::vector<uint8_t>> EncodeWav(const AudioClip& clip) {
  // Passing the clip's own frequency means Encode never resamples for WAV.
  return Encode(clip, SF_FORMAT_WAV | SF_FORMAT_PCM_16, clip.Frequency(), false);
}

}  // namespace kb
