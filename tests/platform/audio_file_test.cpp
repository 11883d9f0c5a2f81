/*
 * Encodes generated tones to MP3 or WAV in memory, decodes them again and checks the result by
 * measurement, since a lossy codec never gives back the same samples. The round trip runs once for
 * each RoundTrip value and also reads the encoded frame header directly. The remaining tests feed
 * the decoder damaged, empty or overlong input and expect an error with a message rather than a
 * clip.
 */
#include <gtest/gtest.h>

#include "audio_test_util.h"
#include "platform/audio/audio_file.h"
#include "platform/math/random.h"

namespace kb {
namespace {

using test::Rms;
using test::Tone;
using test::ToneFrequency;

// The first MPEG audio frame header after any ID3 tag: 0xFFF sync, then the fields we check.
const uint8_t* FirstFrameHeader(const std::vector<uint8_t>& b) {
  size_t at = 0;
  // An ID3 tag stores its length in four bytes of seven bits each, not counting its own ten-byte
  // header. Length bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at byte 267.
  if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
    at = 10 + ((size_t(b[6]) << 21) | (size_t(b[7]) << 14) | (size_t(b[8]) << 7) | b[9]);
  // The bound keeps four bytes readable from the match, so a caller may look at header[1] and
  // header[2]. A tag length beyond the end of the data skips the loop and gives null.
  for (; at + 4 <= b.size(); at++)
    if (b[at] == 0xFF && (b[at + 1] & 0xE0) == 0xE0) return &b[at];
  return nullptr;
}

struct RoundTrip {
  float hz;
  int frequency;
  int channels;
};

class Mp3RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Mp3RoundTrip, DecodesToTheSameToneAt128KbpsAnd44100Hz) {
  const RoundTrip p = GetParam();
  constexpr float kAmplitude = 0.5f, kSeconds = 1.0f;
  AudioClip clip = Tone(p.hz, kSeconds, kAmplitude, p.frequency, p.channels);
  Result<std::vector<uint8_t>> mp3 = EncodeMp3(clip);
  ASSERT_TRUE(mp3) << mp3.ErrorMessage();

  const uint8_t* header = FirstFrameHeader(mp3.Value());
  ASSERT_NE(header, nullptr);
  // Layer III is stored as 1: a second byte of 0xFB gives (0xFB >> 1) & 3 = 1.
  EXPECT_EQ((header[1] >> 1) & 3, 1) << "layer III";
  EXPECT_EQ(header[2] >> 4, 9) << "bit-rate index 9 is 128 kbit/s for MPEG-1 layer III";
  EXPECT_EQ((header[2] >> 2) & 3, 0) << "sample-rate index 0 is 44.1 kHz";
  // Constant bit rate: 1 s at 128 kbit/s is 16 kB, give or take a frame and the tags.
  EXPECT_NEAR(double(mp3.Value().size()), 16000, 2000);

  Result<AudioClip> decoded = DecodeAudioFile(mp3.Value(), "decoded");
  ASSERT_TRUE(decoded) << decoded.ErrorMessage();
  const AudioClip& d = decoded.Value();
  // The rate is 44100 whatever the source had, so the 22050 Hz and 48000 Hz cases also test
  // resampling.
  EXPECT_EQ(d.Frequency(), 44100);
  EXPECT_EQ(d.Channels(), p.channels);
  // The codec adds about 50 ms of delay and padding; measure the steady middle only.
  EXPECT_NEAR(d.LengthSeconds(), kSeconds, 0.1);
  std::span<const float> all = d.Samples();
  // Frames are counted before multiplying by the channels, so the cut falls between whole frames:
  // 6615 frames are 13230 samples in stereo. The same amount comes off both ends.
  size_t skip = size_t(0.15 * 44100) * d.Channels();
  std::span<const float> middle = all.subspan(skip, all.size() - 2 * skip);
  for (int c = 0; c < d.Channels(); c++) {
    EXPECT_NEAR(ToneFrequency(middle, d.Channels(), 44100), p.hz, p.hz * 0.01f);
    // A sine's RMS is its amplitude over the square root of two, here about 0.354.
    EXPECT_NEAR(Rms(middle, d.Channels(), c), kAmplitude / std::sqrt(2.0f), 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Tones, Mp3RoundTrip,
                         ::testing::Values(RoundTrip{440, 44100, 1}, RoundTrip{1000, 22050, 1},
                                           RoundTrip{660, 48000, 2}));

TEST(AudioFile, BrokenFilesGiveErrors) {
  AudioClip tone = Tone(440, 0.5f);
  std::vector<uint8_t> wav = EncodeWav(tone).Value();
  std::vector<uint8_t> mp3 = EncodeMp3(tone).Value();
  std::vector<uint8_t> noise(4096);
  // The fixed seed makes the noise the same on every run.
  Random rng(3);
  for (uint8_t& b : noise) b = uint8_t(rng.NextU64() & 0x7F);  // never an MPEG sync byte
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"zero bytes", {}},
      {"random bytes", noise},
      {"WAV cut inside its header", std::vector<uint8_t>(wav.begin(), wav.begin() + 30)},
      {"WAV header with no samples", std::vector<uint8_t>(wav.begin(), wav.begin() + 44)},
      {"MP3 cut after a few bytes", std::vector<uint8_t>(mp3.begin(), mp3.begin() + 8)},
  };
  for (const Case& c : cases) {
    Result<AudioClip> r = DecodeAudioFile(c.bytes);
    EXPECT_FALSE(r) << c.what;
    EXPECT_FALSE(r.ErrorMessage().empty()) << c.what;
  }
  EXPECT_FALSE(DecodeAudioFile(std::string("/nonexistent/shot.mp3")));
  EXPECT_FALSE(EncodeMp3(AudioClip{}));
}

TEST(AudioFile, RefusesSoundsOverTenMinutes) {
  constexpr int kRate = 1000;  // a low rate keeps eleven minutes small
  // Makes 660,000 mono frames. Encoding them must succeed, so that the refusal comes from the
  // decoder's length limit.
  Result<std::vector<uint8_t>> wav = EncodeWav(AudioClip::Create(11 * 60 * kRate, 1, kRate));
  ASSERT_TRUE(wav);
  Result<AudioClip> r = DecodeAudioFile(wav.Value());
  EXPECT_FALSE(r);
  EXPECT_NE(r.ErrorMessage().find("10 minutes"), std::string::npos) << r.ErrorMessage();
}

}  // namespace
}  // namespace kb
