/*
 * Sets up the builder's shared state at creation: the mods folder is made and mods from the old
 * folder are moved in, then the scene-filled fields are copied into the statics. A folder that
 * can't be made or a file that can't be moved is logged and does not stop the copying.
 * ResetFileData is separate from this; it leaves audioPath and objectMode as they are.
 */
#include "modbuilder/mod_menu_global_settings.h"

#include <filesystem>
#include <system_error>

#include "interaction/spawn/spawn_menu_sorting.h"
#include "persistence/mod_file.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/storage/paths.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace fs = std::filesystem;

int ModMenuGlobalSettings::MoveOldMods(const std::string& oldFolder, const std::string& modsFolder) {
  std::error_code error;
  if (!fs::is_directory(oldFolder, error)) return 0;
  int moved = 0;
  for (const std::string& name : SpawnMenuSorting::GetList(false, oldFolder, "")) {
    const fs::path from = fs::path(oldFolder) / name;
    const fs::path to = fs::path(modsFolder) / name;
    // A clash keeps both files: the one in the mods folder wins, the old one stays where it was.
    if (fs::exists(to, error)) {
      Log::Warningf("{} is in both mod folders; the old copy stays in {}", name, oldFolder);
      continue;
    }
    fs::rename(from, to, error);
    // A failed move, for instance between two file systems, leaves the file out of the count and
    // the loop goes on to the next name.
    if (error) {
      Log::Warningf("{} could not be moved: {}", name, error.message());
      continue;
    }
    moved++;
  }
  // Only an emptied folder goes: a file left behind is kept for the player.
  if (fs::is_empty(oldFolder, error) && !error) fs::remove(oldFolder, error);
  return moved;
}

void ModMenuGlobalSettings::OnCreate() {
  audioPath = "";
  std::error_code error;
  const std::string mods = ModsFolder();
  fs::create_directories(mods, error);
  if (error) Log::Warningf("The mods folder {} could not be made: {}", mods, error.message());
  // Comes after create_directories because a rename does not make a missing target folder.
  MoveOldMods((DataDir() / kOldModsFolder).string(), mods);

  builder = builderPublic;
  worldCanvas = worldCanvasPublic;
  preview = previewPublic;
  selectedObject = selectedObjectPublic;
  mainCamera = mainCameraPublic;
  physicMaterials = physicMaterialsPublic;
  showDebugText = showDebugTextPublic;
  selectTemplate = selectTemplatePublic;
  // Reads the static assigned above, so mainCamera must be copied first; without a camera the size
  // is 0.
  defaultCameraSize = mainCamera ? mainCamera->orthographicSize : 0;
  canDragCamera = canDragCameraPublic;
  defaultIconSprite = defaultIconSpritePublic;
  selectTemplateLoaded = selectTemplateLoadedPublic;
  mainCanvas = mainCanvasPublic;
  polygonAddPanel = polygonAddPanelPublic;
  // Derived from the worldCanvas static, so it too has to follow that copy.
  worldCanvasRectTransform =
      worldCanvas ? Ref<RectTransform>(worldCanvas->Get<RectTransform>()) : Ref<RectTransform>();
  colliderColors.clear();
  steps = stepstPublic;
  builderSlide = builderSlidePublic;
  stepsSlide = stepsSlidePublic;
  applySlide = applySlidePublic;
  muzzleFlashEffects = muzzleFlashEffectsPublic;
  shellEffects = shellEffectsPublic;
  massInfo = massInfoPublic;
}

void ModMenuGlobalSettings::ResetFileData() {
  onResetValues.Raise();
  fileName = kDefaultFileName;
  iconSprite = {};
  type = kDefaultType;
  category = kDefaultCategory;
  customCategory = "";
}

void ModMenuGlobalSettings::ApplyEditor() {
  onApplyEditor.Raise();
}

}  // namespace kb
