// Sound files in and out of memory, through libsndfile.
//
// Decoding refuses, with an error value, anything that is not a sound file libsndfile knows (MP3,
// WAV, OGG, FLAC, ...), is empty, or is larger than the caps below; it never logs, so the audio
// importer may call it off the main thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/storage/result.h"

namespace kb {

constexpr size_t kMaxAudioFileBytes = 64 * 1024 * 1024;
constexpr double kMaxAudioFileSeconds = 10 * 60;
constexpr int kMp3Frequency = 44100;  // Hz; MP3s are written at this rate
constexpr int kMp3Kbps = 128;         // constant bit rate

Result<AudioClip> DecodeAudioFile(std::span<const uint8_t> bytes, std::string name = {});
// Reads the file (refusing one over kMaxAudioFileBytes) and decodes it; the clip is named after
// the file, without folder or extension.
Result<AudioClip> DecodeAudioFile(const std::string& path);

// MPEG layer 3 at kMp3Kbps constant bit rate and kMp3Frequency, resampled first if need be. A clip
// of more than two channels is mixed down to mono; samples beyond [-1, 1] are clamped.
Result<std::vector<uint8_t>> EncodeMp3(const AudioClip& clip);
// 16-bit PCM WAV at the clip's own rate and channels (for tools and inspection).
Result<std::vector<uint8_t>> EncodeWav(const AudioClip& clip);

// Linear-interpolation resampling to `frequency`, keeping the channels and the name.
AudioClip Resample(const AudioClip& clip, int frequency);

}  // namespace kb
