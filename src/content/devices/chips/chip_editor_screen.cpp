/*
 * Builds the chip editor's user interface in code. AddChipEditor makes an inactive panel under the
 * screen canvas, has one helper add each part, fills the GlobalVSEditor's fields from the
 * ChipGates kit and activates the panel last. AddBoard and AddBin write the objects they make
 * straight into the editor, while the palette's search field and the Done button reach their
 * targets through callbacks that hold a Ref. The palette receives two templates, a category and a
 * gate button, which MakeCategory and MakeGateButton build dormant. The order in which parts are
 * added is also their sibling order, so it decides what lies over what.
 */
#include "content/devices/chips/chip_editor_screen.h"

#include <string>

#include "content/built_once.h"
#include "content/devices/chips/chip_gates.h"
#include "content/game/game_screen.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "core/ui/layout_widgets.h"
#include "devices/chips/gate_drag.h"
#include "devices/chips/gate_menu.h"
#include "devices/chips/global_vs_editor.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

using ui::Theme;

constexpr float kPaletteWidth = 460;  // canvas units
constexpr float kBarHeight = 120;
constexpr float kEdge = 24;
// GateDrag::kExtent counts from the centre outwards, so a full side is twice that: the 10000 units
// of the board's content mean an extent of 5000.
constexpr float kContentSide = 2 * GateDrag::kExtent;
constexpr float kGridStep = 200;  // a faint line every ten snap steps
constexpr float kGridLineWidth = 2;
constexpr float kBinSize = 200;
constexpr float kBinIcon = 96;
constexpr float kCategoryHeight = 96;
constexpr float kGateButtonHeight = 96;
constexpr float kArrowSize = 40;
constexpr int kAboveEditor = 3;  // the rising messages and notices stay above the editor
const Color kGridColor{1, 1, 1, 0.05f};

// Puts the layer and the RectTransform on every object it makes. RectOf and Inset depend on that
// RectTransform, so a part made with a bare Create has to add its own first, as the template roots
// do.
Ref<SceneObject> UiObject(const char* name, Ref<SceneObject> parent) {
  Ref<SceneObject> o = World::Get().Create(name, parent);
  o->SetLayer(kUiLayer);
  o->Add<RectTransform>();
  return o;
}

// Dereferences without a check, so the object must already carry a RectTransform. The reference is
// to the component itself: writing through it moves the object.
RectTransform& RectOf(const Ref<SceneObject>& o) {
  return *o->Get<RectTransform>();
}

Image& Frame(SceneObject& o, const char* sprite) {
  Image& image = o.Add<Image>();
  image.sprite = GameSprite(sprite);
  image.type = ImageType::Sliced;
  image.borderScale = Theme::kFrameScale;
  return image;
}

// Stretched over the parent with these insets from the left, bottom, right and top.
void Inset(RectTransform& rect, float left, float bottom, float right, float top) {
  // With the anchors on the parent's corners, sizeDelta is the difference from the parent's size
  // and the position shifts the centre. Insets of 24 left, 24 bottom, 0 right and 120 top give a
  // sizeDelta of (-24, -144) and a position of (12, -48).
  rect.anchorMin = Vec2(0, 0);
  rect.anchorMax = Vec2(1, 1);
  rect.pivot = Vec2(0.5f);
  rect.sizeDelta = Vec2(-(left + right), -(bottom + top));
  rect.anchoredPosition = Vec2((left - right) / 2, (bottom - top) / 2);
}

// ---- the palette's templates ----

Template MakeGateButton(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Gate button");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  LayoutElement& size = ui::LayoutOf(*root);
  // Minimum and preferred height are equal and the surrounding column does not force its children
  // to expand, so a button keeps its 96 units however few gates the list holds.
  size.minHeight = size.preferredHeight = kGateButtonHeight;
  Image& frame = Frame(*root, Theme::kButtonFrame);
  // The button only shows the press; the spawner places the gate on it.
  Button& look = root->Add<Button>();
  look.targetGraphic = &frame;
  look.normalTint = Theme::ButtonNormalTint();
  look.pressedTint = Theme::ButtonPressedTint();
  root->Add<GateSpawner>();
  Ref<SceneObject> label = UiObject("Label", root);
  Inset(RectOf(label), 32, 0, 16, 0);
  Text& text = label->Add<Text>();
  text.fontSize = Theme::kLabelSize;
  text.color = Theme::TextColor();
  text.alignment = Alignment::MiddleLeft;
  // The label lets touches through to the frame below it, which sits on the same object as the
  // Button and the GateSpawner.
  text.raycastTarget = false;
  return world.MakeTemplate(root);
}

// A category: a header (fold arrow, child 0, and name, child 1) over its fold-out list.
Template MakeCategory(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Category");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  VerticalLayoutGroup& column = root->Add<VerticalLayoutGroup>();
  column.spacing = 8;
  column.childForceExpandHeight = false;

  Ref<SceneObject> header = UiObject("Header", root);
  LayoutElement& headerSize = ui::LayoutOf(*header);
  headerSize.minHeight = headerSize.preferredHeight = kCategoryHeight;
  header->Add<Image>().color = Color(1, 1, 1, 0);  // the whole header takes the tap
  Ref<SceneObject> arrow = UiObject("Arrow", header);
  RectTransform& arrowRect = RectOf(arrow);
  // Anchored to the middle of the header's left edge. With a centred pivot the arrow covers 20 to
  // 60 units from that edge, and the name, inset by 2 * kArrowSize, starts at 80.
  arrowRect.anchorMin = arrowRect.anchorMax = Vec2(0, 0.5f);
  arrowRect.sizeDelta = Vec2(kArrowSize);
  arrowRect.anchoredPosition = Vec2(kArrowSize, 0);
  Image& arrowImage = arrow->Add<Image>();
  arrowImage.sprite = GameSprite("chips/fold");
  arrowImage.raycastTarget = false;
  Ref<SceneObject> name = UiObject("Name", header);
  Inset(RectOf(name), 2 * kArrowSize, 0, 0, 0);
  Text& text = name->Add<Text>();
  text.fontSize = Theme::kHeadingSize;
  text.bold = true;
  text.color = Theme::TextColor();
  text.alignment = Alignment::MiddleLeft;
  text.raycastTarget = false;
  Toggle& fold = header->Add<Toggle>();
  // The toggle starts on. It is set without notifying, and before the handler below is subscribed,
  // so Change() does not run while the template is still being put together.
  fold.SetIsOnWithoutNotify(true);

  Ref<SceneObject> list = UiObject("Gates", root);
  VerticalLayoutGroup& gates = list->Add<VerticalLayoutGroup>();
  gates.spacing = 8;
  gates.childForceExpandHeight = false;

  GateMenuType& type = root->Add<GateMenuType>();
  type.gateTemplate = BuiltOnce<MakeGateButton>();
  type.container = list;
  type.toggle = &fold;
  type.dropImage = &arrowImage;
  Ref<GateMenuType> self = &type;
  fold.onValueChanged.Subscribe([self](bool) {
    if (self) self->Change();
  });
  return world.MakeTemplate(root);
}

// The order here is only the order shown in the palette. The number beside each name is the
// position in kit.gates and has to match the list in chip_gates.cpp: "Constant" is shown third
// from the top of neither list by chance, but picked by its index 2.
std::vector<GatesType> Categories(const ChipGateKit& kit) {
  auto gate = [&](const char* name, int index) { return GateSpawn{name, kit.gates[index].RootRef()}; };
  return {
      {"Maths", {gate("Add", 0)}},
      {"Values", {gate("Constant", 2), gate("Input value", 3)}},
      {"Show", {gate("Display", 1)}},
  };
}

// ---- the screen's parts ----

void AddPalette(Ref<SceneObject> panel, const ChipGateKit& kit, GateMenu*& menuOut) {
  Ref<SceneObject> palette = UiObject("Palette", panel);
  // Inset supplies the vertical fit, then the next three lines replace the horizontal one. Both
  // anchors move to the left edge, so sizeDelta.x becomes a plain width of 460, and the centre
  // goes to 24 + 230 = 254. Calling Inset afterwards would undo this.
  Inset(RectOf(palette), kEdge, kEdge, 0, kBarHeight);
  RectOf(palette).anchorMax = Vec2(0, 1);
  RectOf(palette).sizeDelta.x = kPaletteWidth;
  RectOf(palette).anchoredPosition.x = kEdge + kPaletteWidth / 2;
  Frame(*palette, Theme::kPanelFrame);
  VerticalLayoutGroup& column = palette->Add<VerticalLayoutGroup>();
  column.padding = {20, 20, 20, 20};
  column.spacing = Theme::kSpacing;
  column.childForceExpandHeight = false;

  InputField& search = ui::TextField(palette, "Search", "", "Search gates");
  ui::LayoutOf(search.Object()).flexibleWidth = 1;
  ui::ListParts list = ui::List(palette);
  list.content->Add<VerticalLayoutGroupUpdate>();

  GateMenu& menu = palette->Add<GateMenu>();
  menu.gatesList = Categories(kit);
  menu.typeTemplate = BuiltOnce<MakeCategory>();
  menu.container = list.content;
  // The callback can outlive the menu, so it holds a Ref and tests it before each use instead of
  // keeping the raw reference.
  Ref<GateMenu> self = &menu;
  search.onValueChanged.Subscribe([self](const std::string& text) {
    if (self) self->Search(text);
  });
  menuOut = &menu;
}

// The board: a clipped window on the 10000 x 10000 content, whose centre shows first.
void AddBoard(Ref<SceneObject> panel, GlobalVSEditor& editor) {
  Ref<SceneObject> board = UiObject("Board", panel);
  // The palette ends at 24 + 460 = 484 units, and one more kEdge of gap puts the board's left side
  // at 508.
  Inset(RectOf(board), 2 * kEdge + kPaletteWidth, kEdge, kEdge, kBarHeight);
  Frame(*board, "chips/board");
  board->Add<RectMask>();

  Ref<SceneObject> content = UiObject("Content", board);
  RectOf(content).sizeDelta = Vec2(kContentSide);
  content->Add<Image>().color = Color(1, 1, 1, 0);  // takes the drags that pan
  GateContainerMove& mover = content->Add<GateContainerMove>();
  mover.rectTransform = &RectOf(content);

  Ref<SceneObject> grid = UiObject("Grid", content);
  RectOf(grid).Stretch();
  // Lines run from -4800 to 4800 in steps of 200, which makes 49 positions and, with two axes, 98
  // objects. The content's own borders at -5000 and 5000 get none. A smaller kGridStep raises the
  // object count quickly.
  for (float at = -GateDrag::kExtent + kGridStep; at < GateDrag::kExtent; at += kGridStep)
    for (int axis = 0; axis < 2; ++axis) {
      Ref<SceneObject> line = UiObject("Line", grid);
      RectTransform& rect = RectOf(line);
      rect.sizeDelta = axis == 0 ? Vec2(kGridLineWidth, kContentSide) : Vec2(kContentSide, kGridLineWidth);
      rect.anchoredPosition = axis == 0 ? Vec2(at, 0) : Vec2(0, at);
      Image& image = line->Add<Image>();
      image.color = kGridColor;
      image.raycastTarget = false;
    }

  // Grid, wires and gates are siblings in this order, so wires lie over the grid and gates over
  // the wires. Both containers stretch over the content and therefore share its centre and move
  // with it when it is panned.
  Ref<SceneObject> wires = UiObject("Wires", content);
  RectOf(wires).Stretch();
  Ref<SceneObject> gates = UiObject("Gates", content);
  RectOf(gates).Stretch();
  editor.lineContainerPublic = wires;
  editor.chipContainerPublic = gates;
}

void AddBin(Ref<SceneObject> panel, GlobalVSEditor& editor) {
  Ref<SceneObject> bin = UiObject("Delete", panel);
  RectTransform& rect = RectOf(bin);
  // Anchors and pivot share the panel's lower right corner, so the offset of 48 units runs from
  // corner to corner. The board ends 24 units from the panel's edges, which leaves the bin 24
  // units inside the board.
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(1, 0);
  rect.sizeDelta = Vec2(kBinSize);
  rect.anchoredPosition = Vec2(-2 * kEdge, 2 * kEdge);
  Frame(*bin, Theme::kDimFrame);
  editor.gateDeletePublic = &bin->Add<GateDelete>();
  // Neither the icon nor the caption takes touches, so a gate dropped on them still lands on the
  // bin's own object, the one with GateDelete.
  ui::Icon(bin, "trash", kBinIcon).raycastTarget = false;
  Text& caption = ui::Caption(bin, "Drop here");
  caption.raycastTarget = false;
  caption.alignment = Alignment::LowerCenter;
  caption.Object().Get<RectTransform>()->Stretch();
  caption.Object().Get<RectTransform>()->sizeDelta = Vec2(0, -16);
}

void AddTitleBar(Ref<SceneObject> panel, Ref<GlobalVSEditor> editor) {
  Ref<SceneObject> bar = UiObject("Title bar", panel);
  RectTransform& rect = RectOf(bar);
  rect.anchorMin = Vec2(0, 1);
  rect.anchorMax = Vec2(1, 1);
  rect.pivot = Vec2(0.5f, 1);
  // The bar is 120 - 24 = 96 units high and starts 12 below the panel's top, so it ends at 108 and
  // leaves 12 units before the palette and the board begin at 120.
  rect.sizeDelta = Vec2(-2 * kEdge, kBarHeight - kEdge);
  rect.anchoredPosition = Vec2(0, -kEdge / 2);
  Frame(*bar, Theme::kTitleFrame).raycastTarget = false;
  HorizontalLayoutGroup& row = bar->Add<HorizontalLayoutGroup>();
  row.spacing = Theme::kSpacing;
  row.childAlignment = Alignment::MiddleLeft;
  row.padding = {Theme::kTitleInset, Theme::kTitleBarPadding, Theme::kTitleBarPadding,
                 Theme::kTitleBarPadding};
  row.childForceExpandWidth = false;
  Text& title = ui::Heading(bar, "Logic chip");
  ui::LayoutOf(title.Object()).minWidth = 300;
  Text& hint = ui::Caption(bar, "Wire an output to an input. Drop a gate on the bin to delete it.");
  hint.alignment = Alignment::MiddleLeft;
  // The hint takes the width left over in the row, which pushes the Done button to the right end.
  ui::LayoutOf(hint.Object()).flexibleWidth = 1;
  ui::IconTextButton(
      bar, "check", "Done",
      [editor] {
        if (editor) editor->SaveAndClose();
      },
      ui::ButtonStyle::Accent)
      .Object()
      .name = "Done";
}

}  // namespace

void AddChipEditor(const GameScreen& screen) {
  // Without a canvas nothing is created, not even the gate kit.
  if (!screen.canvas) return;
  const ChipGateKit& kit = ChipGates(World::Get());
  Ref<SceneObject> panel = World::Get().Create("Chip editor");
  panel->SetLayer(kUiLayer);
  panel->Add<RectTransform>().Stretch();
  // Built inactive so that the editor's creation runs once every field below is set.
  panel->SetActive(false);
  panel->SetParent(screen.canvas, false);

  // Has to be the first child, or it would cover the parts added after it.
  Ref<SceneObject> backdrop = UiObject("Backdrop", panel);
  RectOf(backdrop).Stretch();
  Frame(*backdrop, "chips/backdrop");  // opaque: the world is paused behind

  GlobalVSEditor& editor = panel->Add<GlobalVSEditor>();
  Ref<GlobalVSEditor> self = &editor;
  GateMenu* menu = nullptr;
  AddPalette(panel, kit, menu);
  AddBoard(panel, editor);
  AddBin(panel, editor);
  AddTitleBar(panel, self);

  editor.typeSpritePublic = kit.pinIcons;
  editor.lineTemplatePublic = kit.wire;
  editor.gateIDsPublic = kit.gates;
  editor.globalVSEditorPublic = self;
  // Lists the panel's direct children, not the panel itself, and only those that exist at this
  // moment. A new part must be added above this loop to be included.
  for (const Ref<SceneObject>& child : panel->Children()) editor.deactivateList.push_back(child);
  // The panel is already a child of the canvas and counts in ChildCount: with 10 children it moves
  // to index 7. The clamp keeps the index at 0 when the canvas has fewer than three.
  panel->SetSiblingIndex(std::max(0, screen.canvas->ChildCount() - kAboveEditor));
  panel->SetActive(true);
}

}  // namespace kb
