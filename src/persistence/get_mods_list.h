// The mod list screen: one row per mod file with its icon, its name and a toggle for the file's
// activation flag. Rows are built when the screen starts; turning a toggle rewrites its file with
// the new flag, in the file's own format. Nothing else in the game reads the flag.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/storage/result.h"

namespace kb {

class Image;
class Text;
class Toggle;

class GetModsList : public Component {
 public:
  static constexpr float kIconLength = 250;  // the icon's diagonal-free length along its shape

  std::vector<std::string> fileNames;  // the files listed, names with extension
  Ref<SceneObject> container;          // receives the rows (scene)
  Template modButton;                  // one row, with a ModButtonLinks (scene)
  std::string folder;                  // empty: the mods folder
  Ref<SceneObject> emptyHint;          // shown while the list has no row (scene)

  void OnStart() override { GetList(); }
  // Rebuilds the rows from the folder. A file that fails ends its own row where it got to.
  void GetList();

 private:
  Status AddRow(const std::string& file);
};

class ModButtonLinks : public Component {
 public:
  std::string fileName;  // the file of this row, with extension
  std::string folder;    // empty: the mods folder
  Ref<Toggle> toggle;
  Ref<Image> icon;
  Ref<Text> text;

  // Sets the toggle from the file, without rewriting it.
  void OnStart() override;
  // Rewrites the file with the toggle's state, every other field as read.
  void ChangeActivation();

  // The flag in the file `path` set to `activated`, keeping the file's format.
  static Status WriteActivation(const std::string& path, bool activated);
};

}  // namespace kb
