// A save, mod or settings file is written whole or not at all: a process killed in the middle of
// writing one, or a disk that fills up under it, leaves the earlier file as it was. Every writer of
// the game's files (saves, mods, the settings and preferences) goes through WriteFileAtomic.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "persistence/save_file.h"
#include "platform/storage/file.h"
#include "platform/storage/preferences.h"
#include "platform/storage/record_json.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class SaveCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kb-save-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    path_ = (root_ / "cart.vepsave").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  // A save whose every byte tells which generation wrote it, a few hundred KB long: long enough that
  // a kill lands inside the writing, and of a length that differs from one generation to the next.
  static std::string SaveText(int generation) {
    SaveObjectDataContainer save;
    save.versionId = kSaveVersion;
    save.iconSize = Vec2(float(generation), 64);
    save.icon.assign(size_t(150000 + (generation % 5) * 40000), uint8_t(generation % 256));
    return ToJson(save);
  }
  static Status WriteSave(const std::string& path, int generation) {
    const std::string text = SaveText(generation);
    return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  // The generation of the save at `path` when it loads whole, else -1.
  static int LoadedGeneration(const std::string& path) {
    Result<SaveObjectDataContainer> save = ReadSaveFile(path);
    if (!save) return -1;
    const SaveObjectDataContainer& s = save.Value();
    const int generation = int(s.iconSize.x);
    const bool whole =
        s.icon.size() == size_t(150000 + (generation % 5) * 40000) &&
        std::all_of(s.icon.begin(), s.icon.end(), [&](uint8_t b) { return b == uint8_t(generation % 256); });
    return whole ? generation : -1;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  std::string path_;
};

// A child writes the save over and over and is killed at random moments; after every kill the file
// loads whole, as the last generation that finished or the one being written when it died.
TEST_F(SaveCrashTest, AWriterKilledAtRandomMomentsNeverLeavesAPartSave) {
  ASSERT_TRUE(WriteSave(path_, 0));
  std::mt19937 random(7);
  int last = 0;
  int advanced = 0;
  int killedMidWrite = 0;  // rounds whose writer left its temporary file: the kill landed in a write
  for (int round = 0; round < 40; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int generation = last + 1;; ++generation)
        if (!WriteSave(path_, generation)) _exit(3);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: status " << status;
    const int loaded = LoadedGeneration(path_);
    ASSERT_GE(loaded, last) << "round " << round << ": the save does not load whole";
    advanced += loaded > last;
    killedMidWrite += Files().size() > 1;
    last = loaded;
  }
  EXPECT_GT(advanced, 0) << "the writer never finished a save: the kills proved nothing";
  EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write: the test proved nothing";
  // A killed writer's temporary file never shows in the saves list, and the next save that lands
  // clears away those whose writer is gone.
  EXPECT_EQ(ListFiles(root_.string(), kSaveExtension).Value(), std::vector<std::string>{"cart.vepsave"});
  // Process 1 always runs, so its temporary may be a write in progress and must stay.
  ASSERT_TRUE(WriteFileAtomic(path_ + ".tmp1", std::span<const uint8_t>()));
  ASSERT_TRUE(WriteSave(path_, last + 1));
  EXPECT_EQ(Files(), (std::vector<std::string>{"cart.vepsave", "cart.vepsave.tmp1"}));
  EXPECT_EQ(LoadedGeneration(path_), last + 1);
}

// A full disk (a file size limit, its signal ignored, so that writes fail as on a full disk) makes
// the write fail with a message, leaves the earlier save and the earlier settings as they were and
// no temporary file behind.
TEST_F(SaveCrashTest, AFullDiskFailsTheWriteWithAMessageAndKeepsTheEarlierFile) {
  ASSERT_TRUE(WriteSave(path_, 1));
  const std::string settingsPath = (root_ / "preferences.json").string();
  Preferences settings;
  settings.Open(settingsPath);
  settings.SetString("theme", "night");
  ASSERT_TRUE(settings.Save());
  const std::string settingsBefore = ReadFileText(settingsPath, 1 << 20).Value();

  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit full = before;
  full.rlim_cur = 4096;  // bytes: less than either file needs
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  Status saved = WriteSave(path_, 2);
  settings.SetString("theme", std::string(8000, 'x'));
  Status settingsSaved = settings.Save();
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldHandler);

  ASSERT_FALSE(saved);
  EXPECT_NE(saved.ErrorMessage().find("cannot write"), std::string::npos) << saved.ErrorMessage();
  EXPECT_EQ(LoadedGeneration(path_), 1);
  ASSERT_FALSE(settingsSaved);
  EXPECT_FALSE(settingsSaved.ErrorMessage().empty());
  EXPECT_EQ(ReadFileText(settingsPath, 1 << 20).Value(), settingsBefore);
  EXPECT_EQ(Files(), (std::vector<std::string>{"cart.vepsave", "preferences.json"})) << "no temporary left";
}

}  // namespace
}  // namespace kb
