/*
 * Keeps one folder's listing, its rows and the selection in step. A change of folder sets
 * localPath and goes through GetFiles, which drops the open panel and the selection, lists the
 * folder and has SetFilesInContainer build a FileData row per entry. Opening a row goes through
 * FileData::Open, which picks the manager call for the row's kind; switching one goes through
 * EntrySwitched, which picks the panel by the number of selected paths. CopyInto copies a single
 * file, and when the name is taken it leaves the copy to the answer of a question.
 */
#include "persistence/files/files_manager.h"

#include <algorithm>

#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "core/ui/open_confirmation.h"
#include "persistence/files/file_operations.h"
#include "persistence/files/file_panels.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/services/file_browser.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

using namespace files;

namespace {

const Color kDoneColor = Color::FromHex("#9fd67a");     // a calm green
const Color kFailureColor = Color::FromHex("#ff8a6e");  // a warm red, readable on the dark window

// Stops at one character, so the root "/" stays as it is while "/a/b//" becomes "/a/b". Empty
// input stays empty.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string FilesManager::DownloadsPath() {
  if (!downloadsPathPC.empty()) return WithoutTrailingSlash(ForwardSlashes(downloadsPathPC));
  return WithoutTrailingSlash(DownloadDir().string());
}

std::string FilesManager::DataPath() {
  return WithoutTrailingSlash(DataDir().string());
}

void FilesManager::EnsureGameFolders() {
  // DataPath() ends without '/', so each part has to bring its own leading one. A failure with one
  // folder does not keep the other from being made.
  for (std::string_view folder : {kModsPathPart, kSavesPathPart})
    if (Status made = EnsureFolder(DataPath() + std::string(folder)); !made)
      Log::Warning("Files: " + made.ErrorMessage());
}

void FilesManager::OnStart() {
  EnsureGameFolders();
  localPath = DataPath();
  GetFiles();
}

void FilesManager::OpenGameFiles() {
  ClearStatus();
  ClearSelected();
  localPath = DataPath();
  GetFiles();
}

void FilesManager::OpenDownloads() {
  std::string downloads = DownloadsPath();
  // Checked before anything changes: without a download folder the present listing, selection and
  // panel all stay.
  if (downloads.empty()) {
    ShowMessage("No download folder on this system", true);
    return;
  }
  // A fresh account may have none yet; the player asked for it, so it is made.
  if (Status made = EnsureFolder(downloads); !made) Log::Warning("Files: " + made.ErrorMessage());
  localPath = downloads;
  ClearStatus();
  ClearSelected();
  GetFiles();
}

void FilesManager::OpenDirectory(const std::string& path) {
  ClearStatus();
  // Brought to the same form as DataPath(), because SetFilesInContainer compares the two as plain
  // strings to decide on the "Back" row; a trailing '/' would make the data folder look like
  // another one.
  localPath = WithoutTrailingSlash(ForwardSlashes(path));
  ClearSelected();
  GetFiles();
}

void FilesManager::ClearStatus() {
  if (statusText) statusText->text.clear();
}

void FilesManager::ClosePanel() {
  if (localFunctionButton_) World::Get().Destroy(localFunctionButton_);
  localFunctionButton_ = {};
  if (panelHint) panelHint->SetActive(true);
}

void FilesManager::GetFiles() {
  ClosePanel();
  // The rows are made again with their switches off: the selection goes with them.
  selectedPaths.clear();
  selectedIndex = -1;
  Result<std::vector<std::string>> listed = ListFileEntries(localPath);
  if (!listed) {
    Log::Warning("Files: " + listed.ErrorMessage());
    // The rows are rebuilt even on failure: those of the former folder go, and a "Back" row can
    // still lead out of the one that cannot be opened.
    files.clear();
    SetFilesInContainer();
    ShowFolderMessage("This folder cannot be opened.");
    return;
  }
  files = std::move(listed.Value());
  Log::Info("Files: " + std::to_string(files.size()));
  for (const std::string& path : files) Log::Info("[+] " + FileNameOf(path));
  SetFilesInContainer();
  ShowFolderMessage(files.empty() ? "Nothing to show here: no folders, saves, mods or archives." : "");
}

void FilesManager::ShowFolderMessage(const std::string& text) {
  if (!messageText) return;
  messageText->text = text;
  messageText->Object().SetActive(!text.empty());
}

void FilesManager::SetFilesInContainer() {
  if (pathText) pathText->text = localPath;
  for (const Ref<FileData>& entry : entries_)
    if (entry) {
      entry->Object().SetActive(false);  // leaves the layout now; destroyed at the end of the frame
      World::Get().Destroy(entry->ObjectRef());
    }
  entries_.clear();
  // Has to be compared before listedPath_ is overwritten on the next line. It starts out empty, so
  // the first listing counts as a new folder.
  const bool newFolder = listedPath_ != localPath;
  listedPath_ = localPath;
  if (newFolder && filesContainer && filesContainer->Parent())
    if (auto* scroll = filesContainer->Parent()->Get<ScrollRect>()) {
      scroll->StopMovement();
      scroll->SetNormalizedPosition({0, 1});  // a new folder shows from its top; the same one stays put
    }
  std::string parent = FileBrowser::Parent(localPath);
  // No way up from the data folder, nor from a folder that is its own parent, as the root is.
  // Elsewhere, the download folder included, "Back" leads to the real parent.
  if (localPath != DataPath() && parent != localPath) AddEntry("Back", parent, kBackEntry, true);
  for (const std::string& path : files) {
    std::string name = FileNameOf(path);
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is not taken for a folder here.
    // The error code overload keeps an entry that vanished since the listing from throwing; it
    // simply counts as no folder.
    bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(path, ec));
    AddEntry(name, path, KindOfEntry(name, folder), false);
  }
  // The new rows are all switchable at first; this applies the present selection, if there is one,
  // to them.
  UpdateSelected();
}

void FilesManager::AddEntry(const std::string& label, const std::string& path, int kind, bool isBack) {
  if (!fileButton || !filesContainer) return;
  Ref<SceneObject> row = World::Get().Instantiate(fileButton.Root(), filesContainer);
  row->name = label;
  FileData* entry = row->Get<FileData>();
  if (!entry) return;
  if (entry->textMesh) entry->textMesh->text = label;
  // These fields must be in place before OnStart below, which derives the icon, the path's form
  // and the switch from them.
  entry->filesManager = this;
  entry->path = path;
  entry->index = kind;
  entry->isBack = isBack;
  entry->isDirectory = kind == kFolderEntry || kind == kBackEntry;
  entry->OnStart();  // shows the kind now, so the list is right in this very frame
  entry->SetToggleable(true);
  entries_.push_back(entry);
}

Ref<SceneObject> FilesManager::MakePanel(const Template& panel) {
  // Closing comes before the template check, so at most one panel exists, and a missing template
  // leaves the hint showing instead of an outdated panel.
  ClosePanel();
  if (!panel || !functionsContainer) return {};
  localFunctionButton_ = World::Get().Instantiate(panel.Root(), functionsContainer);
  if (panelHint) panelHint->SetActive(false);
  return localFunctionButton_;
}

namespace {

// Hands a fresh panel what it works on, before the caller's Show(). Gives null when no panel was
// made or when it lacks the Panel component, and the callers then show nothing.
template <class Panel>
Panel* Fill(Ref<SceneObject> panel, FilesManager& manager, const std::string& path,
            const std::string& fileName) {
  Panel* info = panel ? panel->Get<Panel>() : nullptr;
  if (!info) return nullptr;
  info->fileManager = &manager;
  info->path = ForwardSlashes(path);
  info->fileName = fileName;
  return info;
}

}  // namespace

void FilesManager::OpenSaveFile(const std::string& path, const std::string& fileName) {
  if (auto* info = Fill<SaveFileInfo>(MakePanel(saveFileButton), *this, path, fileName)) info->Show();
}

void FilesManager::OpenModFile(const std::string& path, const std::string& fileName) {
  if (auto* info = Fill<ModFileInfo>(MakePanel(modFileButton), *this, path, fileName)) info->Show();
}

void FilesManager::OpenZipFile(const std::string& path, const std::string& fileName) {
  if (auto* info = Fill<ZipFileInfo>(MakePanel(zipFileButton), *this, path, fileName)) info->Show();
}

void FilesManager::OpenSelectedFile(const std::string& path, const std::string& fileName) {
  auto* info = Fill<SelectedFilesInfo>(MakePanel(selectedFilesButton), *this, path, fileName);
  if (!info) return;
  info->paths = selectedPaths;
  info->fileNames.clear();
  // Kept parallel to paths: the name at position i belongs to the path at position i.
  for (const std::string& p : selectedPaths) info->fileNames.push_back(FileNameOf(p));
  // The kind of the selection, not the text after a name's first '.': "my.car.vepsave" is a save.
  info->index = selectedIndex == kModEntry ? 0 : 1;
  info->Show();
}

// Updates the selection, then replaces the panel to match it: none selected closes it, one opens
// the panel of its kind, two or more open the shared one. With saves A and B on, switching A off
// leaves one path, so B's own panel opens.
void FilesManager::EntrySwitched(FileData& entry, bool on) {
  if (on) {
    selectedIndex = entry.index;
    // Switching on a path that is already selected adds no second copy, so the count below stays
    // the number of distinct files.
    if (std::find(selectedPaths.begin(), selectedPaths.end(), entry.path) == selectedPaths.end())
      selectedPaths.push_back(entry.path);
  } else {
    std::erase(selectedPaths, entry.path);
  }
  if (selectedPaths.size() >= 2) {
    OpenSelectedFile(entry.path, FileNameOf(entry.path));
  } else if (selectedPaths.size() == 1) {
    const std::string& only = selectedPaths.front();
    // `entry` may be the one just switched off, but its kind still holds for the remaining path,
    // since UpdateSelected limits a selection to one kind.
    if (entry.index == kModEntry)
      OpenModFile(only, FileNameOf(only));
    else
      OpenSaveFile(only, FileNameOf(only));
  } else {
    ClosePanel();
  }
  UpdateSelected();
}

void FilesManager::UpdateSelected() {
  if (selectedPaths.empty()) selectedIndex = -1;
  // Rows of other kinds lose Open() as well as their switch, so folders and "Back" do not respond
  // until the selection is empty again.
  for (const Ref<FileData>& entry : entries_)
    if (entry) entry->SetToggleable(selectedIndex < 0 || entry->index == selectedIndex);
}

void FilesManager::ClearSelected() {
  selectedIndex = -1;
  selectedPaths.clear();
  for (const Ref<FileData>& entry : entries_) {
    if (!entry) continue;
    // Without notification, because a notified change would come back through OnValueChanged into
    // EntrySwitched and open or close panels halfway through the clearing.
    if (entry->toggle) entry->toggle->SetIsOnWithoutNotify(false);
    entry->SetToggleable(true);
  }
}

void FilesManager::ShowMessage(const std::string& text, bool failure) {
  if (failure) Log::Warning("Files: " + text);
  if (statusText) {
    statusText->text = text;
    statusText->color = failure ? kFailureColor : kDoneColor;
  }
  if (Logger* logger = GlobalSetting::logger.Get()) logger->Log(text);
}

// Checks the name, makes the folder, then looks for an existing target. Asked means that nothing
// has been copied yet, so a caller must not report success on it; the outcome is shown when the
// question is answered.
FilesManager::CopyOutcome FilesManager::CopyInto(const std::string& source, const std::string& folder,
                                                 const std::string& name, bool overwrite,
                                                 const OpenConfirmation* question, std::string questionText) {
  Result<std::string> vetted = VetName(name);
  if (!vetted) {
    ShowMessage("\"" + name + "\" cannot be copied: " + vetted.ErrorMessage(), true);
    return CopyOutcome::Failed;
  }
  if (Status made = EnsureFolder(folder); !made) {
    Log::Warning("Files: " + made.ErrorMessage());
    ShowMessage("Cannot make the folder " + folder, true);
    return CopyOutcome::Failed;
  }
  const std::string target = JoinPath(folder, vetted.Value());
  if (PathTaken(target) && !overwrite) {
    // Without a question to ask, the refusal shows no message; the caller learns of it from Failed
    // alone.
    if (!question) return CopyOutcome::Failed;
    // A question of its own on the manager, which outlives the panel: its yes replaces this one
    // file, whatever else was asked about at the same time.
    OpenConfirmation& ask = Object().Add<OpenConfirmation>();
    // `question` is read during this call only. The handlers below capture the strings by value
    // and not the pointer, as the panel that owns it may be gone by the time of the answer.
    ask.confirmationObject = question->confirmationObject;
    ask.confirmationContainer = question->confirmationContainer;
    ask.confirmationText = questionText.empty() ? question->confirmationText : std::move(questionText);
    Ref<FilesManager> self = this;
    Ref<OpenConfirmation> askRef = &ask;
    ask.boundEvent = [self, askRef, source, folder, name] {
      if (!self) return;
      // Goes through the whole method again, so the name and the folder are checked anew. With
      // overwrite true the question branch is not entered, which is why null will do here.
      if (self->CopyInto(source, folder, name, true, nullptr) == CopyOutcome::Copied)
        self->ShowMessage(name + " replaced");
      // Comes after the message: GetFiles leaves statusText alone, so "replaced" or the failure
      // stays readable above the new listing.
      self->GetFiles();
      World::Get().Destroy(Ref<Component>(askRef));
    };
    ask.closeBoundEvent = [self, askRef] {
      if (!self) return;
      self->GetFiles();
      World::Get().Destroy(Ref<Component>(askRef));
    };
    ask.Open();
    return CopyOutcome::Asked;
  }
  if (Status copied = CopyOneFile(source, target); !copied) {
    Log::Warning("Files: " + copied.ErrorMessage());
    ShowMessage(name + " could not be copied", true);
    return CopyOutcome::Failed;
  }
  return CopyOutcome::Copied;
}

// ----- FileData -----

void FileData::OnStart() {
  // A kind outside the icon table leaves the sprite as it was.
  if (icon && index >= 0 && index < int(modeIcons.size())) icon->sprite = modeIcons[size_t(index)];
  if (!isBack && isDirectory) path = ForwardSlashes(path);
  if (toggle) toggle->Object().SetActive(Selectable() && canBeToggled);
}

bool FileData::Selectable() const {
  return index == kSaveEntry || index == kModEntry;
}

void FileData::SetToggleable(bool on) {
  canBeToggled = on;
  if (toggle) toggle->Object().SetActive(Selectable() && on);
}

void FileData::Open() {
  // The same flag that hides the switch blocks opening, which keeps a panel of another kind from
  // replacing that of the current selection.
  if (!canBeToggled || !filesManager) return;
  std::string label = FileNameOf(path);
  switch (index) {
    case kFolderEntry:
    case kBackEntry:
      filesManager->OpenDirectory(path);
      break;
    case kSaveEntry:
      filesManager->OpenSaveFile(path, label);
      break;
    case kModEntry:
      filesManager->OpenModFile(path, label);
      break;
    case kZipEntry:
      filesManager->OpenZipFile(path, label);
      break;
    default:
      break;
  }
}

void FileData::OnValueChanged() {
  if (!toggle || !filesManager) return;
  filesManager->EntrySwitched(*this, toggle->IsOn());
}

}  // namespace kb
