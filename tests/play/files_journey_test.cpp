// Journeys through the file manager by touch: from the main menu, a save copied to the download
// folder and back, overwrite questions answered one file at a time, two saves zipped and unzipped,
// one deleted, and a hostile archive refused without writing anything outside its folder.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "lib/game_fixture.h"
#include "persistence/files/file_operations.h"
#include "persistence/files/files_manager.h"
#include "platform/storage/file.h"

namespace kb {

using namespace files;
namespace {

namespace fs = std::filesystem;

class FilesJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    downloads_ = DataDir() / "player downloads";
    fs::create_directories(downloads_);
    FilesManager::downloadsPathPC = downloads_.string();
    fs::create_directories(Saves());
    Put(Saves() / "car.vepsave", "car");
    Put(Saves() / "tower.vepsave", "tower");
  }
  void TearDown() override {
    FilesManager::downloadsPathPC.clear();
    FilesManager::zipFileName.clear();
    GameTest::TearDown();
  }

  fs::path Saves() const { return DataDir() / "Saves"; }
  static void Put(const fs::path& path, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(path.string(),
                                std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  }
  static std::string Text(const fs::path& path) {
    auto text = ReadFileText(path.string(), 1 << 20);
    return text ? text.Value() : "(missing)";
  }
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Taps the front-most control named `name` (and labelled `label`, when given).
  void Tap(const std::string& name, const std::string& label = {}) {
    for (const UiControl& control : driver().Controls()) {
      if (control.name != name || (!label.empty() && control.label != label)) continue;
      const Vec2 centre(control.rect.x + control.rect.z / 2, control.rect.y + control.rect.w / 2);
      std::string error;
      ASSERT_TRUE(driver().Touch(0, "down", centre, &error)) << error;
      ASSERT_TRUE(driver().Touch(0, "up", centre, &error)) << error;
      Wait(0.4f);
      return;
    }
    std::string seen;
    for (const UiControl& control : driver().Controls())
      seen += "[" + control.name + ": " + control.label + "] ";
    FAIL() << "no control " << name << " " << label << " among " << seen;
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  bool Shows(const std::string& text) {
    for (const std::string& t : driver().Texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  bool ShowsExactly(const std::string& text) {
    const std::vector<std::string> texts = driver().Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // From the menu of a first start: the consent first, then the files button.
  void OpenFileManager() {
    Wait(0.5f);
    Tap("Accept");
    Tap("Files");
  }
  void OpenSaves() {
    Tap("Game files");
    Tap("Open", "Saves");
  }
  void SelectSaves(std::initializer_list<const char*> names) {
    for (const char* name : names) Tap("Select", name);
  }
  // Zips the selection by touch: the archive button, its name typed, then the window's Zip.
  void ZipAs(const std::string& name) {
    Tap("Zip");
    Tap("Archive name");
    driver().Type(name + "\n");
    Tap("Zip", "Zip");
  }

  fs::path downloads_;
};

TEST_F(FilesJourneyTest, SavesTravelToTheDownloadFolderAndBack) {
  OpenFileManager();
  // The data folder is the top of the game's files: no way back above it.
  for (const UiControl& control : driver().Controls()) EXPECT_NE(control.label, "Back");
  OpenSaves();
  Tap("Open", "car.vepsave");
  Tap("Copy", "Copy to downloads");
  EXPECT_EQ(Text(downloads_ / "car.vepsave"), "car");

  // Edited outside the game, then brought back: the question names the file and yes replaces it.
  Put(downloads_ / "car.vepsave", "car, edited");
  Tap("Downloads");
  Tap("Open", "car.vepsave");
  Tap("Copy", "Copy to saves");
  EXPECT_TRUE(Shows("car.vepsave already exists, overwrite?"));
  Tap("Yes");
  EXPECT_EQ(Text(Saves() / "car.vepsave"), "car, edited");

  // Two questions at once: each answer concerns its own file only.
  Put(downloads_ / "tower.vepsave", "tower, edited");
  Put(downloads_ / "car.vepsave", "car, edited twice");
  Tap("Downloads");
  SelectSaves({"car.vepsave", "tower.vepsave"});
  Tap("Copy", "Copy to saves");
  EXPECT_TRUE(Shows("car.vepsave already exists, overwrite?"));
  EXPECT_TRUE(Shows("tower.vepsave already exists, overwrite?"));
  Tap("Yes");  // the front question: the last asked, tower's
  Tap("No");
  EXPECT_EQ(Text(Saves() / "tower.vepsave"), "tower, edited");
  EXPECT_EQ(Text(Saves() / "car.vepsave"), "car, edited") << "refusing car's question keeps car";

  // With a save selected, a mod beside it can be neither switched on nor opened.
  Put(downloads_ / "rocket.vepmod", "rocket");
  Tap("Downloads");
  SelectSaves({"car.vepsave"});
  Tap("Open", "rocket.vepmod");
  EXPECT_TRUE(ShowsExactly("Save")) << "the save's panel stays open";
  EXPECT_FALSE(ShowsExactly("Mod"));
  for (const UiControl& control : driver().Controls())
    EXPECT_FALSE(control.name == "Select" && control.label == "rocket.vepmod");
  SelectSaves({"car.vepsave"});  // switched off again: the mod opens
  Tap("Open", "rocket.vepmod");
  EXPECT_TRUE(ShowsExactly("Mod"));
}

TEST_F(FilesJourneyTest, TwoSavesAreZippedUnzippedAndDeleted) {
  OpenFileManager();
  OpenSaves();

  // A name that would leave the folder is refused and writes nothing.
  SelectSaves({"car.vepsave", "tower.vepsave"});
  ZipAs("../pack");
  EXPECT_TRUE(Shows("Choose another archive name"));
  EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"car.vepsave", "tower.vepsave"}));
  EXPECT_FALSE(fs::exists(DataDir() / "pack.zip"));

  // The selection stays for another try.
  ZipAs("pack");
  EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"car.vepsave", "pack.zip", "tower.vepsave"}))
      << "the archive beside the saves, no temporary folder left";

  // A second archive of the same name asks first.
  SelectSaves({"car.vepsave", "tower.vepsave"});
  ZipAs("pack");
  EXPECT_TRUE(Shows("Replace it?"));
  Tap("No");

  // A file gone before it is packed: no archive, and no temporary folder left behind.
  SelectSaves({"car.vepsave", "tower.vepsave"});
  fs::remove(Saves() / "tower.vepsave");
  ZipAs("lost");
  EXPECT_TRUE(Shows("The archive could not be made"));
  EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"car.vepsave", "pack.zip"}));

  SelectSaves({"car.vepsave"});
  Tap("Delete");
  Tap("Yes");
  EXPECT_FALSE(fs::exists(Saves() / "car.vepsave"));

  Tap("Open", "pack.zip");
  Tap("Unzip");
  EXPECT_EQ(Text(Saves() / "car.vepsave"), "car");
  EXPECT_EQ(Text(Saves() / "tower.vepsave"), "tower");

  // In the download folder an archive has no unpack button.
  ASSERT_TRUE(CopyOneFile((Saves() / "pack.zip").string(), (downloads_ / "pack.zip").string()));
  Tap("Downloads");
  Tap("Open", "pack.zip");
  for (const UiControl& control : driver().Controls()) EXPECT_NE(control.name, "Unzip");
}

TEST_F(FilesJourneyTest, AHostileArchiveIsRefusedAndWritesNothingOutside) {
  int error = 0;
  zip_t* archive = zip_open((Saves() / "evil.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  static const char kContent[] = "{}";
  for (const char* name : {"fine.vepsave", "../escaped.vepsave"}) {
    zip_source_t* source = zip_source_buffer(archive, kContent, 2, 0);
    ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_RAW), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);

  OpenFileManager();
  OpenSaves();
  Tap("Open", "evil.zip");
  Tap("Unzip");
  EXPECT_TRUE(Shows("evil.zip was not unpacked"));
  EXPECT_FALSE(fs::exists(DataDir() / "escaped.vepsave"));
  EXPECT_FALSE(fs::exists(Saves() / "fine.vepsave")) << "refused whole, before anything is written";
}

}  // namespace
}  // namespace kb
