/*
 * Builds the file manager's screen in code: a window with place buttons, a list of entries and a
 * column for the actions on what is selected. OpenFilesScreen creates the window and hands
 * FilesManager its containers, texts and five templates: one for list rows and four for action
 * panels. The templates are built on first use and shared by later openings. In them, buttons and
 * questions are wired to the info component on the same panel, which does the file work. Risky
 * actions take two steps, with the button asking and the question's "yes" acting.
 */
#include "content/files/files_screen.h"

#include "content/kit/ui_kit.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "core/ui/open_confirmation.h"
#include "persistence/files/file_operations.h"
#include "persistence/files/file_panels.h"
#include "persistence/files/files_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

using namespace files;

namespace {

constexpr Vec2 kScreenSize{1800, 1000};
constexpr float kPanelWidth = 560;
constexpr const char* kHint =
    "Tap a file to see what can be done with it. Switch on several saves or several mods to copy, zip or "
    "delete them together.";
constexpr Vec2 kNameWindowSize{900, 520};
constexpr float kNameFieldWidth = 700;
// Indexed by entry kind, so the order must match the kind values that FileData uses for modeIcons.
// A new kind needs a picture here, since an entry left out of the list would be a null pointer.
constexpr const char* kKindIcons[kFileEntryKinds] = {"files/folder", "files/save", "files/mod", "files/zip",
                                                     "files/back"};

using ui::Action;

// A panel's own root: a framed column that fills the action area's width.
Ref<SceneObject> PanelRoot(World& world, const char* name) {
  // Dormant because this is a pattern and not a panel on screen: the builder fills it in, then
  // passes it to MakeTemplate.
  Ref<SceneObject> root = world.CreateDormant(name);
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  ui::AddFrame(*root, ui::Theme::kPanelFrame);
  auto& column = root->Add<VerticalLayoutGroup>();
  const float pad = ui::Theme::kBodyPadding;
  column.padding = {pad, pad, pad, pad};
  column.spacing = ui::Theme::kSpacing;
  column.childForceExpandHeight = false;
  ui::LayoutOf(*root).flexibleWidth = 1;
  return root;
}

// Returns the heading for the file name, left empty here for the panel to fill in. `picture`, when
// given, receives the icon, for a panel whose icon changes with what is selected.
Ref<Text> Title(Ref<SceneObject> panel, const Sprite& kindIcon, std::string kind,
                Ref<Image>* picture = nullptr) {
  Ref<SceneObject> header = ui::Row(panel);
  Image& icon = ui::Icon(header, kindIcon, "Kind icon", ui::Theme::kThumbnailSize);
  if (picture) *picture = &icon;
  Ref<SceneObject> words = ui::Column(header, 4);
  ui::LayoutOf(*words).flexibleWidth = 1;
  Text& name = ui::Heading(words, "");
  name.alignment = Alignment::MiddleLeft;
  name.Object().name = "File name";
  ui::Caption(words, std::move(kind)).alignment = Alignment::MiddleLeft;
  return &name;
}

// A full-width button whose label the panel changes ("Copy to saves", "Copy to downloads").
Ref<Text> WideButton(Ref<SceneObject> panel, std::string_view icon, std::string name, Action onClick,
                     ui::ButtonStyle style = ui::ButtonStyle::Normal) {
  // `name` is copied into the label here and moved only in the next statement. Moving it in this
  // call would leave the object without its name.
  kb::Button& button = ui::IconTextButton(panel, icon, name, std::move(onClick), style);
  button.Object().name = std::move(name);
  return button.Object().GetInChildren<Text>(true);  // templates are dormant: search them all
}

// A button with the archive's picture.
Ref<SceneObject> ZipButton(Ref<SceneObject> panel, std::string name, Action onClick,
                           ui::ButtonStyle style = ui::ButtonStyle::Normal) {
  // "plus" only gets an icon made; its picture is replaced by the archive's just below.
  kb::Button& button = ui::IconTextButton(panel, "plus", name, std::move(onClick), style);
  button.Object().name = std::move(name);
  if (button.Object().ChildCount() > 0)  // the icon is the button's child 0
    if (Image* icon = button.Object().Child(0).Get<Image>()) icon->sprite = GameSprite("files/zip");
  return button.ObjectRef();
}

// A question whose window goes on the screen canvas itself, above the file manager.
OpenConfirmation& Question(Ref<SceneObject> panel, std::string text, Action yes, Action no = {}) {
  OpenConfirmation& question = ui::AddConfirmation(*panel, std::move(text), std::move(yes), std::move(no));
  question.confirmationContainer = panel;
  return question;
}

// Save and mod panels share one layout and differ in component type, icon and word. The rest works
// through the SingleFileInfo base.
Template SingleFileTemplate(World& world, bool mod) {
  Ref<SceneObject> root = PanelRoot(world, mod ? "Mod file panel" : "Save file panel");
  // Both branches are cast to the base because the conditional operator finds no common type for
  // two unrelated derived references.
  SingleFileInfo& info = mod ? static_cast<SingleFileInfo&>(root->Add<ModFileInfo>())
                             : static_cast<SingleFileInfo&>(root->Add<SaveFileInfo>());
  Ref<SingleFileInfo> self = &info;
  info.textMesh = Title(root, GameSprite(mod ? "files/mod" : "files/save"), mod ? "Mod" : "Save");
  // The button calls Copy(false), a copy without leave to replace. The question about an existing
  // file calls Copy(true) on yes and NoCopy on no.
  info.moveButtonText = WideButton(
      root, "folder", "Copy", [self] { self->Copy(false); }, ui::ButtonStyle::Accent);
  WideButton(root, "trash", "Delete", [self] { self->ConfirmationDelete(); });
  // The Delete button calls ConfirmationDelete; Delete itself is reached from this question's yes.
  // Wiring the button straight to Delete would skip the question.
  info.confirmationWindow =
      &Question(root, "Delete this file? This cannot be undone.", [self] { self->Delete(); });
  info.copyConfirmationWindow = &Question(
      root, "A file of this name is there already. Replace it?", [self] { self->Copy(true); },
      [self] { self->NoCopy(); });
  return world.MakeTemplate(root);
}

Template ZipTemplate(World& world) {
  Ref<SceneObject> root = PanelRoot(world, "Zip file panel");
  ZipFileInfo& info = root->Add<ZipFileInfo>();
  Ref<ZipFileInfo> self = &info;
  info.textMesh = Title(root, GameSprite("files/zip"), "Zip archive");
  info.zipButton = ZipButton(
      root, "Unzip", [self] { self->Unzip(); }, ui::ButtonStyle::Accent);
  info.moveToSavesButtonText = WideButton(root, "folder", "Copy saves", [self] { self->CopySaves(false); });
  info.moveToModsButtonText = WideButton(root, "folder", "Copy mods", [self] { self->CopyMods(false); });
  WideButton(root, "trash", "Delete", [self] { self->ConfirmationDelete(); });
  info.confirmationWindow =
      &Question(root, "Delete this archive? This cannot be undone.", [self] { self->Delete(); });
  // Saves and mods have a question each, though the wording is the same, because yes must repeat
  // the copy that was refused: CopySaves(true) here, CopyMods(true) below. Both refusals end in
  // NoCopy.
  info.copySavesConfirmationWindow = &Question(
      root, "A file of this name is there already. Replace it?", [self] { self->CopySaves(true); },
      [self] { self->NoCopy(); });
  info.copyModsConfirmationWindow = &Question(
      root, "A file of this name is there already. Replace it?", [self] { self->CopyMods(true); },
      [self] { self->NoCopy(); });
  return world.MakeTemplate(root);
}

// The archive-name window: a field for the name and the two answers. Its "Zip" takes the name
// (SetZipFileName) before the panel's own answer runs.
Template ZipNameWindow(World& world) {
  // Unlike the panels, this is a full-screen window with its own dimmed backdrop. It stands in for
  // the usual yes/no window of a question.
  Ref<SceneObject> root = world.CreateDormant("Archive name");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  Image& dim = root->Add<Image>();
  dim.sprite = GameSprite(ui::Theme::kDimFrame);
  dim.type = ImageType::Sliced;
  ConfirmationWindowLinks& links = root->Add<ConfirmationWindowLinks>();
  SetZipFileName& setName = root->Add<SetZipFileName>();
  Ref<SetZipFileName> setRef = &setName;
  // Captures the Ref by value, as the title bar, Cancel and Zip each keep a copy of this action
  // after the builder returns.
  Action close = [root] { World::Get().Destroy(root); };
  ui::WindowParts window = ui::Window(root, "New archive", kNameWindowSize, close);
  Text& prompt = ui::Label(window.body, "Name of the archive:");
  prompt.alignment = Alignment::MiddleLeft;
  InputField& field = ui::TextField(window.body, "Archive name", "", "archive name");
  ui::LayoutOf(field.Object()).preferredWidth = kNameFieldWidth;
  setName.textMesh = &field;
  ui::Spacer(window.body);
  Ref<SceneObject> answers = ui::Row(window.body);
  answers->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::MiddleCenter;
  kb::Button& no = ui::IconTextButton(answers, "close", "Cancel", close);
  no.Object().name = "Cancel";
  // Set runs before close, as the comma operator guarantees. The name must be read while the
  // window and its field still exist.
  kb::Button& yes = ui::IconTextButton(
      answers, "check", "Zip", [setRef, close] { setRef->Set(), close(); }, ui::ButtonStyle::Accent);
  yes.Object().name = "Zip";
  // The links tell whoever opens the window which buttons mean yes and no and which text is the
  // prompt, so a window with its own layout can still serve as a confirmation.
  links.confirmationButton = &yes;
  links.noConfirmationButton = &no;
  links.confirmationText = &prompt;
  return world.MakeTemplate(root);
}

// Kept outside Templates() because SelectedTemplate needs it while that set is still being built.
// An empty template means it has to be built, on first use or again later.
const Template& BuiltZipNameWindow() {
  static Template built;
  if (!built) built = ZipNameWindow(World::Get());
  return built;
}

Template SelectedTemplate(World& world) {
  Ref<SceneObject> root = PanelRoot(world, "Selected files panel");
  SelectedFilesInfo& info = root->Add<SelectedFilesInfo>();
  Ref<SelectedFilesInfo> self = &info;
  // Passes kindImage so the panel can reach its icon: one panel serves both saves and mods, and
  // the two sprites below are the pictures for them.
  info.textMesh = Title(root, GameSprite("files/save"), "Several files", &info.kindImage);
  info.saveSprite = GameSprite("files/save");
  info.modSprite = GameSprite("files/mod");
  info.moveButtonText = WideButton(
      root, "folder", "Copy", [self] { self->Copy(false); }, ui::ButtonStyle::Accent);
  ZipButton(root, "Zip", [self] { self->AskZipName(); });
  WideButton(root, "trash", "Delete", [self] { self->ConfirmationDelete(); });
  info.confirmationWindow =
      &Question(root, "Delete the selected files? This cannot be undone.", [self] { self->Delete(); });
  // Copy answers its questions itself, one per file; this one only lends them its look.
  info.copyConfirmationWindow = &Question(root, "Replace it?", {}, {});
  // Here yes leads to Zip, but the window shown is the archive-name window set on the next line,
  // so the name has been typed by the time Zip runs. If an archive of that name exists, the
  // question below leads to ZipOverwrite instead.
  OpenConfirmation& name = Question(root, "", [self] { self->Zip(); });
  name.confirmationObject = BuiltZipNameWindow();
  info.zipConfirmationWindow = &name;
  info.zipOverWriteConfirmationWindow = &Question(
      root, "An archive of this name is there already. Replace it?", [self] { self->ZipOverwrite(); },
      [self] { self->NoCopy(); });
  return world.MakeTemplate(root);
}

// One row of the list: the entry's button (icon and name) and, for saves and mods, its switch.
Template EntryTemplate(World& world) {
  Ref<SceneObject> root = world.CreateDormant("File entry");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  auto& row = root->Add<HorizontalLayoutGroup>();
  row.spacing = ui::Theme::kSpacing;
  row.childAlignment = Alignment::MiddleLeft;
  // With forced expansion off, spare width goes by flexibleWidth: the Open button takes it and the
  // switch keeps its own size.
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  LayoutElement& size = ui::LayoutOf(*root);
  // Minimum and preferred height are equal, so a long list can't squeeze its rows.
  size.minHeight = size.preferredHeight = ui::Theme::kListRowHeight;
  FileData& entry = root->Add<FileData>();
  Ref<FileData> self = &entry;
  kb::Button& open = ui::ListRow(root, GameSprite(kKindIcons[0]), "", "", [self] { self->Open(); });
  open.Object().name = "Open";
  ui::LayoutOf(open.Object()).flexibleWidth = 1;
  // These lookups depend on the child names "Name" and "Thumbnail" that ListRow gives its parts.
  // Renaming them there means changing them here.
  entry.textMesh = open.Object().FindChild("Name")->Get<Text>();
  entry.icon = open.Object().FindChild("Thumbnail")->Get<Image>();
  // The new state isn't passed on to OnValueChanged; FileData gets the switch itself through
  // entry.toggle below.
  kb::Toggle& toggle = ui::Toggle(root, "", false, [self](bool) { self->OnValueChanged(); });
  toggle.Object().name = "Select";
  // The list's field frame would hide an empty box: the box wears a button's frame instead.
  if (SceneObject* box = toggle.Object().FindChild("Box"))
    if (Image* frame = box->Get<Image>()) {
      frame->sprite = GameSprite(ui::Theme::kButtonFrame);
      frame->color = ui::Theme::ButtonNormalTint();
    }
  ui::LayoutOf(toggle.Object()).minWidth = ui::Theme::kTouchTarget;
  entry.toggle = &toggle;
  for (int kind = 0; kind < kFileEntryKinds; kind++)
    entry.modeIcons[size_t(kind)] = GameSprite(kKindIcons[kind]);
  return world.MakeTemplate(root);
}

// The initialiser in Templates() fills these in declaration order. All have the same type, so
// swapping two would still compile and show the wrong panel.
struct FilesTemplates {
  Template entry, save, mod, zip, selected;
};

const FilesTemplates& Templates() {
  static FilesTemplates built;
  // Testing `entry` is enough because all five are built together in one assignment.
  if (!built.entry) {  // a world reset clears them: build again then
    World& world = World::Get();
    // The flag picks the kind: false gives the save panel, true the mod panel.
    built = {EntryTemplate(world), SingleFileTemplate(world, false), SingleFileTemplate(world, true),
             ZipTemplate(world), SelectedTemplate(world)};
  }
  return built;
}

void PlaceButton(Ref<SceneObject> places, const char* sprite, std::string name, Action onClick) {
  kb::Button& button = ui::IconTextButton(places, "folder", name, std::move(onClick));
  button.Object().name = std::move(name);
  if (button.Object().ChildCount() > 0)  // the icon is the button's child 0
    if (Image* icon = button.Object().Child(0).Get<Image>()) icon->sprite = GameSprite(sprite);
}

void AddPlaces(Ref<SceneObject> body, FilesManager& manager) {
  Ref<FilesManager> self = &manager;
  Ref<SceneObject> places = ui::Row(body);
  PlaceButton(places, "files/game", "Game files", [self] { self->OpenGameFiles(); });
  PlaceButton(places, "files/downloads", "Downloads", [self] { self->OpenDownloads(); });
  Text& path = ui::Caption(places, "");
  path.alignment = Alignment::MiddleLeft;
  ui::LayoutOf(path.Object()).flexibleWidth = 1;
  // A minimum width of 0 lets a long path give way instead of pushing the place buttons out of the
  // row.
  ui::LayoutOf(path.Object()).minWidth = 0;
  manager.pathText = &path;
}

}  // namespace

// Each call makes a new screen on `canvas`; closing the window destroys it, and the returned Ref
// points into it. The templates are kept for the next opening.
Ref<FilesManager> OpenFilesScreen(Ref<SceneObject> canvas) {
  const FilesTemplates& templates = Templates();
  SceneObject& root = CreateUiObject("Files screen", canvas);
  root.Get<RectTransform>()->Stretch();
  Image& dim = root.Add<Image>();  // modal: takes every touch outside the window
  dim.sprite = GameSprite(ui::Theme::kDimFrame);
  dim.type = ImageType::Sliced;
  FilesManager& manager = root.Add<FilesManager>();
  // Despite the word button in these names, only the first is a list row; the other four are the
  // action panels built above.
  manager.fileButton = templates.entry;
  manager.saveFileButton = templates.save;
  manager.modFileButton = templates.mod;
  manager.zipFileButton = templates.zip;
  manager.selectedFilesButton = templates.selected;

  // The close handler keeps this Ref by value and destroys the whole screen, so the backdrop goes
  // together with the window.
  Ref<SceneObject> rootRef = root.Self();
  ui::WindowParts window =
      ui::Window(rootRef, "Files", kScreenSize, [rootRef] { World::Get().Destroy(rootRef); });
  AddPlaces(window.body, manager);
  Ref<SceneObject> main = ui::Row(window.body);
  main->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::UpperLeft;
  main->Get<HorizontalLayoutGroup>()->childForceExpandHeight = true;
  // The row takes the height left under the place buttons, and its columns are stretched to fill
  // it.
  ui::LayoutOf(*main).flexibleHeight = 1;

  Ref<SceneObject> left = ui::Column(main);
  ui::LayoutOf(*left).flexibleWidth = 1;
  manager.messageText = &ui::Caption(left, "");
  ui::ListParts list = ui::List(left);
  manager.filesContainer = list.content;
  Text& status = ui::Label(left, "");
  status.alignment = Alignment::MiddleLeft;
  status.Object().name = "Status";
  manager.statusText = &status;

  Ref<SceneObject> actions = ui::Column(main);
  LayoutElement& actionsSize = ui::LayoutOf(*actions);
  // Fixed at 560 so the list doesn't change width when panels come and go. Of the window's 1800,
  // that leaves the list at most 1240, less padding and spacing.
  actionsSize.minWidth = actionsSize.preferredWidth = kPanelWidth;
  actionsSize.flexibleWidth = 0;
  manager.functionsContainer = actions;
  Text& hint = ui::Caption(actions, kHint);
  hint.Object().name = "Hint";
  LayoutElement& hintSize = ui::LayoutOf(hint.Object());
  hintSize.minWidth = 0;
  hintSize.preferredWidth = kPanelWidth;
  // The hint lives in the same column as the action panels, so the manager gets its own reference
  // to tell it from them.
  manager.panelHint = hint.ObjectRef();

  return &manager;
}

}  // namespace kb
