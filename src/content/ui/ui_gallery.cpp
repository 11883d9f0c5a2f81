/*
 * Builds a screen that shows the interface widgets side by side in one window, for looking at and
 * trying out. A camera and canvas come first, then a window whose body holds two columns: buttons,
 * pickers and icons on the left, a scrolling list on the right. The buttons and the pickers'
 * results just write to the log, so the screen keeps no state of its own.
 */
#include "content/ui/ui_gallery.h"

#include "content/ui/builders.h"
#include "content/ui/file_picker.h"
#include "content/ui/theme.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb::ui {

namespace {

constexpr Vec2 kGallerySize{1600, 1000};
constexpr float kGalleryIconSize = 40;  // small enough for all fourteen in one row
// Fourteen icons of 40 and thirteen gaps of 10 take 690 units, which must fit in one column, less
// than half of the window's 1600.
constexpr float kGalleryIconGap = 10;
constexpr const char* kIconNames[] = {"close", "back", "check", "folder", "file",  "image", "sound",
                                      "up",    "plus", "minus", "trash",  "pause", "play",  "settings"};

void ReportPick(const char* what, const std::optional<std::string>& path) {
  // A path without a value means that the picker was closed without a choice.
  Log::Infof("Gallery: {} {}", what, path ? *path : std::string("cancelled"));
}

// Columns of a row split its width evenly, whatever their content would prefer.
void EqualShare(Ref<SceneObject> column) {
  LayoutElement& e = column->Add<LayoutElement>();
  // With no width claimed up front, all of the row's width is shared by flexible weight, and equal
  // weights give equal columns. Both columns need this, or the one with wider content would take
  // more.
  e.minWidth = e.preferredWidth = 0;
  e.flexibleWidth = 1;
}

}  // namespace

void BuildUiGallery(World& world) {
  Ref<SceneObject> cameraObject = world.Create("Main Camera");
  cameraObject->SetLocalPosition(Vec3(0, 0, -10));
  cameraObject->Add<Camera>().backgroundColor = Color::FromHex("#5b6b78");  // a calm mid-toned map's sky
  Ref<SceneObject> canvas = ScreenCanvas(cameraObject);

  WindowParts window = Window(canvas, "Interface gallery", kGallerySize);
  Ref<SceneObject> columns = Row(window.body, Theme::kBodyPadding);
  columns->Get<HorizontalLayoutGroup>()->childForceExpandWidth = true;
  columns->Get<HorizontalLayoutGroup>()->childControlHeight = true;
  columns->Get<HorizontalLayoutGroup>()->childForceExpandHeight = true;
  columns->Add<LayoutElement>().flexibleHeight = 1;

  Ref<SceneObject> left = Column(columns);
  EqualShare(left);
  Heading(left, "Buttons");
  Label(left, "Text, icon and text, accent, and icon only.");
  Ref<SceneObject> buttons = Row(left);
  Button(buttons, "Play", [] { Log::Info("Gallery: Play"); });
  IconTextButton(buttons, "settings", "Settings", [] { Log::Info("Gallery: Settings"); });
  Button(
      buttons, "Save", [] { Log::Info("Gallery: Save"); }, ButtonStyle::Accent);
  Ref<SceneObject> small = Row(left);
  // Each name points to a string literal, so the pointer the handler copies is still valid when a
  // click comes after the loop has ended.
  for (const char* name : {"back", "plus", "minus", "trash", "pause", "play"})
    IconButton(small, name, [name] { Log::Infof("Gallery: {}", name); });
  Heading(left, "Pickers");
  Ref<SceneObject> pickers = Row(left);
  // The canvas reference is captured by value because the click comes after this function has
  // returned.
  IconTextButton(pickers, "image", "Picture", [canvas] {
    ImagePicker(canvas, [](std::optional<std::string> path) { ReportPick("picture", path); });
  });
  IconTextButton(pickers, "sound", "Sound", [canvas] {
    AudioPicker(canvas, [](std::optional<std::string> path) { ReportPick("sound", path); });
  });
  Heading(left, "Icons");
  Ref<SceneObject> icons = Row(left, kGalleryIconGap);
  for (const char* name : kIconNames) Icon(icons, name, kGalleryIconSize);

  Ref<SceneObject> right = Column(columns);
  EqualShare(right);
  Heading(right, "List");
  Caption(right, "Drag to scroll");
  ListParts list = List(right);
  // Items 3, 6 and 9 get the folder icon and the rest the file icon; sizes run from 12 to 108 KB.
  for (int i = 1; i <= 9; i++)
    ListRow(list.content, IconSprite(i % 3 ? "file" : "folder"), fmt::format("Item {}", i),
            fmt::format("{} KB", i * 12), [] {});
}

}  // namespace kb::ui
