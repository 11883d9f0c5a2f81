// SpawnMenuSorting: the spawn menu, reached as GlobalSetting::spawnMenu. Before the first frame it
// sorts the saves folder and the loaded mods into the catalogue and builds one button per entry:
// pages under its own object (the saves page last), each a scroll view whose content stacks
// category titles and rows of three buttons. Later only the saves page is rebuilt. A mirror
// button flips every button with an eased animation on unscaled time.
//
// A button object's child 0 carries the drag preview (GhostRenderer); child 1 of that carries the
// Spawner and the icon image; the first text label among the button's children shows the name.
#pragma once

#include <string>
#include <vector>

#include "interaction/spawn/spawn_buttons_list.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class SpawnMenuSorting : public Component {
 public:
  static constexpr int kButtonsPerRow = 3;
  static constexpr const char* kCopyName = "Copy";
  static constexpr const char* kCopyContainerClone = "CopyContainer(Clone)";

  // ---- set by the scene ----
  Template verticalContainerPreset;    // a page: a scroll view whose child 0 is its content
  Template categoryPreset;             // a category title with a text label among its children
  Template horizontalContainerPreset;  // one row
  Template buttonPreset;               // one spawn button
  Template spawnEmpty;                 // a spacer that takes one button's place in a row
  Ref<SceneObject> copy;               // what the copy slot spawns, when set

  // ---- state ----
  Ref<SceneObject> copyButton;                  // the last built button of an entry named "Copy"
  std::vector<Ref<SceneObject>> buttonObjects;  // every built button, in build order
  std::vector<Ref<SceneObject>> saveButtonObjects;
  float targetScale = 1;  // the mirror state: 1 normal, -1 mirrored
  float lerpTime = 0.2f;  // seconds of unscaled time the mirror animation takes
  double timeStartedLerping = 0;
  float lerpStart = 1;

  void OnStart() override;

  // Builds the saves page again from the last page of the catalogue.
  void UpdateSaves();
  // Points the copy button's preview and spawner at `copy`, when it is set.
  void GetCopy();
  // Releases a spawned copy container: the children of its child 0 go to the scene root, and the
  // container goes. None does nothing.
  void Paste(Ref<SceneObject> container);
  // Starts the mirror animation towards the other state.
  void Revert();
  // start + (end - start) * smoothstep(u), u the share of `lerpTime` gone since `timeStartLerping`.
  static float Lerp(float start, float end, double timeStartLerping, float lerpTime);

  // The mod files (whole names) of folder `path` (empty: the mods folder) whose name before the
  // first '.' contains `filter` in any case and, with `mustBeActivated`, that are activated. A file
  // that does not parse is left out; one that cannot be read is skipped.
  static std::vector<std::string> GetList(bool mustBeActivated, const std::string& path,
                                          const std::string& filter);

  // Sorts the save files of the saves folder into the saves category (tests call it alone).
  static void SetSavesList();
  // Sorts the loaded mods into their pages.
  static void SortMods();
  // Sorts one mod loaded after the menu was built into its page and builds that page again.
  void AddMod(const ModedObject& mod);

 private:
  Ref<SceneObject> NewPage();
  void BuildCategory(SceneObject& content, const Category& category, bool savesPage);
  Ref<SceneObject> BuildButton(SceneObject& row, const SpawnButton& entry);
  void SetMirror(SceneObject& button, float xScale) const;
  Routine Slide();
  // Sorts `mod` into its page of the catalogue; the page's index, or -1 when it has none.
  static int SortMod(const ModedObject& mod);
  void RebuildPage(size_t index);
};

}  // namespace kb
