/*
 * Builds a scene with a camera, a canvas and one two-column window of sample controls, whose
 * callbacks mostly just write what happened to the log. Some buttons open further windows on the
 * same canvas: the pickers, and a second window for the UI kit. The kit parts sit behind a shared
 * pointer that is created empty, captured by the callbacks and filled at the end of the build, so
 * a callback may use them only once the build has run.
 */
#include "lib/ui_gallery.h"

#include <memory>

#include "content/kit/ui_kit.h"
#include "content/scene_start.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/file_picker.h"
#include "content/ui/theme.h"
#include "core/ui/color_widgets.h"
#include "core/ui/messages.h"
#include "core/ui/open_confirmation.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb::ui {

namespace {

constexpr Vec2 kGallerySize{1600, 1000};
// One row takes 14 * 40 + 13 * 10 = 690 units, which has to stay within one column, a little under
// half of the 1600-wide window. Check that sum when adding an icon name.
constexpr float kGalleryIconSize = 40;  // small enough for all fourteen in one row
constexpr float kGalleryIconGap = 10;
// Tighter than the theme's spacing, so that both columns fit a 21:9 screen's height.
constexpr float kGallerySpacing = 12;
constexpr float kGalleryListHeight = 150;
constexpr Vec2 kGalleryPickerSize{460, 170};
constexpr Vec2 kKitWindowSize{720, 430};  // two rows of three buttons
constexpr const char* kIconNames[] = {"close", "back", "check", "folder", "file",  "image", "sound",
                                      "up",    "plus", "minus", "trash",  "pause", "play",  "settings"};

// An empty path means the picker was closed without a choice and is logged as "cancelled"; `what`
// only labels the log line.
void ReportPick(const char* what, const std::optional<std::string>& path) {
  Log::Infof("Gallery: {} {}", what, path ? *path : std::string("cancelled"));
}

// Columns of a row split its width evenly, whatever their content would prefer.
void EqualShare(Ref<SceneObject> column) {
  // With minimum and preferred width at zero, the whole row counts as spare width and is shared by
  // flexible weight, here 1 to 1. A preferred width left in place would give the wider content
  // more room.
  LayoutElement& e = column->Add<LayoutElement>();
  e.minWidth = e.preferredWidth = 0;
  e.flexibleWidth = 1;
}

// A window of buttons that open each piece of the game's UI kit. The kit's logger and notice are
// made after the gallery window, so that they draw over it; the buttons reach them through `kit`.
void OpenKitWindow(Ref<SceneObject> canvas, std::shared_ptr<KitParts> kit, Ref<OpenConfirmation> question) {
  // Runs on a click, after the build has filled `kit`, so the buttons below can dereference its
  // logger and notice without a check. Their lambdas copy the pointer and the refs because they
  // outlive this call.
  WindowParts window = Window(canvas, "UI kit", kKitWindowSize);
  Ref<SceneObject> first = Row(window.body);
  Button(first, "Confirm", [question] { question->Open(); });
  Button(first, "Colour", [canvas, kit] {
    OpenColorDialog(canvas, Theme::AccentColor(), [kit](Color c) {
      // Scaling comes before rounding: rounding the raw channels first would throw away their
      // fractions. Alpha is left out of the code.
      std::string hex = ColorToHex::Hex(glm::round(Vec3(c.r, c.g, c.b) * ColorPreview::kChannelMax));
      Log::Infof("Gallery: colour {}", hex);
      kit->logger->Log("Colour " + hex);
    });
  });
  Button(first, "Editor", [canvas] { ColorEditorWindow(canvas); });
  Ref<SceneObject> second = Row(window.body);
  Button(second, "Tutorial", [canvas] { ShowTutorial(canvas); });
  Button(second, "Message", [kit] { kit->logger->Log("Saved"); });
  Button(second, "Notice", [kit] { kit->notice->Log("Max texture size is 1024x1024"); });
}

}  // namespace

void BuildUiGallery(World& world) {
  SceneStart scene(world);
  Ref<SceneObject> cameraObject = scene.Create("Main Camera");
  cameraObject->SetLocalPosition(Vec3(0, 0, -10));
  Camera& camera = cameraObject->Add<Camera>();
  camera.backgroundColor = Color::FromHex("#5b6b78");  // a calm mid-toned map's sky
  scene.hub().mainCameraPublic = &camera;
  Ref<SceneObject> canvas = ScreenCanvas(cameraObject);
  // Allocated empty so that lambdas created before the kit can already hold it. They share this
  // one object, so the assignment near the end of the build reaches them all; capturing a KitParts
  // by value would leave each with the empty copy.
  auto kit = std::make_shared<KitParts>();
  Ref<SceneObject> questions = scene.Create("Questions");
  // The confirmation lives on its own scene object, while its container is set separately below.
  // Opening it is left to the kit window's "Confirm" button, which gets it through `questionRef`.
  OpenConfirmation& question = AddConfirmation(
      *questions, "Delete the save \"car\"?",
      [kit] {
        Log::Info("Gallery: confirmed");
        kit->logger->Log("Deleted");
      },
      [] { Log::Info("Gallery: declined"); });
  question.confirmationContainer = canvas;  // on the canvas itself, over the gallery
  Ref<OpenConfirmation> questionRef = &question;

  WindowParts window = Window(canvas, "Interface gallery", kGallerySize);
  Ref<SceneObject> columns = Row(window.body, Theme::kBodyPadding);
  // Row is expected to have put a HorizontalLayoutGroup on the object, as the result of Get is
  // used unchecked. The settings stretch both columns to the full width and height of the row, and
  // the flexible height lets the row take what the window body has to spare.
  columns->Get<HorizontalLayoutGroup>()->childForceExpandWidth = true;
  columns->Get<HorizontalLayoutGroup>()->childControlHeight = true;
  columns->Get<HorizontalLayoutGroup>()->childForceExpandHeight = true;
  columns->Add<LayoutElement>().flexibleHeight = 1;

  Ref<SceneObject> left = Column(columns, kGallerySpacing);
  EqualShare(left);
  Heading(left, "Buttons");
  Ref<SceneObject> buttons = Row(left);
  Button(buttons, "Play", [] { Log::Info("Gallery: Play"); });
  IconTextButton(buttons, "settings", "Settings", [] { Log::Info("Gallery: Settings"); });
  Button(
      buttons, "Save", [] { Log::Info("Gallery: Save"); }, ButtonStyle::Accent);
  Ref<SceneObject> small = Row(left);
  // The lambda copies only the pointer, which stays valid after the loop because the names are
  // string literals.
  for (const char* name : {"back", "plus", "minus", "trash", "pause", "play"})
    IconButton(small, name, [name] { Log::Infof("Gallery: {}", name); });
  Ref<SceneObject> pickers = Row(left);
  IconTextButton(pickers, "image", "Picture", [canvas] {
    ImagePicker(canvas, [](std::optional<std::string> path) { ReportPick("picture", path); });
  });
  IconTextButton(pickers, "sound", "Sound", [canvas] {
    AudioPicker(canvas, [](std::optional<std::string> path) { ReportPick("sound", path); });
  });
  IconTextButton(pickers, "plus", "Kit",
                 [canvas, kit, questionRef] { OpenKitWindow(canvas, kit, questionRef); });
  Ref<SceneObject> icons = Row(left, kGalleryIconGap);
  for (const char* name : kIconNames) Icon(icons, name, kGalleryIconSize);
  Heading(left, "Values");
  Toggle(left, "Slow motion", false, [](bool on) { Log::Infof("Gallery: slow motion {}", on); });
  Slider(left, "Volume", {.min = 0, .max = 100, .value = 80, .wholeNumbers = true},
         [](float v) { Log::Infof("Gallery: volume {}", v); });

  Ref<SceneObject> right = Column(columns, kGallerySpacing);
  EqualShare(right);
  Heading(right, "List");
  ListParts list = List(right, kGalleryListHeight);
  // Every third row shows a folder: items 3, 6 and 9, the others a file. The made-up sizes run
  // from 12 KB to 108 KB.
  for (int i = 1; i <= 9; i++) {
    // A string local to this pass, so the click handler below must capture it by value.
    std::string name = fmt::format("Item {}", i);
    ListRow(list.content, IconSprite(i % 3 ? "file" : "folder"), name, fmt::format("{} KB", i * 12),
            [name] { Log::Infof("Gallery: {}", name); });
  }
  Heading(right, "Fields");
  Ref<SceneObject> fields = Row(right);
  TextField(fields, "Name", "", "Name of the save",
            [](const std::string& t) { Log::Infof("Gallery: name {}", t); });
  NumberInput(fields, "Mass", 12.5, [](double v) { Log::Infof("Gallery: mass {}", v); });
  Dropdown(right, "Weather", {"Clear", "Rain", "Snow", "Storm"}, 0,
           [](int i) { Log::Infof("Gallery: weather {}", i); });
  ColorPicker(
      right, "Colour", Color::FromHex("#f2a43a"),
      [](Color c) { Log::Infof("Gallery: colour {}", HexCode(c)); }, kGalleryPickerSize);
  *kit = AddUiKit(scene, cameraObject);
  // Comes last, once the kit's objects exist too.
  scene.Finish();
}

}  // namespace kb::ui
