/*
 * Runs the file operations against a real scratch folder, which the fixture makes anew before each
 * test and deletes afterwards. Tests lay out files, folders, links and archives there through the
 * fixture's helpers, call one operation, then look at what is on disk. The name and path functions
 * need no disk and are checked on plain strings. Failure cases check the returned result and also
 * that the target folder was left untouched.
 */
#include "persistence/files/file_operations.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>

#include <filesystem>

#include "platform/storage/file.h"

namespace kb {

using namespace files;
namespace {

namespace fs = std::filesystem;

class FileOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders. Tests
    // within one process run in turn and share the path.
    root_ = fs::temp_directory_path() / ("kb-files-" + std::to_string(getpid()));
    // Clears what a run that ended before TearDown may have left under the same id. A missing
    // folder is no error here.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // A name may contain a folder, as in "Saves/b.vepsave"; the tests make that folder first. A
  // failed ASSERT leaves this helper but not the test that called it.
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic((root_ / name).string(),
                                std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  }
  // An archive of (name, content) entries, names taken exactly as given.
  void WriteZip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE drops the content of an archive already at that path, so it holds just the
    // given entries.
    zip_t* archive = zip_open((root_ / name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // The entries are bound by reference because zip_source_buffer does not copy: libzip reads the
    // bytes at zip_close, so they must live until then. A copy made per loop turn would be gone by
    // that time.
    for (const auto& [entry, content] : entries)
      ASSERT_GE(zip_file_add(archive, entry.c_str(),
                             zip_source_buffer(archive, content.data(), content.size(), 0), ZIP_FL_ENC_RAW),
                0);
    ASSERT_EQ(zip_close(archive), 0);
  }
  // Looks at one level only and sorts, since directory_iterator promises no order.
  std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const std::string& name) { return ReadFileText((root_ / name).string(), 1 << 20).Value(); }
  fs::path root_;
};

// The kind comes from the real extension (after the last '.'), compared exactly; a folder is a
// folder whatever its name says.
TEST(FileEntryKindTest, KindIsTheRealExtensionAndFoldersAreFolders) {
  struct Case {
    const char* name;
    bool folder;
    int kind;
  };
  // "pack.zip" appears twice to show that the folder flag outweighs the extension. -1 means no
  // listed kind, which includes a bare "vepsave" and a name whose one dot comes first.
  const Case cases[] = {
      {"car.vepsave", false, kSaveEntry},
      {"my.car.vepsave", false, kSaveEntry},
      {"rocket.vepmod", false, kModEntry},
      {"vepmod.vepsave", false, kSaveEntry},
      {"pack.zip", false, kZipEntry},
      {"pack.zip", true, kFolderEntry},
      {"Saves", true, kFolderEntry},
      {"car.VEPSAVE", false, -1},
      {"car.vepsave.txt", false, -1},
      {"vepsave", false, -1},
      {".vepsave", false, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfEntry(c.name, c.folder), c.kind) << c.name;
}

TEST(FileEntryKindTest, NamesAndFoldersOfPaths) {
  EXPECT_EQ(FileNameOf("/a/b/car.vepsave"), "car.vepsave");
  EXPECT_EQ(FileNameOf("C:\\d\\car.vepsave"), "car.vepsave");
  EXPECT_EQ(FolderOf("/a/b/car.vepsave"), "/a/b");
  // A slash at the end does not count as an empty last name: the folder of "/a/b/" is that of
  // "/a/b".
  EXPECT_EQ(FolderOf("/a/b/"), "/a");
  EXPECT_EQ(FolderOf("/a"), "/");
}

// Folders come first, then the listed kinds of file; other files, hidden names and links (to files
// and to folders) stay out.
TEST_F(FileOperationsTest, ListingShowsFoldersThenSavesModsAndArchivesOnly) {
  fs::create_directories(root_ / "b folder");
  // A folder with an archive's name must be listed among the folders, ahead of "b folder".
  fs::create_directories(root_ / "a.zip");
  fs::create_directories(root_ / ".hidden");
  Write("car.vepsave", "{}");
  Write("rocket.vepmod", "{}");
  Write("pack.zip", "PK");
  Write("notes.txt", "x");
  Write(".secret.vepsave", "{}");
  fs::create_symlink(root_ / "car.vepsave", root_ / "link.vepsave");
  fs::create_directory_symlink("/", root_ / "root link");

  auto listed = ListFileEntries(root_.string());
  ASSERT_TRUE(listed) << listed.ErrorMessage();
  std::vector<std::string> names;
  // The order is kept as returned, unsorted, because it is part of what is tested.
  for (const std::string& path : listed.Value()) names.push_back(FileNameOf(path));
  EXPECT_EQ(names,
            (std::vector<std::string>{"a.zip", "b folder", "car.vepsave", "pack.zip", "rocket.vepmod"}));
  EXPECT_FALSE(ListFileEntries((root_ / "missing").string()));
}

TEST_F(FileOperationsTest, CopyReplacesTheTargetAndRefusesWhatIsNoFile) {
  Write("a.vepsave", "new");
  Write("b.vepsave", "old");
  ASSERT_TRUE(CopyOneFile((root_ / "a.vepsave").string(), (root_ / "b.vepsave").string()));
  EXPECT_EQ(Read("b.vepsave"), "new");
  // The source must survive a copy onto itself; emptying the target before reading would lose it.
  EXPECT_TRUE(CopyOneFile((root_ / "a.vepsave").string(), (root_ / "a.vepsave").string())) << "onto itself";
  EXPECT_EQ(Read("a.vepsave"), "new");

  fs::create_directories(root_ / "folder.vepsave");
  // A folder as target is refused outright; the file is not placed inside it.
  EXPECT_FALSE(CopyOneFile((root_ / "a.vepsave").string(), (root_ / "folder.vepsave").string()));
  EXPECT_TRUE(fs::is_empty(root_ / "folder.vepsave"));
  EXPECT_FALSE(CopyOneFile((root_ / "folder.vepsave").string(), (root_ / "c.vepsave").string()));
  fs::create_symlink(root_ / "a.vepsave", root_ / "link.vepsave");
  EXPECT_FALSE(CopyOneFile((root_ / "link.vepsave").string(), (root_ / "c.vepsave").string()));
  EXPECT_FALSE(fs::exists(root_ / "c.vepsave"));
}

TEST_F(FileOperationsTest, UnpackingReplacesFilesAndMakesFolders) {
  fs::create_directories(root_ / "Saves");
  Write("Saves/b.vepsave", "old");
  WriteZip("pack.zip", {{"sub/a.vepsave", "a"}, {"b.vepsave", "new"}});
  ASSERT_TRUE(UnpackArchive((root_ / "pack.zip").string(), (root_ / "Saves").string()));
  EXPECT_EQ(Read("Saves/sub/a.vepsave"), "a");
  EXPECT_EQ(Read("Saves/b.vepsave"), "new");
  EXPECT_EQ(Names(root_ / "Saves"), (std::vector<std::string>{"b.vepsave", "sub"}))
      << "no temporary folder left";
}

// An archive that fails part way (a file larger than it declared, a folder of it meeting a link to
// elsewhere) leaves the folder as it was: nothing half unpacked, nothing written through the link.
TEST_F(FileOperationsTest, AFailedUnpackLeavesTheFolderAsItWas) {
  fs::create_directories(root_ / "Saves");
  fs::create_directories(root_ / "outside");
  fs::create_directory_symlink(root_ / "outside", root_ / "Saves" / "sub");
  WriteZip("linked.zip", {{"first.vepsave", "1"}, {"sub/escaped.vepsave", "x"}});
  EXPECT_FALSE(UnpackArchive((root_ / "linked.zip").string(), (root_ / "Saves").string()));
  EXPECT_TRUE(fs::is_empty(root_ / "outside"));

  // The entry really holds 600 bytes, far more than the single byte it will claim.
  WriteZip("liar.zip", {{"first.vepsave", "1"}, {"second.vepsave", std::string(600, 'x')}});
  // Both entries now declare one byte: the second outgrows its declaration while unpacking.
  auto bytes = ReadFileBytes((root_ / "liar.zip").string(), 1 << 20).Value();
  const uint32_t one = 1;
  // The uncompressed size sits 22 bytes into a local header and 24 bytes into a central directory
  // record. Both are patched so the two declarations agree. The first entry does hold one byte, so
  // its claim stays true.
  for (size_t i = 0; i + 4 <= bytes.size(); i++) {
    if (std::memcmp(&bytes[i], "PK\x03\x04", 4) == 0) std::memcpy(&bytes[i + 22], &one, 4);
    if (std::memcmp(&bytes[i], "PK\x01\x02", 4) == 0) std::memcpy(&bytes[i + 24], &one, 4);
  }
  ASSERT_TRUE(WriteFileAtomic((root_ / "liar.zip").string(), bytes));
  EXPECT_FALSE(UnpackArchive((root_ / "liar.zip").string(), (root_ / "Saves").string()));
  // Covers both archives: "first.vepsave" comes ahead of the failing entry in each, yet must not
  // remain. The link was there before.
  EXPECT_EQ(Names(root_ / "Saves"), (std::vector<std::string>{"sub"}));
}

}  // namespace
}  // namespace kb
