/*
 * Exercises file helpers, saved preferences and image coding, with a folder made for each test to
 * write in. The fixture also listens to the log: warnings are collected for tests to count, and an
 * exception logged during a test fails it at teardown. Success and failure come back as values, so
 * a refusal is checked as a plain false result. Tests that change process-wide state, such as
 * environment variables or the data folder, put the earlier value back at their end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/jpeg.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test under the system's temporary folder, removed afterwards.
class StorageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates parallel runs. The counter separates tests within one run: gtest
    // builds a new fixture for each test, and only the static counter lives on.
    root_ = fs::temp_directory_path() / fmt::format("kb-files-{}-{}", getpid(), counter_++);
    fs::create_directories(root_);
    // The callback captures this, so TearDown must remove it before the fixture is destroyed.
    sink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Warning) warnings_.emplace_back(message);
      if (type == LogType::Exception) exceptions_.emplace_back(message);
    });
  }
  void TearDown() override {
    Log::RemoveSink(sink_);
    // One test takes write permission away from the folder; without it remove_all could not delete
    // the contents.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
    EXPECT_TRUE(exceptions_.empty());
  }
  std::string PathOf(const std::string& name) const { return (root_ / name).string(); }
  // Gives a marker text for a failed read, so that a comparison shows the failure instead of
  // touching a missing value. The limit of 1 << 20 is 1048576 bytes.
  static std::string Read(const std::string& path) {
    auto text = ReadFileText(path, 1 << 20);
    return text ? text.Value() : "<unreadable>";
  }
  static Status Write(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

  fs::path root_;
  std::vector<std::string> warnings_, exceptions_;
  int sink_ = 0;
  static inline int counter_ = 0;
};

TEST_F(StorageFilesTest, VetNameRefusesWhatCannotBeOneSafePathComponent) {
  struct Case {
    std::string name;
    const char* vetted;  // nullptr: refused
  };
  // The explicit length 3 keeps the NUL and the b after it. The last three names break UTF-8: C3
  // lacks its second byte, C0 AF spells '/' in two bytes, and ED A0 80 is the surrogate U+D800. A
  // name of 100 bytes passes and one of 101 does not.
  const Case cases[] = {
      {"My save", "My save"},
      {"  padded  ", "padded"},
      {"caf\xC3\xA9.vepmod", "caf\xC3\xA9.vepmod"},
      {".hidden", ".hidden"},
      {std::string(100, 'a'), "a"},  // checked by length below
      {"", nullptr},
      {"   ", nullptr},
      {".", nullptr},
      {"..", nullptr},
      {" .. ", nullptr},
      {"a/b", nullptr},
      {"a\\b", nullptr},
      {std::string("a\0b", 3), nullptr},
      {"tab\there", nullptr},
      {"del\x7F", nullptr},
      {"-rf", nullptr},
      {std::string(101, 'a'), nullptr},
      {"bad\xC3", nullptr},
      {"overlong\xC0\xAF", nullptr},
      {"surrogate\xED\xA0\x80", nullptr},
  };
  for (const Case& c : cases) {
    auto vetted = VetName(c.name);
    if (!c.vetted) {
      EXPECT_FALSE(vetted) << "accepted: " << c.name;
      continue;
    }
    ASSERT_TRUE(vetted) << c.name << ": " << vetted.ErrorMessage();
    if (c.name.size() == 100)
      EXPECT_EQ(vetted.Value().size(), 100u);
    else
      EXPECT_EQ(vetted.Value(), c.vetted);
  }
}

TEST_F(StorageFilesTest, DownloadDirFollowsTheEnvironmentThenUserDirsThenHome) {
  // Copied at once, because the pointer from getenv may go stale when setenv changes the variable.
  // savedXdg itself is later used only to tell unset from empty.
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* savedXdg = std::getenv("XDG_DOWNLOAD_DIR");
  std::string savedXdgValue = savedXdg ? savedXdg : "";
  setenv("HOME", root_.c_str(), 1);
  unsetenv("XDG_DOWNLOAD_DIR");
  // Neither the variable nor the user-dirs file exists yet, so this is the last resort.
  EXPECT_EQ(DownloadDir(), root_ / "Downloads");
  fs::create_directories(root_ / ".config");
  std::ofstream(root_ / ".config/user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                                  << "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n";
  EXPECT_EQ(DownloadDir(), root_.string() + "/Fetched");
  setenv("XDG_DOWNLOAD_DIR", "/elsewhere", 1);
  EXPECT_EQ(DownloadDir(), "/elsewhere");
  setenv("HOME", savedHome.c_str(), 1);
  if (savedXdg)
    setenv("XDG_DOWNLOAD_DIR", savedXdgValue.c_str(), 1);
  else
    unsetenv("XDG_DOWNLOAD_DIR");
}

TEST_F(StorageFilesTest, ListFilesIsSortedAndTakesOnlyRegularFilesWithoutFollowingLinks) {
  for (const char* name : {"b.vepsave", "a.vepsave", "c.vepmod", "Z.vepsave"})
    ASSERT_TRUE(Write(PathOf(name), "x"));
  fs::create_directory(root_ / "folder.vepsave");
  fs::create_symlink(root_ / "a.vepsave", root_ / "link.vepsave");
  auto saves = ListFiles(root_.string(), ".vepsave");
  ASSERT_TRUE(saves) << saves.ErrorMessage();
  // Sorted by byte value: Z (0x5A) comes before a (0x61). The folder and the link carry the suffix
  // but are left out.
  EXPECT_EQ(saves.Value(), (std::vector<std::string>{"Z.vepsave", "a.vepsave", "b.vepsave"}));
  EXPECT_EQ(ListFiles(root_.string()).Value().size(), 4u);
  EXPECT_FALSE(ListFiles(PathOf("missing")));

  EXPECT_TRUE(RemoveFile(PathOf("link.vepsave")));
  EXPECT_TRUE(fs::exists(root_ / "a.vepsave")) << "removing a link leaves its target";
  // A file already gone counts as removed, but a folder is refused. EnsureFolder likewise accepts
  // a folder that exists and fails when a parent is a regular file.
  EXPECT_TRUE(RemoveFile(PathOf("never-there")));
  EXPECT_FALSE(RemoveFile(PathOf("folder.vepsave")));
  EXPECT_TRUE(EnsureFolder(PathOf("x/y/z")));
  EXPECT_TRUE(EnsureFolder(PathOf("x/y/z")));
  EXPECT_FALSE(EnsureFolder(PathOf("a.vepsave/sub")));
}

TEST_F(StorageFilesTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
  std::string path = PathOf("save.vepsave");
  ASSERT_TRUE(Write(path, "old contents"));

  // The producer fails after writing some of the new contents.
  Status failed = WriteFileAtomic(path, [](const WriteChunk& write) -> Status {
    // These seven bytes are handed over before the error is returned, so the check is that partly
    // written contents do not reach the path.
    std::string half = "new con";
    Status status = write(std::span(reinterpret_cast<const uint8_t*>(half.data()), half.size()));
    if (!status) return status;
    return Error{"disk full"};
  });
  EXPECT_FALSE(failed);
  EXPECT_EQ(Read(path), "old contents");

  EXPECT_FALSE(Write(PathOf("missing/save.vepsave"), "new"));

  // A read-only folder refuses the temporary file (root ignores permissions, so only check then).
  fs::permissions(root_, fs::perms::owner_write, fs::perm_options::remove);
  if (geteuid() != 0) {
    EXPECT_FALSE(Write(path, "new"));
    EXPECT_EQ(Read(path), "old contents");
  }
  fs::permissions(root_, fs::perms::owner_write, fs::perm_options::add);
  // Finding save.vepsave alone shows that the failed writes left no temporary file behind.
  EXPECT_EQ(ListFiles(root_.string()).Value(), std::vector<std::string>{"save.vepsave"}) << "no leftovers";

  // A link at the path is replaced, not written through.
  ASSERT_TRUE(Write(PathOf("target"), "keep"));
  fs::create_symlink(root_ / "target", root_ / "linked");
  ASSERT_TRUE(Write(PathOf("linked"), "fresh"));
  EXPECT_EQ(Read(PathOf("target")), "keep");
  EXPECT_EQ(Read(PathOf("linked")), "fresh");
  EXPECT_FALSE(fs::is_symlink(root_ / "linked"));
}

TEST_F(StorageFilesTest, AppendGrowsTheFileAndRefusesLinksAndMissingFolders) {
  std::string path = PathOf("events.jsonl");
  // The first append creates the file; its folder must exist already.
  ASSERT_TRUE(AppendFile(path, "one\n"));
  ASSERT_TRUE(AppendFile(path, "two\n"));
  EXPECT_EQ(Read(path), "one\ntwo\n");

  EXPECT_FALSE(AppendFile(PathOf("missing/events.jsonl"), "x"));
  ASSERT_TRUE(Write(PathOf("target"), "keep"));
  fs::create_symlink(root_ / "target", root_ / "linked");
  EXPECT_FALSE(AppendFile(PathOf("linked"), "through the link"));
  EXPECT_EQ(Read(PathOf("target")), "keep");
}

// Smooth slopes lose little in JPEG. Integer division keeps the last column below 255: at width
// 48, x = 47 gives 47 * 255 / 48 = 249.
Picture Gradient(int width, int height) {
  Picture picture(width, height);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      picture.Set(x, y, {uint8_t(x * 255 / width), uint8_t(y * 255 / height), 128, 255});
  return picture;
}

TEST_F(StorageFilesTest, JpegRoundTripsNearlyAndKeepsRowZeroAtTheBottom) {
  Picture picture = Gradient(48, 32);
  std::vector<uint8_t> jpeg = EncodeJpeg(picture, 95);
  ASSERT_FALSE(jpeg.empty());
  auto decoded = DecodeImage(jpeg);
  ASSERT_TRUE(decoded) << decoded.ErrorMessage();
  ASSERT_EQ(decoded.Value().width, 48);
  ASSERT_EQ(decoded.Value().height, 32);
  // Green tells the rows apart: it is 0 in row 0 and 31 * 255 / 32 = 247 in row 31, so a flipped
  // picture would miss the tolerance of 8 by far. JPEG carries no alpha, hence 255.
  for (auto [x, y] : {std::pair{0, 0}, {47, 31}, {20, 5}}) {
    Color32 got = decoded.Value().At(x, y), want = picture.At(x, y);
    EXPECT_NEAR(got.r, want.r, 8) << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 8) << x << "," << y;
    EXPECT_EQ(got.a, 255);
  }
  auto png = DecodeImage(EncodePng(picture));
  ASSERT_TRUE(png);
  EXPECT_EQ(png.Value().pixels, picture.pixels);
  EXPECT_TRUE(EncodeJpeg(Picture{}).empty());
}

TEST_F(StorageFilesTest, CorruptAndHugeJpegsAreRefusedWithoutCrashing) {
  std::vector<uint8_t> jpeg = EncodeJpeg(Gradient(64, 64), 80);
  // Claim 60000 x 60000 in the baseline frame header (FF C0: length, precision, height, width).
  std::vector<uint8_t> huge = jpeg;
  // Height sits at offsets 5 and 6 from the marker and width at 7 and 8, high byte first: 0xEA60
  // is 60000. The bound i + 8 keeps these writes inside the vector.
  for (size_t i = 0; i + 8 < huge.size(); i++) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = 0xEA, huge[i + 6] = 0x60, huge[i + 7] = 0xEA, huge[i + 8] = 0x60;
      break;
    }
  }
  auto refused = DecodeJpeg(huge);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.ErrorMessage().find("60000 x 60000"), std::string::npos) << refused.ErrorMessage();
  EXPECT_FALSE(DecodeJpeg(jpeg, 32, 32)) << "caps are the caller's";

  EXPECT_FALSE(DecodeJpeg({}));
  EXPECT_FALSE(DecodeJpeg(std::span(jpeg).first(20))) << "cut inside the header";
  EXPECT_FALSE(DecodeImage(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}));
  // Cut or scrambled after the header: either refused or decoded with damage, never a crash.
  for (size_t keep : {jpeg.size() / 2, jpeg.size() - 2}) (void)DecodeJpeg(std::span(jpeg).first(keep));
  std::vector<uint8_t> scrambled = jpeg;
  for (size_t i = scrambled.size() / 3; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5A;
  (void)DecodeJpeg(scrambled);
}

TEST_F(StorageFilesTest, PreferencesPersistWithTheirKinds) {
  std::string path = PathOf("prefs.json");
  Preferences prefs;
  prefs.Open(path);
  prefs.SetString("levelsBG", R"({"list":[0,1]})");
  prefs.SetInt("count", -3);
  prefs.SetFloat("whole", 2.0f);
  prefs.SetFloat("volume", 0.1f);
  // NaN and the empty key each cost a warning, which makes the two counted below.
  prefs.SetFloat("bad", std::nanf(""));
  prefs.SetInt("", 1);
  EXPECT_EQ(warnings_.size(), 2u);
  prefs.SetString("gone", "x");
  prefs.DeleteKey("gone");
  ASSERT_TRUE(prefs.Save());

  // A second object must get its values from the file, not from the first one's memory.
  Preferences again;
  again.Open(path);
  EXPECT_EQ(again.GetString("levelsBG"), R"({"list":[0,1]})");
  EXPECT_EQ(again.GetInt("count"), -3);
  EXPECT_EQ(again.GetFloat("whole"), 2.0f);
  EXPECT_EQ(again.GetInt("whole", 7), 7) << "a whole float stays a float";
  EXPECT_EQ(again.GetFloat("volume"), 0.1f);
  EXPECT_FALSE(again.HasKey("bad"));
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_EQ(again.GetString("count", "none"), "none");
}

TEST_F(StorageFilesTest, UnreadablePreferencesStartEmptyAndStayOnDiskUntilSaved) {
  std::string path = PathOf("prefs.json");
  ASSERT_TRUE(Write(path, R"({"count":3,"cut)"));
  Preferences prefs;
  prefs.Open(path);
  // count stands before the cut, yet nothing of a broken file is kept.
  EXPECT_FALSE(prefs.HasKey("count"));
  EXPECT_EQ(warnings_.size(), 1u);
  prefs.SetInt("count", 4);
  // SetInt changes memory only; the broken text stays until Save replaces the file.
  EXPECT_EQ(Read(path), R"({"count":3,"cut)");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Read(path), R"({"count":4})");
}

// The game's store reads and writes the file of the data folder in use, whichever folder that is
// now: a value kept in one folder is not seen, nor written, in the next.
TEST_F(StorageFilesTest, TheGamesPreferencesFollowTheDataFolder) {
  // The data folder is shared by the whole process, so it is copied here and restored at the end.
  const fs::path previous = DataDir();
  std::string error;
  ASSERT_TRUE(SetDataDir(PathOf("first"), &error)) << error;
  Preferences::Get().SetInt("count", 1);
  ASSERT_TRUE(Preferences::Get().Save());
  ASSERT_TRUE(SetDataDir(PathOf("second"), &error)) << error;
  EXPECT_FALSE(Preferences::Get().HasKey("count"));
  EXPECT_EQ(Preferences::Get().Path(), (fs::path(PathOf("second")) / kPreferencesFile).string());
  // Back in the first folder, the saved 1 must come from that folder's file, since the second had
  // no count.
  ASSERT_TRUE(SetDataDir(PathOf("first"), &error)) << error;
  EXPECT_EQ(Preferences::Get().GetInt("count"), 1);
  SetDataDir(previous, &error);
}

}  // namespace
}  // namespace kb
