// The file manager's action panels, one open at a time: one save or mod, one zip archive, several
// selected files; and the archive-name window's part. The screen binds their buttons and the
// confirmation windows' answers to the operations here.
#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class FilesManager;
class Image;
class InputField;
class OpenConfirmation;
class SceneObject;
class Text;

// What every panel is given when it opens.
class FileActionPanel : public Component {
 public:
  Ref<Text> textMesh;
  Ref<FilesManager> fileManager;
  std::string path;
  std::string fileName;
  // Fills the labels from the fields; the manager calls it once they are set.
  virtual void Show() = 0;
  void OnStart() override { Show(); }
  void NoCopy();

 protected:
  bool InGameFolder(std::string_view gameFolder) const;
  void Delete(const std::vector<std::string>& paths);
  // Copies the panel's file to the download folder when it lies in `gameFolder`, else into that game
  // folder; a file already there is replaced only after `question` is accepted.
  void CopyTo(std::string_view gameFolder, bool overwrite, OpenConfirmation* question);
};

// One save (gameFolder "/Saves/") or one mod ("/Mods/").
class SingleFileInfo : public FileActionPanel {
 public:
  Ref<Text> moveButtonText;
  Ref<OpenConfirmation> confirmationWindow;      // the delete question
  Ref<OpenConfirmation> copyConfirmationWindow;  // the overwrite question

  void Show() override;
  void Copy(bool overwrite);
  void Delete();
  void ConfirmationDelete();

 protected:
  explicit SingleFileInfo(std::string_view folder) : gameFolder_(folder) {}

 private:
  std::string_view gameFolder_;
};

class SaveFileInfo : public SingleFileInfo {
 public:
  SaveFileInfo();
};

class ModFileInfo : public SingleFileInfo {
 public:
  ModFileInfo();
};

class ZipFileInfo : public FileActionPanel {
 public:
  Ref<Text> moveToModsButtonText, moveToSavesButtonText;
  Ref<OpenConfirmation> confirmationWindow, copyModsConfirmationWindow, copySavesConfirmationWindow;
  Ref<SceneObject> zipButton;  // unpack: only for an archive in a game folder
  bool flag = true;            // true while the archive lies in neither game folder

  void Show() override;
  void CopyMods(bool overwrite);
  void CopySaves(bool overwrite);
  void Delete();
  void ConfirmationDelete();
  // Unpacks into the archive's own folder. A hostile archive (names leaving the folder, links,
  // absurd sizes) is refused whole, with a message, before anything is written.
  void Unzip();
};

class SelectedFilesInfo : public FileActionPanel {
 public:
  Ref<Text> moveButtonText;
  Ref<OpenConfirmation> confirmationWindow, copyConfirmationWindow, zipConfirmationWindow,
      zipOverWriteConfirmationWindow;
  std::vector<std::string> paths;
  std::vector<std::string> fileNames;
  int index = 1;  // 1 saves, 0 mods
  std::string folderName;
  bool flag = true;  // true while the selection lies in its game folder
  // The title's picture: a save's or a mod's, by `index`.
  Ref<Image> kindImage;
  Sprite saveSprite, modSprite;

  void Show() override;
  // Copies each file; each one that exists already gets its own question, whose yes replaces
  // that file alone.
  void Copy(bool overwrite);
  void Delete();
  void ConfirmationDelete();
  // Opens the archive-name window.
  void AskZipName();
  void Zip();
  void ZipOverwrite();

  std::string ArchivePath() const;
};

// The archive-name window's confirm button: takes the typed name.
class SetZipFileName : public Component {
 public:
  Ref<InputField> textMesh;
  void Set();
};

}  // namespace kb
