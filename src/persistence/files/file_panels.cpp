/*
 * Carries out the file manager's panel actions: copying, deleting, packing and unpacking. Show
 * normalises paths, fills labels and works out whether the files lie in a game folder; later
 * actions rely on what it stored, so it has to run first. Copies go through the manager's
 * CopyInto, which may put a question instead of copying, and deletes share one base method. The
 * archive name is static state on FilesManager, written by the naming window and read by the zip
 * steps.
 */
#include "persistence/files/file_panels.h"

#include <filesystem>

#include "core/ui/open_confirmation.h"
#include "persistence/files/file_operations.h"
#include "persistence/files/files_manager.h"
#include "platform/math/random.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/zip.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace kb {

using namespace files;

namespace fs = std::filesystem;

namespace {

constexpr const char* kToDownloads = "Copy to downloads";
// The random part of a temporary folder's name: a whole number from -1000000 to 999999.
constexpr int kTempNumberMin = -1000000, kTempNumberEnd = 1000000;
constexpr int kTempNameTries = 100;

void SetText(const Ref<Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

std::string AlreadyThere(const std::string& name) {
  return name + " already exists, overwrite?";
}

// The delete question, naming what goes.
void AskDelete(const Ref<OpenConfirmation>& question, std::string text) {
  // A panel without a confirmation window deletes nothing: the request ends here.
  if (!question) return;
  question->confirmationText = std::move(text);
  question->Open();
}

std::string ToGameLabel(std::string_view gameFolder) {
  return gameFolder == kModsPathPart ? "Copy to mods" : "Copy to saves";
}

std::string GameFolderPath(std::string_view gameFolder) {
  // Drops the closing slash, so "/Mods/" becomes "/Mods" under the data folder.
  return FilesManager::DataPath() + std::string(gameFolder.substr(0, gameFolder.size() - 1));
}

}  // namespace

// ----- FileActionPanel -----

void FileActionPanel::NoCopy() {
  if (fileManager) fileManager->GetFiles();
}

bool FileActionPanel::InGameFolder(std::string_view gameFolder) const {
  // An exact text comparison, so `path` must already have forward slashes, which Show sees to. A
  // file in a subfolder does not count: with the data folder "/d", "/d/Mods/x/a.zip" differs from
  // "/d/Mods/a.zip".
  return path == FilesManager::DataPath() + std::string(gameFolder) + fileName;
}

void FileActionPanel::CopyTo(std::string_view gameFolder, bool overwrite, OpenConfirmation* question) {
  if (!fileManager) return;
  Ref<FilesManager> manager = fileManager;
  // One button serves both directions: a file already in the game folder goes out to downloads,
  // any other goes into the game folder. Only the downloads path can be empty here, since
  // GameFolderPath always adds a folder name.
  std::string folder = InGameFolder(gameFolder) ? FilesManager::DownloadsPath() : GameFolderPath(gameFolder);
  if (folder.empty()) {
    manager->ShowMessage("No download folder on this system", true);
    return;
  }
  auto outcome = manager->CopyInto(path, folder, fileName, overwrite, question, AlreadyThere(fileName));
  // Nothing has been copied yet, so there is no result to report and GetFiles is left out.
  if (outcome == FilesManager::CopyOutcome::Asked) {
    manager->ClearSelected();
    return;
  }
  if (outcome == FilesManager::CopyOutcome::Copied) manager->ShowMessage("Copied");
  manager->GetFiles();
  manager->ClearSelected();
}

// `doomed` may be the panel's own list, passed by reference, so its size is read for the message
// before ClearSelected runs. One failure does not stop the loop; the remaining files are still
// tried.
void FileActionPanel::Delete(const std::vector<std::string>& doomed) {
  if (!fileManager) return;
  Ref<FilesManager> manager = fileManager;
  int failed = 0;
  for (const std::string& file : doomed) {
    // A file that has already vanished is no failure: three paths with one gone still report "3
    // deleted" if the others go.
    if (!PathTaken(file)) continue;
    // RemoveFile refuses folders: only the listed files themselves are ever deleted.
    if (Status removed = RemoveFile(file); !removed) {
      Log::Warning("Files: " + removed.ErrorMessage());
      failed++;
    }
  }
  if (failed > 0)
    manager->ShowMessage(std::to_string(failed) + " could not be deleted", true);
  else
    manager->ShowMessage(doomed.size() == 1 ? "Deleted" : std::to_string(doomed.size()) + " deleted");
  manager->ClearSelected();
  manager->GetFiles();
}

// ----- SingleFileInfo -----

SaveFileInfo::SaveFileInfo() : SingleFileInfo(kSavesPathPart) {}
ModFileInfo::ModFileInfo() : SingleFileInfo(kModsPathPart) {}

void SingleFileInfo::Show() {
  SetText(textMesh, fileName);
  path = ForwardSlashes(path);
  SetText(moveButtonText, InGameFolder(gameFolder_) ? kToDownloads : ToGameLabel(gameFolder_));
}

void SingleFileInfo::Copy(bool overwrite) {
  CopyTo(gameFolder_, overwrite, copyConfirmationWindow.Get());
}

void SingleFileInfo::ConfirmationDelete() {
  AskDelete(confirmationWindow, "Delete " + fileName + "? This cannot be undone.");
}

void SingleFileInfo::Delete() {
  // The qualified name is needed because Delete() in this class hides the base method that takes a
  // list.
  FileActionPanel::Delete({path});
}

// ----- ZipFileInfo -----

void ZipFileInfo::Show() {
  path = ForwardSlashes(path);
  SetText(textMesh, fileName);
  flag = true;
  bool inSaves = InGameFolder(kSavesPathPart), inMods = InGameFolder(kModsPathPart);
  SetText(moveToSavesButtonText, inSaves ? kToDownloads : "Copy to saves");
  SetText(moveToModsButtonText, inMods ? kToDownloads : "Copy to mods");
  if (inSaves || inMods) flag = false;
  // The button and the check in Unzip rest on the same flag, so Show must run again whenever
  // `path` changes.
  if (zipButton) zipButton->SetActive(!flag);
}

void ZipFileInfo::CopyMods(bool overwrite) {
  CopyTo(kModsPathPart, overwrite, copyModsConfirmationWindow.Get());
}

void ZipFileInfo::CopySaves(bool overwrite) {
  CopyTo(kSavesPathPart, overwrite, copySavesConfirmationWindow.Get());
}

void ZipFileInfo::ConfirmationDelete() {
  AskDelete(confirmationWindow, "Delete " + fileName + "? This cannot be undone.");
}

void ZipFileInfo::Delete() {
  FileActionPanel::Delete({path});
}

void ZipFileInfo::Unzip() {
  // Archives are unpacked only into the game's own folders, as the hidden button says.
  if (flag || !fileManager) return;
  Ref<FilesManager> manager = fileManager;
  // The contents land beside the archive: "/d/Mods/a.zip" unpacks into "/d/Mods". Files of the
  // same name there are replaced without a question.
  Status unpacked = UnpackArchive(path, FolderOf(path));
  if (!unpacked) {
    Log::Warning("Files: " + unpacked.ErrorMessage());
    manager->ShowMessage(fileName + " was not unpacked: it is damaged or unsafe", true);
  } else {
    manager->ShowMessage("Unpacked");
  }
  manager->GetFiles();
}

// ----- SelectedFilesInfo -----

void SelectedFilesInfo::Show() {
  folderName = index == 1 ? std::string(kSavesPathPart) : std::string(kModsPathPart);
  SetText(textMesh, std::to_string(paths.size()) + " files selected");
  if (kindImage) kindImage->sprite = index == 1 ? saveSprite : modSprite;
  flag = true;
  // The first file speaks for the whole selection: its location alone sets the button's label and
  // the direction in which Copy sends every file. An empty selection counts as lying outside the
  // game folder.
  std::string first = paths.empty() ? std::string() : ForwardSlashes(paths.front());
  std::string firstName = fileNames.empty() ? std::string() : fileNames.front();
  if (FilesManager::DataPath() + folderName + firstName != first) {
    SetText(moveButtonText, ToGameLabel(folderName));
    flag = false;
  } else {
    SetText(moveButtonText, kToDownloads);
  }
}

void SelectedFilesInfo::Copy(bool overwrite) {
  if (!fileManager) return;
  Ref<FilesManager> manager = fileManager;
  // This flag runs opposite to the one in ZipFileInfo: here true means the files are in the game
  // folder and go out to downloads.
  std::string folder = flag ? FilesManager::DownloadsPath() : GameFolderPath(folderName);
  if (folder.empty()) {
    manager->ShowMessage("No download folder on this system", true);
    return;
  }
  int copied = 0;
  // paths[i] and fileNames[i] describe the same file; the double bound stops at the shorter list.
  for (size_t i = 0; i < paths.size() && i < fileNames.size(); i++) {
    auto outcome = manager->CopyInto(paths[i], folder, fileNames[i], overwrite, copyConfirmationWindow.Get(),
                                     AlreadyThere(fileNames[i]));
    // Files that led to a question or failed are not counted: five files with two asked about give
    // "3 copied".
    if (outcome == FilesManager::CopyOutcome::Copied) copied++;
  }
  if (copied > 0) manager->ShowMessage(std::to_string(copied) + " copied");
  manager->GetFiles();
  manager->ClearSelected();
}

void SelectedFilesInfo::ConfirmationDelete() {
  AskDelete(confirmationWindow,
            "Delete the " + std::to_string(paths.size()) + " selected files? This cannot be undone.");
}

void SelectedFilesInfo::Delete() {
  FileActionPanel::Delete(paths);
}

void SelectedFilesInfo::AskZipName() {
  if (zipConfirmationWindow) zipConfirmationWindow->Open();
}

// Places the archive beside the first selected file: "/d/Mods/a" with the name "pack" gives
// "/d/Mods/pack.zip". An empty selection has no folder to use and gives an empty path.
std::string SelectedFilesInfo::ArchivePath() const {
  if (paths.empty()) return {};
  return JoinPath(FolderOf(ForwardSlashes(paths.front())),
                  FilesManager::zipFileName + std::string(kZipExtension));
}

void SelectedFilesInfo::Zip() {
  if (!fileManager) return;
  Ref<FilesManager> manager = fileManager;
  Result<std::string> name = VetName(FilesManager::zipFileName);
  if (!name) {
    manager->ShowMessage("Choose another archive name: " + name.ErrorMessage(), true);
    return;
  }
  // Stored before ArchivePath is called, because that method builds the path from the static name
  // and not from a parameter.
  FilesManager::zipFileName = name.Value();
  if (paths.empty()) return;
  // An existing archive is not touched here; replacing it is left to ZipOverwrite, which does not
  // ask.
  if (PathTaken(ArchivePath())) {
    if (zipOverWriteConfirmationWindow) zipOverWriteConfirmationWindow->Open();
    return;
  }
  ZipOverwrite();
}

namespace {

// A fresh folder beside the archive for the files to pack; empty when none could be made.
std::string MakeTempFolder(const std::string& besides, const std::string& stem) {
  // The number follows the stem directly, so "pack" can become "pack42" or "pack-42". Any failure,
  // not just a taken name, uses up one of the tries.
  for (int attempt = 0; attempt < kTempNameTries; attempt++) {
    std::string folder =
        JoinPath(besides, stem + std::to_string(Rng().Range(kTempNumberMin, kTempNumberEnd)));
    std::error_code ec;
    if (fs::create_directory(folder, ec) && !ec) return folder;  // false: taken already
  }
  return {};
}

}  // namespace

void SelectedFilesInfo::ZipOverwrite() {
  if (!fileManager || paths.empty()) return;
  Ref<FilesManager> manager = fileManager;
  // Vetted again because this method can be called without Zip, and the shared name can change
  // through SetZipFileName between the two.
  Result<std::string> name = VetName(FilesManager::zipFileName);
  if (!name) {
    manager->ShowMessage("Choose another archive name: " + name.ErrorMessage(), true);
    return;
  }
  const std::string besides = FolderOf(ForwardSlashes(paths.front()));
  const std::string temp = MakeTempFolder(besides, name.Value());
  Status packed =
      temp.empty() ? Status(Error{besides + ": no temporary folder could be made"}) : Status(Done{});
  // `packed` is part of the condition, so the first file that fails stops the copying and no
  // archive is made from a partial set.
  for (size_t i = 0; packed && i < paths.size() && i < fileNames.size(); i++) {
    Result<std::string> vetted = VetName(fileNames[i]);
    if (!vetted) {
      packed = Error{fileNames[i] + ": " + vetted.ErrorMessage()};
      break;
    }
    Log::Info(paths[i] + " " + JoinPath(temp, vetted.Value()));
    // CopyOneFile accepts only regular files, so a selected folder or link makes the whole archive
    // fail.
    packed = CopyOneFile(paths[i], JoinPath(temp, vetted.Value()));
  }
  // The temporary folder lies beside the archive and does not contain it, so the archive cannot
  // pack itself.
  if (packed) packed = ZipFolder(temp, ArchivePath());
  // The temporary folder holds only the copies made above: it goes whatever happened.
  std::error_code ec;
  if (!temp.empty()) fs::remove_all(temp, ec);
  if (!packed) {
    Log::Warning("Files: " + packed.ErrorMessage());
    manager->ShowMessage("The archive could not be made", true);
  } else {
    manager->ShowMessage(name.Value() + std::string(kZipExtension) + " made");
  }
  manager->ClearSelected();
  manager->GetFiles();
}

// ----- SetZipFileName -----

void SetZipFileName::Set() {
  // Takes the text as typed; Zip and ZipOverwrite vet it before they build anything from it.
  if (textMesh) FilesManager::zipFileName = textMesh->GetText();
}

}  // namespace kb
