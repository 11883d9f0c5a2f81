/*
 * Starts three imports on the shared AudioImporter, one valid, one of garbage and one of a file
 * that does not exist, and collects each outcome by polling its ticket. Start only hands back a
 * ticket; the clip or the error message arrives later through Poll, and a finished result is given
 * out once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "audio_test_util.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_importer.h"
#include "platform/storage/file.h"

namespace kb {
namespace {

// Polls until the import leaves Pending. After ten seconds it returns the Pending status, so a
// stuck import fails the caller's check instead of hanging the run. The returned status is the one
// delivery, so the caller must keep it.
AudioImporter::Status WaitFor(AudioImporter::Ticket ticket) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (true) {
    AudioImporter::Status s = AudioImporter::Get().Poll(ticket);
    if (s.state != AudioImporter::State::Pending || std::chrono::steady_clock::now() > deadline) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(AudioImporter, DeliversDecodedClipsAndFailuresThroughPoll) {
  const std::string folder = ::testing::TempDir() + "kb_importer";
  std::filesystem::create_directories(folder);
  const std::string good = folder + "/shot.mp3", bad = folder + "/garbage.mp3";
  ASSERT_TRUE(WriteFileAtomic(good, EncodeMp3(test::Tone(440, 0.5f)).Value()));
  const std::vector<uint8_t> garbage(1000, 0x41);
  ASSERT_TRUE(WriteFileAtomic(bad, garbage));

  AudioImporter& importer = AudioImporter::Get();
  // All three are started before any is waited for, so their results must stay apart by ticket.
  AudioImporter::Ticket a = importer.Start(good), b = importer.Start(bad),
                        c = importer.Start(folder + "/none.mp3");
  EXPECT_NE(a, b);

  AudioImporter::Status done = WaitFor(a);
  ASSERT_EQ(done.state, AudioImporter::State::Done) << done.message;
  EXPECT_EQ(done.clip.Name(), "shot");
  EXPECT_NEAR(done.clip.LengthSeconds(), 0.5, 0.1);
  EXPECT_EQ(WaitFor(b).state, AudioImporter::State::Failed);
  AudioImporter::Status missing = WaitFor(c);
  EXPECT_EQ(missing.state, AudioImporter::State::Failed);
  EXPECT_NE(missing.message.find("none.mp3"), std::string::npos) << missing.message;
  // Delivered once; a ticket never issued fails too.
  EXPECT_EQ(importer.Poll(a).state, AudioImporter::State::Failed);
  EXPECT_EQ(importer.Poll(0).state, AudioImporter::State::Failed);
  // The folder goes only after all three imports have been waited for, as they read from it.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kb
