/*
 * Assembles the mod builder's scene: two lists to start from, the panel with the editing steps,
 * and the smaller pieces around them. BuildModBuilder runs the helpers in turn, and the handles
 * they return end in the fields of ModMenuGlobalSettings, which the builder's components share.
 * The lists, the builder panel and the apply button rest off screen and come in through
 * UISmoothSlide, so each is placed hidden and given the offset to its open place. Repeated buttons
 * and rows come from templates that BuiltTemplates keeps for the life of the world. Order counts:
 * the canvas needs the camera, the builder panel needs the lists that its close button brings
 * back, and both hubs are filled before Finish.
 */
#include "content/modbuilder/mod_builder_scene.h"

#include "content/devices/firearm_effects.h"
#include "content/impacts/impact_sounds.h"
#include "content/kit/ui_kit.h"
#include "content/modbuilder/builder_tabs_content.h"
#include "content/modbuilder/colliders_tab.h"
#include "content/mods/mod_loading.h"
#include "content/physics_materials.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/camera_movement_for_mod_menu.h"
#include "modbuilder/mass_info.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "persistence/mod_packer.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/scene/routine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

// A half height of 2.5 shows 5 world units from top to bottom. The camera and the world canvas
// both take this constant, so they stay in step when it changes.
constexpr float kCameraSize = 2.5f;  // half the view's height, world units: a crate fills a good part
constexpr float kCameraDepth = -10;
// Each list is 880 wide and starts 40 / 2 = 20 units from the screen's middle, so the pair reaches
// from -900 to 900. A wider list needs a canvas that still holds both.
constexpr Vec2 kListSize{880, 860};
constexpr float kListGap = 40;           // between the two lists
// Has to exceed half a list's height plus half the canvas height. At -1400 the top edge of an 860
// high list lies at -1400 + 430 = -970, which is out of view on a canvas up to 1940 units high.
constexpr float kHiddenDrop = 1400;      // canvas units below the screen where the lists rest
constexpr Vec2 kBuilderSize{820, 1032};  // the builder panel at the right
// Has to stay above the width in kBuilderSize. The panel hangs by its right edge, so at rest its
// left edge is 900 - 820 = 80 units past the screen.
constexpr float kBuilderHidden = 900;    // canvas units right of the screen where it rests
constexpr float kTemplateButtonSide = 220;
constexpr float kStoredButtonSide = 220;
constexpr float kTemplateIconSide = 140;
constexpr float kStepButtonHeight = 64;
constexpr int kStepColumns = 3;
constexpr float kStepSpacing = 12;
constexpr float kFreeAreaCentre = 0.28f;  // of the screen's width, left of the builder panel
constexpr float kButtonInset = 16;        // between a list button's edge and its icon
constexpr float kButtonLabelHeight = 40;

// Pins a UI object to one point of its parent. Because both anchors are equal, sizeDelta is the
// real size and the position runs from the anchor to the pivot, with y pointing up. The object
// must already have a RectTransform.
RectTransform& Place(SceneObject& o, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at) {
  RectTransform& rect = *o.Get<RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  rect.anchoredPosition = at;
  return rect;
}

// The offset is counted from the place where the object rests, not from its anchor. A list resting
// at y = -1400 with an offset of +1400 therefore opens at y = 0. Call Place first, so that the
// rest position is there to start from.
UISmoothSlide& AddSlide(SceneObject& o, Vec2 openOffset) {
  UISmoothSlide& slide = o.Add<UISmoothSlide>();
  slide.rectTransform = Ref<RectTransform>(o.Get<RectTransform>());
  slide.targetPos = openOffset;
  return slide;
}

// Opens the lists once their slides have taken their rest positions.
class OpenListsOnStart : public Component {
 public:
  // Only the two lists are entered here; the builder panel and the apply button stay at rest when
  // the scene opens.
  std::vector<Ref<UISmoothSlide>> slides;
  void OnStart() override { StartRoutine(OpenNextFrame()); }

 private:
  Routine OpenNextFrame() {
    // Waiting one frame means the result doesn't depend on whether this component or the slides
    // start first. The check in the loop covers a list that went away during that frame.
    co_await Wait::NextFrame();
    for (Ref<UISmoothSlide>& slide : slides)
      if (slide) slide->Open();
  }
};

// A square list button: a picture over a label.
Template ListButtonTemplate(World& world, const char* name, float side, float iconSide) {
  // The kit's builders need a parent with a layout, so a dormant holder stands in while the button
  // is put together. The other template functions here work the same way.
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  holder->Add<VerticalLayoutGroup>();
  kb::Button& button = ui::Button(holder, "", {});
  SceneObject& root = button.Object();
  root.name = name;
  // The size goes in as a layout preference, because the row that later holds a copy decides where
  // the button stands.
  ui::LayoutOf(root).preferredWidth = side;
  ui::LayoutOf(root).preferredHeight = side;
  // Icon on top, label under it, placed by hand: the button's own row layout stands aside.
  if (auto* row = root.Get<HorizontalLayoutGroup>()) row->SetEnabled(false);
  Image& icon = ui::Icon(root.Self(), GameSprite("modbuilder/default_icon"), "Icon", iconSide);
  Place(icon.Object(), {0.5f, 1}, {0.5f, 1}, {iconSide, iconSide}, {0, -kButtonInset});
  // Taps on the picture have to reach the button beneath it.
  icon.raycastTarget = false;
  TemplateButtonLinks& links = root.Add<TemplateButtonLinks>();
  links.button = Ref<kb::Button>(&button);
  links.icon = Ref<Image>(&icon);
  if (Text* label = root.GetInChildren<Text>(true)) {
    // Unlike in Place, the anchors span the button's full width here, so sizeDelta.x is added to
    // that width: on a 220 button the label gets 220 - 2 * 16 = 188 units.
    RectTransform& rect = *label->Object().Get<RectTransform>();
    rect.anchorMin = Vec2(0, 0);
    rect.anchorMax = Vec2(1, 0);
    rect.pivot = Vec2(0.5f, 0);
    rect.sizeDelta = Vec2(-2 * kButtonInset, kButtonLabelHeight);
    // The label fills 8 to 48 units above the bottom edge. On a 220 button the 140 icon, 16 below
    // the top, fills 64 to 204, which leaves a gap of 16 between them. Check this sum when a size
    // changes.
    rect.anchoredPosition = Vec2(0, kButtonInset / 2);
    label->fontSize = ui::Theme::kSmallSize;
    label->alignment = Alignment::MiddleCenter;
    label->horizontalOverflow = HorizontalWrap::Wrap;
    links.label = Ref<Text>(label);
  }
  // The button leaves the holder before the holder is destroyed; otherwise it would go with its
  // parent.
  root.SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(root.Self());
}

// A row with a heading above its buttons.
Template GroupRowTemplate(World& world) {
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  holder->Add<VerticalLayoutGroup>();
  Ref<SceneObject> root = ui::Column(holder);
  root->name = "Group";
  // The column is the root and the buttons' row is its child. The link to content names that inner
  // row, so buttons stand side by side under the heading and don't stack with it.
  TemplateRowLinks& links = root->Add<TemplateRowLinks>();
  links.label = Ref<Text>(&ui::Heading(root, ""));
  links.content = ui::Row(root);
  root->SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(root);
}

// A row of buttons without a heading (rows of stored mods).
Template PlainRowTemplate(World& world) {
  // No link component is needed: the root itself is the row that takes the buttons.
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  holder->Add<VerticalLayoutGroup>();
  Ref<SceneObject> root = ui::Row(holder);
  root->name = "Row";
  root->SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(root);
}

// A button for one editing step. Only its label and button are linked, since it has no picture.
// The grid in AddBuilderPanel sets the cell size, with the same kStepButtonHeight as here.
Template StepButtonTemplate(World& world) {
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  holder->Add<HorizontalLayoutGroup>();
  kb::Button& button = ui::Button(holder, "Step", {});
  SceneObject& root = button.Object();
  root.name = "Step";
  ui::LayoutOf(root).preferredHeight = kStepButtonHeight;
  TemplateButtonLinks& links = root.Add<TemplateButtonLinks>();
  links.button = Ref<kb::Button>(&button);
  if (Text* label = root.GetInChildren<Text>(true)) links.label = Ref<Text>(label);
  root.SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(root.Self());
}

// The templates shared by every visit to the builder in one world.
struct Built {
  Template templateButton, storedButton, groupRow, plainRow, stepButton;
  std::vector<Template> tabs;
};
// Gives back the same static object on each call. After a world reset its members are overwritten
// in place, so a reference taken earlier sees the new templates.
const Built& BuiltTemplates() {
  static Built built;
  // One handle is tested on behalf of all: the members are filled together in this block, so a new
  // template has to be added here too.
  if (!built.templateButton) {  // first use, or the world was reset
    World& world = World::Get();
    built.templateButton =
        ListButtonTemplate(world, "Template button", kTemplateButtonSide, kTemplateIconSide);
    built.storedButton = ListButtonTemplate(world, "Stored mod", kStoredButtonSide, kTemplateIconSide);
    built.groupRow = GroupRowTemplate(world);
    built.plainRow = PlainRowTemplate(world);
    built.stepButton = StepButtonTemplate(world);
    built.tabs = BuilderTabTemplates();
  }
  return built;
}

// The camera sits at z = -10 and looks at the content around z = 0. Its object also carries the
// scene's listener and the ModPacker.
Ref<SceneObject> MakeCamera(SceneStart& scene) {
  Ref<SceneObject> cameraObject = scene.Create("Main Camera");
  Camera& camera = cameraObject->Add<Camera>();
  camera.backgroundColor = Color::FromHex("#3a4048");
  camera.orthographicSize = kCameraSize;
  cameraObject->SetLocalPosition(Vec3(0, 0, kCameraDepth));
  cameraObject->Add<AudioListener>();
  cameraObject->Add<ModPacker>();
  scene.hub().mainCameraPublic = camera;
  return cameraObject;
}

// storedList is the component on the object stored, kept apart so that the builder panel can rerun
// the search without looking it up.
struct Lists {
  Ref<SceneObject> templates, stored;
  Ref<SelectLoadedTemplate> storedList;
};

// Makes both lists below the screen, mirrored about its centre: the left one hangs by its right
// edge, the right one by its left edge.
Lists AddLists(Ref<SceneObject> canvas, const Built& built) {
  Lists lists;
  const ModBaseTemplates& bases = ModBases();

  SceneObject& left = CreateUiObject("New mod", canvas);
  Place(left, {0.5f, 0.5f}, {1, 0.5f}, kListSize, {-kListGap / 2, -kHiddenDrop});
  AddSlide(left, {0, kHiddenDrop});
  ui::AddFrame(left, ui::Theme::kPanelFrame);
  auto& leftColumn = left.Add<VerticalLayoutGroup>();
  leftColumn.padding = {ui::Theme::kBodyPadding, ui::Theme::kBodyPadding, ui::Theme::kBodyPadding,
                        ui::Theme::kBodyPadding};
  leftColumn.spacing = ui::Theme::kSpacing;
  // Without this the column would share spare height among its children and pull the heading and
  // caption apart.
  leftColumn.childForceExpandHeight = false;
  ui::Heading(left.Self(), "New mod");
  ui::Caption(left.Self(), "Start from a base object, then give it your pictures.");
  Ref<SceneObject> groups = ui::Row(left.Self(), kListGap);
  SelectTemplate& select = left.Add<SelectTemplate>();
  select.container = groups;
  select.selectButton = built.templateButton;
  select.verticalContainer = built.groupRow;
  // Each entry is a heading with its own set of base and picture pairs, so a second base of a kind
  // goes into the inner braces and doesn't need a new heading.
  select.selectObjectEntries = {
      {"Prop", {{bases.misc, GameSprite("misc/crate")}}},
      {"Living", {{bases.living, GameSprite("living/head_skin")}}},
      {"Firearm", {{bases.firearm, GameSprite("firearms/pistol")}}},
  };
  lists.templates = left.Self();

  SceneObject& right = CreateUiObject("Stored mods", canvas);
  Place(right, {0.5f, 0.5f}, {0, 0.5f}, kListSize, {kListGap / 2, -kHiddenDrop});
  AddSlide(right, {0, kHiddenDrop});
  ui::AddFrame(right, ui::Theme::kPanelFrame);
  auto& rightColumn = right.Add<VerticalLayoutGroup>();
  rightColumn.padding = leftColumn.padding;
  rightColumn.spacing = ui::Theme::kSpacing;
  rightColumn.childForceExpandHeight = false;
  ui::Heading(right.Self(), "Stored mods");
  SelectLoadedTemplate& stored = right.Add<SelectLoadedTemplate>();
  // The search callback outlives this function, so it holds a Ref and not the local reference.
  Ref<SelectLoadedTemplate> storedRef(&stored);
  ui::TextField(right.Self(), "Search mods", "", "Search",
                [storedRef](const std::string& text) { storedRef->Get(text); });
  // The column stacks its children in the order they are made: search field, hint, then the list.
  // Moving this line moves the hint on screen.
  stored.emptyHint = ui::Caption(right.Self(), SelectLoadedTemplate::kNoneStored).Object().Self();
  ui::ListParts list = ui::List(right.Self());
  stored.container = list.content;
  stored.selectButton = built.storedButton;
  stored.verticalContainer = built.plainRow;
  // These are the same three bases that the list of new mods offers, one for each kind.
  stored.defaultTemplate = bases.misc;
  stored.defaultLivingTemplate = bases.living;
  stored.defaultFirearmTemplate = bases.firearm;
  lists.stored = right.Self();
  lists.storedList = storedRef;
  return lists;
}

// panel carries the slide, host carries OpenBuilderTemplate and steps carries Steps.
// BuildModBuilder hands host, steps and slide on to the hub.
struct BuilderPanel {
  Ref<SceneObject> panel, host, steps;
  Ref<UISmoothSlide> slide;
};

// Stacks the step buttons, the tab host and the footer in one column. The lists must exist
// already, because the close button keeps handles to them.
BuilderPanel AddBuilderPanel(Ref<SceneObject> canvas, const Built& built, const Lists& lists) {
  BuilderPanel parts;
  SceneObject& panel = CreateUiObject("Builder", canvas);
  Place(panel, {1, 0.5f}, {1, 0.5f}, kBuilderSize, {kBuilderHidden, 0});
  // From its rest at x = 900 the panel moves by -900 less the margin, so it stops with its right
  // edge one margin inside the screen.
  parts.slide = Ref<UISmoothSlide>(&AddSlide(panel, {-kBuilderHidden - ui::Theme::kScreenMargin, 0}));
  ui::AddFrame(panel, ui::Theme::kPanelFrame);
  auto& column = panel.Add<VerticalLayoutGroup>();
  column.padding = {ui::Theme::kBodyPadding, ui::Theme::kBodyPadding, ui::Theme::kBodyPadding,
                    ui::Theme::kBodyPadding};
  column.spacing = ui::Theme::kSpacing;
  column.childForceExpandHeight = false;
  parts.panel = panel.Self();

  // The steps stand in rows of kStepColumns: a firearm or a living object has more than one
  // row of the panel's width holds at a readable size.
  SceneObject& stepGrid = CreateUiObject("Steps", panel.Self());
  auto& grid = stepGrid.Add<GridLayoutGroup>();
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = kStepColumns;
  grid.spacing = Vec2(kStepSpacing);
  const float inner = kBuilderSize.x - 2 * ui::Theme::kBodyPadding;
  // Three cells and the two gaps between them fill the inner width exactly: (inner - 2 * 12) / 3
  // each. The six firearm steps make two full rows; the five of the other kinds make a row of
  // three and a row of two.
  grid.cellSize = {(inner - (kStepColumns - 1) * kStepSpacing) / kStepColumns, kStepButtonHeight};
  parts.steps = stepGrid.Self();
  Steps& steps = parts.steps->Add<Steps>();
  steps.container = parts.steps;
  steps.defaultStepButton = built.stepButton;

  parts.host = ui::Column(panel.Self());
  parts.host->name = "Tabs";
  // The host takes the height that the steps and the footer leave over, which keeps the footer at
  // the bottom whatever tab is open.
  ui::LayoutOf(*parts.host).flexibleHeight = 1;
  OpenBuilderTemplate& host = parts.host->Add<OpenBuilderTemplate>();
  host.tabs = built.tabs;
  Ref<OpenBuilderTemplate> hostRef(&host);
  // Makes the action for one step. The inner lambda holds copies of the handle and the tab, so it
  // stays valid after this function returns. ChangeTab receives the enum's number, so renumbering
  // BuilderTab changes what each step asks for.
  auto tab = [hostRef](BuilderTab which) { return [hostRef, which] { hostRef->ChangeTab(int(which)); }; };
  // Every kind gets the picture and file steps; the kinds' own steps join these lists.
  steps.stepsForMisc = {{"Picture", tab(BuilderTab::Picture)},
                        {"Colliders", tab(BuilderTab::Colliders)},
                        {"Points", tab(BuilderTab::FirearmPoints)},
                        {"Behaviour", tab(BuilderTab::Behaviour)},
                        {"File", tab(BuilderTab::File)}};
  steps.stepsForLiving = {{"Pictures", tab(BuilderTab::Picture)},
                          {"Colliders", tab(BuilderTab::Colliders)},
                          {"Eyes", tab(BuilderTab::Eyes)},
                          {"Behaviour", tab(BuilderTab::Behaviour)},
                          {"File", tab(BuilderTab::File)}};
  steps.stepsForFirearms = {
      {"Picture", tab(BuilderTab::Picture)},     {"Colliders", tab(BuilderTab::Colliders)},
      {"Firearm", tab(BuilderTab::Firearm)},     {"Points", tab(BuilderTab::FirearmPoints)},
      {"Behaviour", tab(BuilderTab::Behaviour)}, {"File", tab(BuilderTab::File)}};

  // Back to the lists: the object goes, the file data stay for the next start.
  Ref<SceneObject> footer = ui::Row(panel.Self());
  DestroyModObject& clear = footer->Add<DestroyModObject>();
  Ref<DestroyModObject> clearRef(&clear);
  // Separate locals let the button's lambda copy just these handles; parts and lists belong to
  // calls that have ended by the time of a tap.
  Ref<UISmoothSlide> builderSlide = parts.slide;
  Ref<SceneObject> templates = lists.templates, stored = lists.stored;
  Ref<SelectLoadedTemplate> storedList = lists.storedList;
  ui::IconTextButton(footer, "trash", "Close object",
                     [=] {
                       // The tabs close while the object they edit still exists; only then is it
                       // destroyed.
                       hostRef->CloseAllTabs();
                       clearRef->DestroyObject();
                       builderSlide->Close();
                       // Runs the same query as the search field before the list slides back in,
                       // so a mod stored during this session can show up.
                       storedList->Get("");
                       templates->Get<UISmoothSlide>()->Open();
                       stored->Get<UISmoothSlide>()->Open();
                     })
      .Object()
      .name = "Close object";
  // Takes up the free width, so that the two buttons stand at opposite ends of the footer.
  ui::Spacer(footer);
  ui::IconTextButton(footer, "plus", "New file data", [] { Hub::ResetFileData(); }).Object().name =
      "Reset file";

  return parts;
}

// The editing modes' apply button, low in the middle; the modes slide it up.
Ref<UISmoothSlide> AddApplyButton(Ref<SceneObject> canvas) {
  SceneObject& holder = CreateUiObject("Apply", canvas);
  // Hung by its bottom edge two button heights below the screen, the button's top is still one
  // height out of view. The slide's offset cancels that drop and adds the margin, so it opens one
  // margin above the bottom edge.
  Place(holder, {0.5f, 0}, {0.5f, 0}, {360, ui::Theme::kTouchTarget}, {0, -2 * ui::Theme::kTouchTarget});
  UISmoothSlide& slide = AddSlide(holder, {0, 2 * ui::Theme::kTouchTarget + ui::Theme::kScreenMargin});
  holder.Add<HorizontalLayoutGroup>();
  ApplyModButton& apply = holder.Add<ApplyModButton>();
  Ref<ApplyModButton> applyRef(&apply);
  ui::IconTextButton(
      holder.Self(), "check", "Apply", [applyRef] { applyRef->Apply(); }, ui::ButtonStyle::Accent);
  return Ref<UISmoothSlide>(&slide);
}

// The editing modes' overlay: a banner at the top that tells what a tap does now. Each mode writes
// its own line into the child "Hint"; Apply hides the banner.
Ref<SceneObject> AddEditingPanel(Ref<SceneObject> canvas) {
  SceneObject& holder = CreateUiObject("Editing mode", canvas);
  Place(holder, {0.5f, 1}, {0.5f, 1}, {900, ui::Theme::kTouchTarget}, {0, -ui::Theme::kScreenMargin});
  holder.Add<VerticalLayoutGroup>();
  Ref<SceneObject> panel = ui::Panel(holder.Self(), ui::Theme::kSpacing);
  Text& hint = ui::Label(panel, "Tap the object to edit it, then press Apply");
  hint.Object().name = "Hint";
  hint.alignment = Alignment::MiddleCenter;
  // The banner is hidden by being inactive and has no slide, unlike the apply button.
  holder.SetActive(false);
  return holder.Self();
}

// Puts the mass text in the bottom left corner. It starts in the hidden colour, so nothing is
// readable until something changes the colour. MassInfo sits on the same object as its Text and
// gets the preview holder to work from.
Ref<MassInfo> AddMassLabel(Ref<SceneObject> canvas, Ref<SceneObject> preview) {
  SceneObject& label = CreateUiObject("Mass", canvas);
  Place(label, {0, 0}, {0, 0}, {480, 60}, {ui::Theme::kScreenMargin, ui::Theme::kScreenMargin});
  Text& text = label.Add<Text>();
  text.fontSize = ui::Theme::kLabelSize;
  text.bold = true;
  text.color = MassInfo::kHiddenColor;
  MassInfo& mass = label.Add<MassInfo>();
  mass.previewTransform = preview;
  return Ref<MassInfo>(&mass);
}

// Hangs the menu button by its top left corner, one margin in from both edges; y is negative
// because it runs upwards.
void AddBackButton(Ref<SceneObject> canvas) {
  SceneObject& holder = CreateUiObject("Back", canvas);
  Place(holder, {0, 1}, {0, 1}, {360, ui::Theme::kTouchTarget},
        {ui::Theme::kScreenMargin, -ui::Theme::kScreenMargin});
  holder.Add<HorizontalLayoutGroup>();
  ui::IconTextButton(holder.Self(), "back", "Menu", [] { World::Get().LoadScene("MainMenu"); })
      .Object()
      .name = "Menu";
}

}  // namespace

// Builds the whole scene once per call. BuiltTemplates works on World::Get(), so the world passed
// in has to be that same one.
void BuildModBuilder(World& world) {
  const Built& built = BuiltTemplates();
  SceneStart scene(world);
  // The builder's hub comes first of the scene's own objects: it fills its statics before any
  // builder component reads them.
  Ref<SceneObject> hubObject = scene.Create("Mod Menu Settings");
  // scene.hub() and the builder's own hub are two objects. The physics materials and the main
  // camera go into both, so a change to either value has to be made in two places.
  scene.hub().physicMaterialsPublic = GamePhysicsMaterials();
  scene.hub().audioImporterObjectPublic = AudioImporterHolder();
  Ref<SceneObject> camera = MakeCamera(scene);
  Ref<SceneObject> canvas = ui::ScreenCanvas(camera);
  ui::KitParts kit = ui::AddUiKit(scene, camera);
  AddImpactSounds(scene, *camera->Get<Camera>());

  // The content that one finger pans: the preview holder and the world canvas for markers.
  Ref<SceneObject> content = scene.Create("Canvas container");
  // The preview and the world canvas share one parent, and the camera movement gets that parent.
  // They move as one, which keeps markers over the object while it is panned.
  Ref<SceneObject> preview = world.Create("Preview", content);
  Ref<SceneObject> worldCanvas = world.Create("World canvas", content);
  SetUpWorldCanvas(*worldCanvas, kCameraSize);
  auto& cameraMovement = camera->Add<CameraMovementForModMenu>();
  cameraMovement.canvasContainer = content;

  // New objects appear in the middle of the screen left of the builder panel.
  builder_start::viewPoint = Vec2(kFreeAreaCentre, 0.5f);
  Lists lists = AddLists(canvas, built);
  BuilderPanel builder = AddBuilderPanel(canvas, built, lists);
  Ref<UISmoothSlide> apply = AddApplyButton(canvas);
  Ref<SceneObject> editingPanel = AddEditingPanel(canvas);
  Ref<MassInfo> mass = AddMassLabel(canvas, preview);
  AddBackButton(canvas);
  // The opener sits on the canvas and not on a list, and it needs both lists with their slides
  // already added.
  auto& opener = canvas->Add<OpenListsOnStart>();
  opener.slides = {Ref<UISmoothSlide>(lists.templates->Get<UISmoothSlide>()),
                   Ref<UISmoothSlide>(lists.stored->Get<UISmoothSlide>())};

  const FirearmEffects& effects = GetFirearmEffects();
  // The component comes this late because its fields take handles from nearly all the steps above,
  // although its object was created first.
  ModMenuGlobalSettings& hub = hubObject->Add<ModMenuGlobalSettings>();
  hub.physicMaterialsPublic = GamePhysicsMaterials();
  hub.muzzleFlashEffectsPublic = effects.muzzleFlashes;
  hub.shellEffectsPublic = effects.shells;
  // This is the tab host inside the panel, not the panel itself; the panel is reached through its
  // slide.
  hub.builderPublic = builder.host;
  hub.worldCanvasPublic = worldCanvas;
  hub.mainCanvasPublic = canvas;
  hub.previewPublic = preview;
  hub.selectTemplatePublic = lists.templates;
  hub.selectTemplateLoadedPublic = lists.stored;
  hub.showDebugTextPublic = kit.notice;
  hub.stepstPublic = Ref<Steps>(builder.steps->Get<Steps>());
  hub.mainCameraPublic = Ref<Camera>(camera->Get<Camera>());
  hub.defaultIconSpritePublic = GameSprite("modbuilder/default_icon");
  // The steps lie inside the builder panel, so both fields hold the same slide. Opening or closing
  // either one moves the steps and the tabs together.
  hub.stepsSlidePublic = builder.slide;
  hub.builderSlidePublic = builder.slide;
  hub.applySlidePublic = apply;
  hub.polygonAddPanelPublic = editingPanel;
  hub.massInfoPublic = mass;
  hub.canDragCameraPublic = false;
  // Stays last: by now the fields of both hubs are set and all the objects exist.
  scene.Finish();
}

}  // namespace kb
