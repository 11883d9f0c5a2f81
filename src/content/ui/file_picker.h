// The in-game pickers for a picture or a sound file: a modal window that browses the player's
// folders, starting in the download folder, showing folders and files of the wanted kind only
// (thumbnails for pictures, sizes for sounds). Choosing a file calls back with its path and closes
// the picker; Cancel (or the close button) calls back with none.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/services/file_browser.h"
#include "platform/ui/text.h"

namespace kb::ui {

using PickDone = std::function<void(std::optional<std::string> path)>;

class FilePicker : public Component {
 public:
  // Shows `folder` in place of the current one. One that cannot be listed shows why, in the window.
  void Open(const std::string& folder);
  void OpenParent();
  // Ends the pick: calls back once with the path (or none), then removes the picker.
  void Choose(const std::string& path);
  void Cancel();

  const std::string& Folder() const { return folder_; }
  FileKind Kind() const { return kind_; }

 private:
  friend Ref<FilePicker> MakePicker(Ref<SceneObject>, FileKind, PickDone, std::string);
  void Finish(std::optional<std::string> path);
  void ShowMessage(std::string message);
  void AddEntry(const FileEntry& entry, int& thumbnailsLeft);

  FileKind kind_ = FileKind::Image;
  PickDone done_;
  std::string folder_;
  Ref<Text> pathText_;
  Ref<Text> messageText_;
  Ref<SceneObject> list_;
  Ref<SceneObject> listContent_;
};

// Opens a picker on `canvas`, in `startFolder` (empty: the download folder).
Ref<FilePicker> ImagePicker(Ref<SceneObject> canvas, PickDone done, std::string startFolder = {});
Ref<FilePicker> AudioPicker(Ref<SceneObject> canvas, PickDone done, std::string startFolder = {});

}  // namespace kb::ui
