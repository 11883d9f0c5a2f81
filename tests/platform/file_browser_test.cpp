/*
 * Builds a small folder tree on disk and checks how FileBrowser lists it by kind, then checks its
 * path and size helpers on fixed values. The fixture makes the tree afresh before a test and
 * deletes it afterwards, so no test sees another's files. Names() flattens a listing to plain
 * names, with a slash after folders, so that order and filtering are compared in one go.
 */
#include "platform/services/file_browser.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

namespace kb {
namespace {

namespace fs = std::filesystem;

class FileBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / fmt::format("kb_browser_{}", ::getpid());
    fs::remove_all(root_);
    fs::create_directories(root_ / "zoo");
    fs::create_directories(root_ / "Alpha");
    fs::create_directories(root_ / ".cache");
    for (const char* name : {"b.PNG", "a.jpeg", "C.jpg", "song.mp3", "beep.WAV", "notes.txt", ".hidden.png"})
      std::ofstream(root_ / name) << "12345";
    fs::create_symlink(root_ / "zoo", root_ / "link to zoo");
    // The target does not exist, so this link must stay out of the image list despite its name.
    fs::create_symlink(root_ / "missing.png", root_ / "broken.png");
  }
  void TearDown() override { fs::remove_all(root_); }
  std::vector<std::string> Names(FileKind kind) {
    auto entries = FileBrowser::List(root_.string(), kind);
    EXPECT_TRUE(entries) << entries.ErrorMessage();
    std::vector<std::string> names;
    // EXPECT_TRUE does not end the function, so the value is read only on success.
    if (entries)
      for (auto& e : entries.Value()) names.push_back(e.name + (e.isFolder ? "/" : ""));
    return names;
  }
  fs::path root_;
};

TEST_F(FileBrowserTest, ListsFoldersFirstThenFilesOfTheKindByNameIgnoringCase) {
  EXPECT_EQ(Names(FileKind::Image),
            (std::vector<std::string>{"Alpha/", "link to zoo/", "zoo/", "a.jpeg", "b.PNG", "C.jpg"}));
  // beep.WAV is left out for its type, not its capitals: b.PNG is listed above.
  EXPECT_EQ(Names(FileKind::Audio), (std::vector<std::string>{"Alpha/", "link to zoo/", "zoo/", "song.mp3"}));
  auto entries = FileBrowser::List(root_.string(), FileKind::Audio);
  EXPECT_EQ(entries.Value().back().sizeBytes, 5u);
  EXPECT_EQ(entries.Value().back().path, (root_ / "song.mp3").string());
}

TEST_F(FileBrowserTest, RefusesWhatIsNoReadableFolderWithAMessage) {
  for (std::string path : {(root_ / "absent").string(), (root_ / "notes.txt").string(), std::string()}) {
    auto entries = FileBrowser::List(path, FileKind::Image);
    EXPECT_FALSE(entries) << path;
    EXPECT_FALSE(entries.ErrorMessage().empty());
  }
}

TEST(FileBrowser, ParentAndSizeText) {
  struct Case {
    const char* folder;
    const char* parent;
  };
  for (Case c : {Case{"/home/ann/Downloads", "/home/ann"}, Case{"/home/ann/", "/home"}, Case{"/home", "/"},
                 Case{"/", "/"}})
    EXPECT_EQ(FileBrowser::Parent(c.folder), c.parent) << c.folder;
  EXPECT_EQ(FileBrowser::SizeText(10), "10 B");
  // Units step by 1024: 2150 / 1024 = 2.0996 shows as 2.1, and 88200 / 1024 = 86.1 shows without a
  // decimal.
  EXPECT_EQ(FileBrowser::SizeText(2150), "2.1 KB");
  EXPECT_EQ(FileBrowser::SizeText(88200), "86 KB");
  EXPECT_EQ(FileBrowser::SizeText(3400000), "3.2 MB");
}

}  // namespace
}  // namespace kb
