// The file manager: an in-game browser over the data folder (with its "Saves" and "Mods") and the
// player's download folder. It lists folders, saves, mods and zip archives, lets the player select
// several saves or several mods, and opens one action panel at a time (file_panels.h) to copy,
// delete, zip or unzip them. The screen (content/files/) makes the templates and binds the buttons.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class FileData;
class Image;
class OpenConfirmation;
class Text;
class Toggle;

class FilesManager : public Component {
 public:
  std::vector<std::string> files;          // the current folder's entries: subfolders, then files
  std::vector<std::string> selectedPaths;  // in the order they were switched on
  Ref<SceneObject> filesContainer;         // the list's rows go here
  Ref<SceneObject> functionsContainer;     // the open action panel goes here
  // Made by the screen: one list row (carrying FileData) and the action panels.
  Template fileButton, modFileButton, saveFileButton, zipFileButton, selectedFilesButton;
  std::string localPath;       // the folder shown
  int selectedIndex = -1;      // the kind of the selected entries, -1 with none
  Ref<Text> pathText;          // the screen's line naming the folder shown
  Ref<Text> messageText;       // why the list is empty, when it is
  Ref<Text> statusText;        // what the last operation did, or why it failed
  Ref<SceneObject> panelHint;  // shown in the action area while no panel is open

  // The download folder in use: this override when set, else the system's (XDG, ~/Downloads).
  static inline std::string downloadsPathPC;
  static inline std::string zipFileName;  // the name for the next archive, without ".zip"
  static std::string DownloadsPath();
  // The data folder, with '/' and no trailing '/'.
  static std::string DataPath();
  // Makes the game's own folders ("Saves", "Mods") in the data folder, warning of any that fails.
  static void EnsureGameFolders();

  void OnStart() override;

  void OpenGameFiles();
  void OpenDownloads();
  void OpenDirectory(const std::string& path);
  void OpenSaveFile(const std::string& path, const std::string& fileName);
  void OpenModFile(const std::string& path, const std::string& fileName);
  void OpenZipFile(const std::string& path, const std::string& fileName);
  void OpenSelectedFile(const std::string& path, const std::string& fileName);
  // Lists localPath again and rebuilds the list; closes the open panel and clears the selection.
  void GetFiles();
  void SetFilesInContainer();
  // With a selection, only entries of its kind can be switched or opened.
  void UpdateSelected();
  void ClearSelected();

  // The selection switch of `entry` changed (FileData::OnValueChanged).
  void EntrySwitched(FileData& entry, bool on);

  // Tells the player what happened: in the status line and as a rising text; also logged as a
  // warning when `failure`.
  void ShowMessage(const std::string& text, bool failure = false);

  enum class CopyOutcome { Copied, Asked, Failed };
  // Copies `source` into `folder` under `name`. When a file is there already and `overwrite` is
  // false, asks with a copy of `question` whose yes replaces exactly that file; the answer (yes or
  // no) lists the folder again. Failures are shown; a refused name writes nothing.
  CopyOutcome CopyInto(const std::string& source, const std::string& folder, const std::string& name,
                       bool overwrite, const OpenConfirmation* question, std::string questionText = {});

  Ref<SceneObject> OpenPanel() const { return localFunctionButton_; }
  const std::vector<Ref<FileData>>& Entries() const { return entries_; }

 private:
  Ref<SceneObject> MakePanel(const Template& panel);
  void ClosePanel();
  void ClearStatus();
  void AddEntry(const std::string& label, const std::string& path, int kind, bool isBack);
  void ShowFolderMessage(const std::string& text);

  Ref<SceneObject> localFunctionButton_;
  std::string listedPath_;  // the folder the rows show, to keep its scroll when listed again
  std::vector<Ref<FileData>> entries_;
};

// One row of the list.
class FileData : public Component {
 public:
  Ref<Text> textMesh;
  Ref<FilesManager> filesManager;
  std::array<Sprite, 5> modeIcons;  // by kind: folder, save, mod, zip, back
  Ref<Toggle> toggle;               // the selection switch
  Ref<Image> icon;
  std::string path;
  int index = 0;  // the kind (FileEntryKind)
  bool isDirectory = false;
  bool isBack = false;
  bool canBeToggled = true;

  // Shows the kind's icon and, for saves and mods, the switch.
  void OnStart() override;
  void Open();
  void OnValueChanged();
  bool Selectable() const;
  // Lets the row be switched and opened, or not (another kind is selected).
  void SetToggleable(bool on);
};

}  // namespace kb
