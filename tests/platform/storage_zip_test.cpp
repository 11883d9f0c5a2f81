/*
 * Packs folders with ZipFolder, unpacks archives with UnzipInto, and checks both the returned
 * Status and what ends up on disk. The fixture gives each test its own temporary folder holding an
 * empty "outside" folder, where an entry that escaped the target would show up. WriteZip builds
 * archives that ZipFolder itself would not produce, and DeclareSize then alters one on disk, so it
 * has to run after WriteZip. Exceptions logged during a test are counted through a log sink and
 * fail it in TearDown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <filesystem>

#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/zip.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

struct ZipEntry {
  std::string name;
  std::string content;
  uint32_t unixMode = 0;  // when set, recorded in the external attributes (S_IFLNK for a link)
};

// Builds an archive with libzip itself, taking names exactly as given: libzip lets "../" through.
void WriteZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const ZipEntry& entry : entries) {
    // The last argument, 0, leaves the buffer owned by the caller. libzip reads it only when
    // zip_close writes the archive, so the entries must stay alive and unchanged until then;
    // iterating by reference keeps the pointers on the caller's strings.
    zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
    // Unix modes sit in the upper 16 bits of the external attributes: S_IFLNK | 0777 is 0xA1FF,
    // stored as 0xA1FF0000. A mode of 0 leaves libzip's default attributes.
    if (entry.unixMode)
      zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entry.unixMode << 16);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// Rewrites the uncompressed size that an archive's one entry declares, in its local header and
// in the central directory, so that the archive lies about how much it unpacks to.
void DeclareSize(const fs::path& path, uint32_t size) {
  auto bytes = ReadFileBytes(path.string(), 1 << 24).Value();
  // Patches each place the signature occurs; sizeOffset counts from the signature's first byte.
  // The size is copied in host byte order, which matches the zip format on a little-endian
  // machine.
  auto patch = [&](const char* signature, size_t sizeOffset) {
    for (size_t i = 0; i + 4 <= bytes.size(); i++)
      if (std::memcmp(&bytes[i], signature, 4) == 0) std::memcpy(&bytes[i + sizeOffset], &size, 4);
  };
  // The central directory record has an extra two-byte version field before the ones it shares
  // with the local header, so its size field is at 24 instead of 22. Both are changed so that they
  // agree.
  patch("PK\x03\x04", 22);
  patch("PK\x01\x02", 24);
  ASSERT_TRUE(WriteFileAtomic(path.string(), bytes));
}

class StorageZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test binaries running at once, and the counter separates tests
    // within one process.
    root_ = fs::temp_directory_path() / fmt::format("kb-zip-{}-{}", getpid(), counter_++);
    fs::create_directories(root_ / "outside");
    sink_ = Log::AddSink([this](LogType type, std::string_view) {
      if (type == LogType::Exception) exceptions_++;
    });
  }
  void TearDown() override {
    // The sink captures this, so it must be removed before the fixture is destroyed.
    Log::RemoveSink(sink_);
    fs::remove_all(root_);
    EXPECT_EQ(exceptions_, 0);
  }
  // Every path under the test's folder, relative to it, links included but not followed.
  std::vector<std::string> Tree() const {
    std::vector<std::string> paths;
    for (auto& entry : fs::recursive_directory_iterator(root_))
      paths.push_back(fs::relative(entry.path(), root_).generic_string());
    // Directory iteration order is unspecified; sorting lets tests compare against a literal list.
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  fs::path root_;
  int sink_ = 0, exceptions_ = 0;
  // Static because gtest constructs a new fixture for each test; an ordinary member would restart
  // at 0.
  static inline int counter_ = 0;
};

TEST_F(StorageZipTest, FolderRoundTripsAndUnpackingOverwrites) {
  fs::path source = root_ / "source";
  fs::create_directories(source / "Saves");
  std::string big(300000, 'q');
  ASSERT_TRUE(WriteFileAtomic((source / "Saves/a.vepsave").string(), std::span((const uint8_t*)"{}", 2)));
  ASSERT_TRUE(
      WriteFileAtomic((source / "mod.vepmod").string(), std::span((const uint8_t*)big.data(), big.size())));
  fs::create_symlink("/etc/hostname", source / "link");  // left out, not followed
  fs::path archive = root_ / "pack.zip";
  // Not a valid archive, so packing succeeds only if it replaces the existing file.
  ASSERT_TRUE(WriteFileAtomic(archive.string(), std::span((const uint8_t*)"old", 3)));
  Status packed = ZipFolder(source.string(), archive.string());
  ASSERT_TRUE(packed) << packed.ErrorMessage();

  fs::path target = root_ / "target";
  fs::create_directories(target);
  ASSERT_TRUE(WriteFileAtomic((target / "mod.vepmod").string(), std::span((const uint8_t*)"stale", 5)));
  Status unpacked = UnzipInto(archive.string(), target.string());
  ASSERT_TRUE(unpacked) << unpacked.ErrorMessage();
  EXPECT_EQ(ReadFileText((target / "Saves/a.vepsave").string(), 100).Value(), "{}");
  EXPECT_EQ(ReadFileText((target / "mod.vepmod").string(), 1 << 20).Value(), big);
  // symlink_status examines the link itself, so even a dangling link would be found.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target / "link")));

  // Packing a folder that holds the archive leaves the archive out of itself.
  ASSERT_TRUE(ZipFolder(target.string(), (target / "self.zip").string()));
  // Only this second call runs with self.zip already in the folder.
  ASSERT_TRUE(ZipFolder(target.string(), (target / "self.zip").string()));
  fs::path again = root_ / "again";
  ASSERT_TRUE(UnzipInto((target / "self.zip").string(), again.string()));
  EXPECT_FALSE(fs::exists(again / "self.zip"));
  EXPECT_FALSE(ZipFolder((root_ / "outside").string(), (root_ / "empty.zip").string())) << "nothing to pack";
}

TEST_F(StorageZipTest, HostileArchivesAreRefusedAndWriteNothingOutside) {
  std::string absolute = (root_ / "outside/absolute").string();
  std::vector<ZipEntry> tooMany(kMaxZipEntries + 1);
  // Names must differ, as libzip refuses to add a duplicate.
  for (size_t i = 0; i < tooMany.size(); i++) tooMany[i].name = fmt::format("f{}", i);
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    // A fragment of the error message, so that a refusal for some other reason fails the case.
    const char* expected;
    ZipLimits limits{};
  };
  // In the last case each entry's 600 bytes fit the limit of 1000, but their sum of 1200 does not.
  const Case cases[] = {
      {"absolute", {{"fine", "a"}, {absolute, "x"}}, "absolute"},
      {"parent", {{"fine", "a"}, {"../outside/escaped", "x"}}, "\"..\""},
      {"parent inside", {{"sub/../../outside/escaped", "x"}}, "\"..\""},
      {"backslash", {{"..\\outside\\escaped", "x"}}, "'\\'"},
      {"empty component", {{"sub//file", "x"}}, "empty"},
      {"control character", {{"new\nline", "x"}}, "control"},
      {"symlink", {{"fine", "a"}, {"link", "../outside", S_IFLNK | 0777}}, "links"},
      {"too many entries", tooMany, "entries"},
      {"declared total",
       {{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}},
       "declares more",
       {.maxTotalBytes = 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path archive = root_ / "hostile.zip";
    WriteZip(archive, c.entries);
    Status status = UnzipInto(archive.string(), (root_ / "target").string(), c.limits);
    ASSERT_FALSE(status);
    EXPECT_NE(status.ErrorMessage().find(c.expected), std::string::npos) << status.ErrorMessage();
    // Checked before anything is written: not even the harmless entries are unpacked.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"hostile.zip", "outside"}));
  }
}

TEST_F(StorageZipTest, ABombWhoseDeclaredSizeLiesStopsAtTheDeclaredSize) {
  fs::path archive = root_ / "bomb.zip";
  // 4 MiB of zeros, about to be declared as 10 bytes, so a check of declared sizes alone would let
  // it pass.
  WriteZip(archive, {{"bomb", std::string(4 << 20, '\0')}});
  DeclareSize(archive, 10);
  Status status = UnzipInto(archive.string(), (root_ / "target").string());
  ASSERT_FALSE(status);
  EXPECT_NE(status.ErrorMessage().find("more than its declared 10 bytes"), std::string::npos)
      << status.ErrorMessage();
  EXPECT_FALSE(fs::exists(root_ / "target/bomb"));
  // The target folder may remain, but no partial or temporary file may.
  for (const auto& path : Tree())
    EXPECT_TRUE(path == "bomb.zip" || path == "outside" || path == "target") << path;
}

TEST_F(StorageZipTest, ALinkAlreadyInTheTargetIsNotFollowed) {
  fs::path target = root_ / "target";
  fs::create_directories(target);
  fs::create_symlink(root_ / "outside", target / "Saves");
  fs::path archive = root_ / "a.zip";
  // The name itself is harmless; only the link on disk leads outside.
  WriteZip(archive, {{"Saves/escaped", "x"}});
  EXPECT_FALSE(UnzipInto(archive.string(), target.string()));
  EXPECT_TRUE(fs::is_empty(root_ / "outside"));

  // A link where a file goes is replaced by the file; its target is untouched.
  fs::create_symlink(root_ / "outside/kept", target / "file");
  ASSERT_TRUE(WriteFileAtomic((root_ / "outside/kept").string(), std::span((const uint8_t*)"kept", 4)));
  WriteZip(archive, {{"file", "new"}});
  ASSERT_TRUE(UnzipInto(archive.string(), target.string()));
  EXPECT_EQ(ReadFileText((root_ / "outside/kept").string(), 10).Value(), "kept");
  EXPECT_EQ(ReadFileText((target / "file").string(), 10).Value(), "new");
}

TEST_F(StorageZipTest, NotAnArchiveIsAnError) {
  fs::path path = root_ / "fake.zip";
  // A valid local header signature followed by four bytes that form no header.
  ASSERT_TRUE(WriteFileAtomic(path.string(), std::span((const uint8_t*)"PK\x03\x04junk", 8)));
  EXPECT_FALSE(UnzipInto(path.string(), (root_ / "target").string()));
  EXPECT_FALSE(UnzipInto((root_ / "missing.zip").string(), (root_ / "target").string()));
}

}  // namespace
}  // namespace kb
