// ModMenuGlobalSettings: the mod builder's hub. One instance lives in the "ModBuilder" scene; its
// statics are the builder's state, read and written by every builder panel and by the mod packer.
//
// The scene fills the instance fields ending in `Public`; OnCreate copies each into its static, so
// the hub's object must be created before any other builder component reads them (the scene builds
// it first). Scene references are renewed at every visit. The file data (fileName, type, category,
// customCategory, iconSprite) and objectMode are never touched at creation: they survive a return
// to the main menu and a new visit, until a start, a reset, the file panel or the packer writes them.
#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/physics/physics_types.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/world.h"

namespace kb {

class Camera;
class MassInfo;
class RectTransform;
class ShowDebugText;
class Steps;
class UISmoothSlide;

// Kinds of object the builder makes; the index of a base-template group is its mode.
enum class ObjectMode { Misc = 0, Living = 1, Firearm = 2 };

class ModMenuGlobalSettings : public Component {
 public:
  using resetValuesDelegate = Event<>;
  using applyEditDelegate = Event<>;

  static constexpr const char* kDefaultFileName = "Untitled";
  static constexpr const char* kDefaultType = "Misc";
  static constexpr const char* kDefaultCategory = "Other";
  static constexpr const char* kCustomCategory = "Custom";
  static constexpr const char* kOldModsFolder = "mod";

  static inline std::vector<PhysicsMaterial> physicMaterials;  // a collider's material is its index here
  static inline std::vector<Template> muzzleFlashEffects;      // stored by index
  static inline std::vector<Template> shellEffects;            // stored by index
  static inline Ref<SceneObject> polygonAddPanel;              // shown while texels or points are being added
  static inline Ref<SceneObject> builder;         // the tab host; its parent carries the panel's slide
  static inline Ref<SceneObject> worldCanvas;     // markers and handles; reopened living and firearm mods
  static inline Ref<SceneObject> mainCanvas;      // pop-ups go under it
  static inline Ref<SceneObject> preview;         // holds the object being built: at most one child
  static inline Ref<SceneObject> selectTemplate;  // the base-template list (with a UISmoothSlide)
  static inline Ref<SceneObject> selectTemplateLoaded;  // the stored-mod list (with a UISmoothSlide)
  static inline Ref<SceneObject> selectedObject;        // the part being edited: the object, or one limb
  static inline Ref<ShowDebugText> showDebugText;
  static inline Ref<Steps> steps;
  static inline Ref<Camera> mainCamera;
  static inline Sprite defaultIconSprite;  // stored when no icon was chosen
  static inline Ref<UISmoothSlide> stepsSlide;
  static inline Ref<UISmoothSlide> builderSlide;
  static inline Ref<UISmoothSlide> applySlide;
  static inline Ref<MassInfo> massInfo;
  static inline std::vector<Color> colliderColors;  // one per collider entry
  static inline bool canDragCamera = false;
  static inline Ref<SceneObject> selectedObjectRoot;  // the whole living object while a limb is selected
  static inline Sprite iconSprite;                    // none after a reset
  static inline std::string audioPath;                // the last sound file handed to the importer
  static inline std::string fileName;                 // without extension
  static inline std::string type;                     // the spawn-menu page
  static inline std::string category;                 // "Custom" uses customCategory
  static inline std::string customCategory;           // lower case
  static inline float defaultCameraSize = 0;          // the camera's orthographic size at creation
  static inline int objectMode = 0;                   // ObjectMode
  static inline Ref<RectTransform> worldCanvasRectTransform;
  static inline resetValuesDelegate onResetValues;
  static inline applyEditDelegate onApplyEditor;

  std::vector<PhysicsMaterial> physicMaterialsPublic;
  std::vector<Template> muzzleFlashEffectsPublic;
  std::vector<Template> shellEffectsPublic;
  Ref<SceneObject> polygonAddPanelPublic;
  Ref<SceneObject> builderPublic;
  Ref<SceneObject> worldCanvasPublic;
  Ref<SceneObject> mainCanvasPublic;
  Ref<SceneObject> previewPublic;
  Ref<SceneObject> selectTemplatePublic;
  Ref<SceneObject> selectTemplateLoadedPublic;
  Ref<SceneObject> selectedObjectPublic;
  Ref<ShowDebugText> showDebugTextPublic;
  Ref<Steps> stepstPublic;
  Ref<Camera> mainCameraPublic;
  Sprite defaultIconSpritePublic;
  Ref<UISmoothSlide> stepsSlidePublic;
  Ref<UISmoothSlide> builderSlidePublic;
  Ref<UISmoothSlide> applySlidePublic;
  Ref<MassInfo> massInfoPublic;
  bool canDragCameraPublic = false;

  void OnCreate() override;

  // Raises onResetValues (pickers still see the old data), then puts the file data back.
  static void ResetFileData();
  static void ApplyEditor();
  // Moves the mod files of `oldFolder` into `modsFolder`, then removes the old folder when it is
  // empty. A name already in `modsFolder` is skipped (and reported) so that no mod is lost, and
  // the rest still move. Returns the number of files moved.
  static int MoveOldMods(const std::string& oldFolder, const std::string& modsFolder);
};

}  // namespace kb
