// The builder's two ways to start an object: a list of base templates in groups (the group's
// position is the object mode it starts: 0 misc, 1 living, 2 firearm) and a list of the stored mod
// files, in rows of three with a search filter. A start fills the empty preview holder, makes
// every body static so nothing moves while it is edited, hides the lists and shows the builder.
#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/storage/result.h"

namespace kb {

class Button;
class Image;
class Text;

struct SelectObjectEntry {
  Template gameObj;
  Sprite icon;
};

struct SelectObjectTypeEntry {
  std::string type;  // the group's label
  std::vector<SelectObjectEntry> selectObjectEntries;
};

// On the root of a list button template: the parts a list fills in.
class TemplateButtonLinks : public Component {
 public:
  Ref<Button> button;
  Ref<Image> icon;
  Ref<Text> label;
};

// On the root of a row template: where the row's label goes (none for a row without one).
class TemplateRowLinks : public Component {
 public:
  Ref<Text> label;
  Ref<SceneObject> content;  // receives the buttons; the row itself when empty
};

class SelectTemplate : public Component {
 public:
  std::vector<SelectObjectTypeEntry> selectObjectEntries;
  Ref<SceneObject> container;
  Template selectButton;       // a TemplateButtonLinks
  Template verticalContainer;  // a TemplateRowLinks

  void OnStart() override;
};

class SpawnModTemplate : public Component {
 public:
  Template templateToSpawn;
  int mode = 0;  // ObjectMode

  void SpawnTemplate();
};

class SelectLoadedTemplate : public Component {
 public:
  static constexpr int kPerRow = 3;

  Ref<SceneObject> container;
  Template selectButton;
  Template verticalContainer;
  std::vector<std::string> fileNames;  // the files on show, names with extension
  Template defaultTemplate;            // given to each button
  Template defaultLivingTemplate;
  Template defaultFirearmTemplate;
  Ref<SceneObject> emptyHint;  // a Text shown in place of an empty list

  static constexpr const char* kNoneStored = "No stored mods yet. Start a new one on the left.";
  static constexpr const char* kNoneFound = "No stored mod has that in its name.";

  void OnStart() override { Get(""); }
  // Lists the stored mods whose name holds `filter` in any case; with none, the hint says why.
  void Get(const std::string& filter);
};

class SpawnModTemplateLoaded : public Component {
 public:
  static constexpr const char* kCorrupted = "Mod is corrupted";

  std::string fileName;  // with extension
  Template defaultTemplate;
  Template defaultLivingTemplate;
  Template defaultFirearmTemplate;
  Ref<Text> text;

  void OnStart() override;
  // Reopens the stored mod into the empty preview. A failure shows "Mod is corrupted", leaves the
  // preview empty and the lists open.
  void SpawnTemplate();

 private:
  Status Spawn();
};

// Helpers both starts share.
namespace builder_start {
// The preview's object, or none.
Ref<SceneObject> PreviewObject();
// Where in the view (viewport fractions) a new object is placed: the middle of the part of the
// screen that the builder's panels leave free. Set by the scene.
inline Vec2 viewPoint{0.5f, 0.5f};
// The world point under viewPoint of the builder camera, at z = 0.
Vec3 ViewCentre();
// Every body in `object` becomes static.
void MakeStatic(SceneObject& object);
// The living body's layout: every sprite faded to 0.3, the first limb (the head) selected at full
// alpha, and the camera told the whole body.
void StartLiving(Ref<SceneObject> root);
// Hides the lists (both: they stand side by side), shows the builder, lets the camera move and
// lays out the steps.
void ShowBuilder(Ref<SceneObject> list);
}  // namespace builder_start

}  // namespace kb
