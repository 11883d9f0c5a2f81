/*
 * Builds the strip from which objects are dragged into the scene, with the save and undo systems
 * and the panel of clearing buttons. One pass over the catalogue yields both the pages of buttons
 * and the save system's list of objects, so the save system is made first. The menu, tabs and
 * clear panel receive templates and data, not finished rows. Pages and tabs are listed separately
 * and agree because both follow the catalogue's page list and put Saves last. Callbacks hold Refs
 * and test them, since a target may be gone when the press comes.
 */
#include "content/spawn/spawn_menu.h"
#include "content/built_once.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/catalogue.h"
#include "content/game/game_screen.h"
#include "content/kit/ui_kit.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "core/ui/open_confirmation.h"
#include "core/ui/smooth_panels.h"
#include "interaction/spawn/buttons_type.h"
#include "interaction/spawn/clear_buttons.h"
#include "interaction/spawn/ghost_renderer.h"
#include "interaction/spawn/save_button_only.h"
#include "interaction/spawn/spawn_button_drag.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "interaction/spawn/spawn_container_scaler.h"
#include "interaction/spawn/spawn_containers.h"
#include "interaction/spawn/spawn_icon.h"
#include "interaction/spawn/spawn_icon_fit.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "interaction/spawn/spawner.h"
#include "interaction/undo_behaviour.h"
#include "persistence/save_file.h"
#include "persistence/save_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

using ui::Theme;

constexpr const char* kSavesPage = "Saves";
constexpr const char* kTapHint = "Drag it out of the menu to place it";
constexpr float kPadding = 12;  // inside the menu's strip, around pages and tabs
constexpr float kGap = 12;      // between buttons in a row and between rows
constexpr int kTabColumns = 4;
// Four columns by two rows hold eight tabs, Saves included. A ninth would start a third row, which
// kTabBarHeight leaves no room for.
constexpr int kTabRows = 2;
// Four across take 4 * 128 + 3 * 8 + 2 * 12 = 560 units of the strip's width.
constexpr Vec2 kTabSize{128, Theme::kTouchTarget};
// Two rows, the gap of 8 between them and the padding above and below: two touch targets plus 32.
// The 8 must match the grid spacing in AddTabs. The menu's top edge is set by this height as well.
constexpr float kTabBarHeight = kTabRows * kTabSize.y + (kTabRows - 1) * 8 + 2 * kPadding;
constexpr float kTabIconSize = 48;
constexpr float kTabLabelSize = 22;
constexpr float kTabMarkHeight = 5;
constexpr float kFooterHeight = Theme::kTouchTarget + 2 * kPadding;
// Three buttons to a row across the strip's content width.
constexpr float kButtonWidth =
    (GameScreen::kSpawnAreaWidth - 2 * kPadding - (SpawnMenuSorting::kButtonsPerRow - 1) * kGap) /
    SpawnMenuSorting::kButtonsPerRow;
constexpr float kButtonHeight = 176;
constexpr float kIconBox = 120;  // the icon's room inside a button
// Larger than kIconBox by 16, so a centred icon leaves 8 units of the well showing on each side.
constexpr float kIconWellSize = 136;
constexpr const char* kIconWellFrame = "ui/icon_well";
constexpr float kButtonLabelSize = 26;
constexpr float kButtonLabelHeight = 40;
constexpr float kCategoryTitleHeight = 60;
constexpr float kDeleteBadgeSize = 52;
// The height counts five buttons, four gaps and a padding of 24 at top and bottom: five touch
// targets plus 96. Another entry in AddClearPanel needs one more target and gap here, and the
// slide distance follows from this value.
constexpr Vec2 kClearPanelSize{460, 5 * Theme::kTouchTarget + 4 * kGap + 2 * 24};

// The object must already have a RectTransform: the result is dereferenced without a test.
RectTransform& RectOf(SceneObject& o) {
  return *o.Get<RectTransform>();
}

// Equal minimum and preferred sizes ask a layout group for exactly this size. The rectangle gets
// the same size for a parent that does no layout.
void FixedSize(SceneObject& o, Vec2 size) {
  LayoutElement& e = ui::LayoutOf(o);
  e.minWidth = e.preferredWidth = size.x;
  e.minHeight = e.preferredHeight = size.y;
  RectOf(o).sizeDelta = size;
}

// Returns the dormant root rather than a template, so that the caller can add components and
// children before MakeTemplate.
Ref<SceneObject> UiTemplateRoot(World& world, const char* name) {
  Ref<SceneObject> root = world.CreateDormant(name);
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  return root;
}

Text& AddLabel(SceneObject& parent, const char* name, float size, Color color) {
  SceneObject& o = CreateUiObject(name, parent.Self());
  Text& text = o.Add<Text>();
  text.fontSize = size;
  text.color = color;
  // Text takes no touches, so a press on a label reaches the button behind it.
  text.raycastTarget = false;
  return text;
}

// ---- the menu's templates ----

Template PageTemplate(World& world) {
  Ref<SceneObject> root = UiTemplateRoot(world, "Page");
  RectOf(*root).Stretch();
  // Clear but hit: a touch anywhere on the page scrolls it.
  root->Add<Image>().color = Color(0, 0, 0, 0);
  // Clips the rows that are scrolled beyond the page's edges.
  root->Add<RectMask>();
  SceneObject& content = CreateUiObject("Content", root);
  RectTransform& rect = RectOf(content);
  // Anchored across the top edge with the pivot at the top: the content takes the page's width and
  // grows downwards as rows are added, so the first row stays at the top.
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, 0};
  auto& column = content.Add<VerticalLayoutGroup>();
  column.padding = {kPadding, kPadding, kPadding, kPadding};
  column.spacing = kGap;
  column.childForceExpandHeight = false;
  // Sets the content's height from its rows, which gives the scroll its range; without it the
  // height would stay at the zero set above.
  content.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  Ref<SceneObject> spacer = UiTemplateRoot(world, "Page end");
  content.Add<SpawnContainerScaler>().empty = world.MakeTemplate(spacer);
  auto& scroll = root->Add<ScrollRect>();
  scroll.content = Ref<RectTransform>(rect);
  scroll.horizontal = false;
  scroll.movementType = MovementType::Clamped;
  return world.MakeTemplate(root);
}

Template CategoryTemplate(World& world) {
  Ref<SceneObject> root = UiTemplateRoot(world, "Category");
  FixedSize(*root, {0, kCategoryTitleHeight});
  // Takes back the zero width that FixedSize wrote, so that only the height is asked for and the
  // column decides the width.
  ui::LayoutOf(*root).minWidth = ui::LayoutOf(*root).preferredWidth = -1;
  Text& title = AddLabel(*root, "Title", Theme::kHeadingSize, Theme::AccentColor());
  title.bold = true;
  title.alignment = Alignment::LowerLeft;
  RectOf(title.Object()).Stretch();
  return world.MakeTemplate(root);
}

Template RowTemplate(World& world) {
  Ref<SceneObject> root = UiTemplateRoot(world, "Row");
  auto& row = root->Add<HorizontalLayoutGroup>();
  row.spacing = kGap;
  // With no forced expansion, a row of one or two buttons keeps them at kButtonWidth on the left
  // and does not stretch them across the strip.
  row.childAlignment = Alignment::UpperLeft;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  ui::LayoutOf(*root).minHeight = ui::LayoutOf(*root).preferredHeight = kButtonHeight;
  return world.MakeTemplate(root);
}

Template SpacerTemplate(World& world) {
  Ref<SceneObject> root = UiTemplateRoot(world, "Empty");
  // The same footprint as a button, so a spacer in a row holds a button's place exactly.
  FixedSize(*root, {kButtonWidth, kButtonHeight});
  return world.MakeTemplate(root);
}

// One preview piece: a sprite drawn above the world, removed by the touch controller when every
// finger is lifted.
Template GhostPieceTemplate(World& world) {
  // Made without UiTemplateRoot: the piece is drawn in the world by a SpriteRenderer, so it needs
  // no RectTransform and is not put on the UI layer.
  Ref<SceneObject> root = world.CreateDormant("Ghost");
  root->tag = Tag("Ghost");
  root->Add<SpriteRenderer>();
  return world.MakeTemplate(root);
}

void AddDeleteButton(SceneObject& button, Spawner& spawner);

// Button > Preview (GhostRenderer) > [Well, Icon (Spawner, icon image)]; then the name label.
Template ButtonTemplate(World& world) {
  Ref<SceneObject> root = UiTemplateRoot(world, "Spawn button");
  FixedSize(*root, {kButtonWidth, kButtonHeight});
  kb::Button& button = root->Add<kb::Button>();
  ui::AddFrame(*root, Theme::kButtonFrame);
  button.normalTint = Theme::ButtonNormalTint();
  button.pressedTint = Theme::ButtonPressedTint();
  // A tap places nothing (the finger is over the menu): it says how to.
  button.onClick.Subscribe([] {
    if (GlobalSetting::logger) GlobalSetting::logger->Log(kTapHint);
  });

  SceneObject& preview = CreateUiObject("Preview", root);
  RectTransform& previewRect = RectOf(preview);
  previewRect.anchorMin = previewRect.anchorMax = {0.5f, 1};
  previewRect.pivot = {0.5f, 1};
  previewRect.sizeDelta = Vec2(kIconWellSize);
  // Measured from the button's top, the well runs from 6 to 142 and the name from 134 to 174. The
  // name thus overlaps the well's lowest 8 units, the margin left around a centred icon. Changing
  // one of these sizes means checking the others.
  previewRect.anchoredPosition = {0, -6};
  auto& ghost = preview.Add<GhostRenderer>();
  ghost.ghostTemplate = GhostPieceTemplate(world);

  SceneObject& well = CreateUiObject("Well", preview.Self());
  RectOf(well).Stretch();
  Image& wellImage = ui::AddFrame(well, kIconWellFrame);
  wellImage.raycastTarget = false;

  SceneObject& icon = CreateUiObject("Icon", preview.Self());
  Image& iconImage = icon.Add<Image>();
  iconImage.raycastTarget = false;
  icon.Add<SpawnIconFit>().box = Vec2(kIconBox);
  Spawner& spawner = icon.Add<Spawner>();

  Text& label = AddLabel(*root, "Name", kButtonLabelSize, Theme::TextColor());
  label.alignment = Alignment::MiddleCenter;
  // A long name shrinks from 26 down to 18 at the least before it runs out of room.
  label.bestFit = true;
  label.minSize = 18;
  label.maxSize = kButtonLabelSize;
  RectTransform& labelRect = RectOf(label.Object());
  labelRect.anchorMin = {0, 0};
  labelRect.anchorMax = {1, 0};
  labelRect.pivot = {0.5f, 0};
  // The anchors stretch across the button, so -12 is a width taken off: 6 units on each side.
  labelRect.sizeDelta = {-12, kButtonLabelHeight};
  labelRect.anchoredPosition = {0, 2};

  // The drag works on the preview and the spawner of its own button, so both must exist before it
  // is wired.
  auto& drag = root->Add<SpawnButtonDrag>();
  drag.ghost = Ref<GhostRenderer>(ghost);
  drag.spawner = Ref<Spawner>(spawner);
  // One template serves catalogue entries and saves alike, so each copy carries the delete badge.
  AddDeleteButton(*root, spawner);
  return world.MakeTemplate(root);
}

// A small trash badge in the button's top-right corner; its touch area is a full touch target.
void AddDeleteButton(SceneObject& button, Spawner& spawner) {
  Ref<Spawner> target(spawner);
  SceneObject& remove = CreateUiObject("Delete", button.Self());
  RectTransform& rect = RectOf(remove);
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.sizeDelta = Vec2(Theme::kTouchTarget);
  remove.Add<Image>().color = Color(0, 0, 0, 0);  // clear, but it takes the touch
  kb::Button& press = remove.Add<kb::Button>();
  // The press only asks. DeleteSave runs from the confirmation's own action, set further down.
  press.onClick.Subscribe([target] {
    if (target) target->DeleteSaveConfirmation();
  });
  SceneObject& badge = CreateUiObject("Badge", remove.Self());
  RectTransform& badgeRect = RectOf(badge);
  badgeRect.anchorMin = badgeRect.anchorMax = badgeRect.pivot = {1, 1};
  badgeRect.sizeDelta = Vec2(kDeleteBadgeSize);
  badgeRect.anchoredPosition = {-4, -4};
  Image& disc = ui::AddFrame(badge, Theme::kDimFrame);
  disc.raycastTarget = false;
  // The button's own image is clear, so a press tint on it would not be seen; the visible disc
  // takes the tint instead.
  press.targetGraphic = &disc;
  SceneObject& icon = CreateUiObject("Icon", badge.Self());
  RectTransform& iconRect = RectOf(icon);
  iconRect.Stretch();
  // Stretched, then 12 smaller than the badge: a glyph of 40 units in the disc of 52.
  iconRect.sizeDelta = Vec2(-12);
  Image& glyph = icon.Add<Image>();
  glyph.sprite = ui::IconSprite("trash");
  glyph.raycastTarget = false;
  remove.Add<SaveButtonOnly>().spawner = target;
  // The confirmation sits on the icon object beside the spawner, and its action tests the Ref
  // again because the button may be gone by the time of the answer.
  OpenConfirmation& ask = ui::AddConfirmation(spawner.Object(), "Delete this save?", [target] {
    if (target) target->DeleteSave();
  });
  ask.confirmationContainer = button.Self();  // set: the window goes on the screen canvas, above all
  spawner.openConfirmation = &ask;
}

Template TabTemplate(World& world) {
  Ref<SceneObject> root = UiTemplateRoot(world, "Tab");
  FixedSize(*root, kTabSize);
  kb::Button& button = root->Add<kb::Button>();
  ui::AddFrame(*root, Theme::kButtonFrame);
  button.normalTint = Theme::ButtonNormalTint();
  button.pressedTint = Theme::ButtonPressedTint();
  ChangeSpawnIndex& change = root->Add<ChangeSpawnIndex>();
  // An accent bar along the bottom marks the tab of the page that shows.
  SceneObject& mark = CreateUiObject("Selected", root);
  RectTransform& markRect = RectOf(mark);
  markRect.anchorMin = {0, 0};
  markRect.anchorMax = {1, 0};
  markRect.pivot = {0.5f, 0};
  // 16 less than the tab's width, so the bar stops 8 units short of each side; the next line lifts
  // it 3 units off the bottom edge.
  markRect.sizeDelta = {-16, kTabMarkHeight};
  markRect.anchoredPosition = {0, 3};
  Image& markImage = mark.Add<Image>();
  markImage.color = Theme::AccentColor();
  markImage.raycastTarget = false;
  change.selectedMark = mark.Self();
  Ref<ChangeSpawnIndex> changeRef(change);
  button.onClick.Subscribe([changeRef] {
    if (changeRef) changeRef->ChangeIndex();
  });
  SceneObject& icon = CreateUiObject("Icon", root);
  RectTransform& iconRect = RectOf(icon);
  iconRect.anchorMin = iconRect.anchorMax = {0.5f, 1};
  iconRect.pivot = {0.5f, 1};
  iconRect.sizeDelta = Vec2(kTabIconSize);
  iconRect.anchoredPosition = {0, -8};
  // No sprite is set here, nor any text on the label below: both differ from tab to tab, and the
  // template holds only what the tabs share.
  icon.Add<Image>().raycastTarget = false;
  Text& label = AddLabel(*root, "Label", kTabLabelSize, Theme::TextColor());
  label.alignment = Alignment::LowerCenter;
  label.horizontalOverflow = HorizontalWrap::Overflow;  // one line, shrunk to fit when long
  label.bestFit = true;
  label.minSize = 14;
  label.maxSize = kTabLabelSize;
  RectTransform& labelRect = RectOf(label.Object());
  labelRect.Stretch();
  labelRect.sizeDelta = {-8, -10};
  // The mark was created first, so without this move it would be child 0. The order becomes Icon,
  // Label, Selected.
  root->FindChild("Selected")->SetAsLastSibling();  // child 0 is the icon
  return world.MakeTemplate(root);
}

// ---- the catalogue as pages ----

Category& CategoryOf(SpawnButtonList& page, std::string_view name) {
  // The reference returned points into the page's vector, and adding another category may move its
  // elements, so use it before the next call.
  for (Category& c : page.category)
    if (c.name == name) return c;
  // Categories therefore appear in the order in which the catalogue first mentions them.
  page.category.push_back({std::string(name), {}});
  return page.category.back();
}

// The template's own icon, else its first sprite, for its button.
Sprite IconOf(const SceneObject& root) {
  if (auto* icon = root.Get<SpawnIcon>()) return icon->sprite;
  // Passes true to reach inactive children too. A template with no renderer gets an empty sprite
  // but keeps its button.
  auto* renderer = root.GetInChildren<SpriteRenderer>(true);
  return renderer ? renderer->sprite : Sprite();
}

SpawnPages CataloguePages(std::vector<Ref<SceneObject>>* objectsIDs) {
  SpawnPages pages;
  // The pages are made before any entry is read, so their order is that of kCataloguePages and a
  // page without entries still exists.
  for (std::string_view name : kCataloguePages) pages.push_back({std::string(name), {}});
  for (const CatalogueEntry& entry : CatalogueEntries()) {
    const Template& t = entry.get();
    // Each entry adds one element, even when its template is empty, so a place in this list equals
    // the place in the catalogue. With the second of three templates empty, the third still has
    // index 2.
    objectsIDs->push_back(t ? t.RootRef() : Ref<SceneObject>());
    auto page = std::find_if(pages.begin(), pages.end(),
                             [&](const SpawnButtonList& p) { return p.name == entry.page; });
    // Must stay after the push above: an entry with an unknown page or no template gets no button
    // but still keeps its place in the list.
    if (page == pages.end() || !t) continue;
    auto button = std::make_shared<SpawnButton>();
    button->name = std::string(entry.name);
    button->Object = t.RootRef();
    button->Icon = IconOf(t.Root());
    CategoryOf(*page, entry.category).buttons.push_back(std::move(button));
  }
  // The saves page starts with the copy buffer's entry, which pastes what Copy stored last.
  auto paste = std::make_shared<SpawnButton>();
  paste->name = SpawnMenuSorting::kCopyName;
  // Unlike a catalogue button, this one has a path to a save file and no Object.
  paste->path = kCopySaveFile;
  paste->Icon = GameSprite("spawn/paste");
  pages.push_back({kSavesPage, {{kSavesPage, {std::move(paste)}}}});
  return pages;
}

// ---- the screen's parts ----

SceneObject& Anchored(Ref<SceneObject> parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                      Vec2 offsetMin, Vec2 offsetMax) {
  SceneObject& o = CreateUiObject(name, parent);
  RectTransform& rect = RectOf(o);
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = {0.5f, 0.5f};
  // Turns edge offsets into size and centre. The menu, with offsets kFooterHeight below and
  // -kTabBarHeight above, becomes shorter than its parent by their sum. The midpoint in the next
  // line is right only for the centred pivot set above.
  rect.sizeDelta = offsetMax - offsetMin;
  rect.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
  return o;
}

void AddTabs(const GameScreen& screen, Ref<SceneObject> menu) {
  SceneObject& bar = Anchored(screen.spawnArea, "Tabs", {0, 1}, {1, 1}, {0, -kTabBarHeight}, {0, 0});
  // Built one width to the left; the bar moves into place once its tabs exist.
  RectOf(bar).anchoredPosition.x -= GameScreen::kSpawnAreaWidth;
  auto& grid = bar.Add<GridLayoutGroup>();
  grid.cellSize = kTabSize;
  grid.spacing = {8, 8};
  grid.padding = {kPadding, kPadding, kPadding, kPadding};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = kTabColumns;
  grid.childAlignment = Alignment::UpperCenter;
  ButtonsType& tabs = bar.Add<ButtonsType>();
  tabs.preset = BuiltOnce<TabTemplate>();
  tabs.spawnContainer = menu;
  for (std::string_view name : kCataloguePages) {
    std::string key = "spawn/tab_" + std::string(name);
    // Sprite keys are lower case: a page called "Tools" would look for "spawn/tab_tools". The
    // unsigned char keeps tolower defined for bytes above 127.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    tabs.typeButtons.push_back({std::string(name), GameSprite(key)});
  }
  // Last, as in CataloguePages, so that tabs and pages stay in step.
  tabs.typeButtons.push_back({kSavesPage, GameSprite("spawn/tab_saves")});
}

void AddMirrorButton(const GameScreen& screen, Ref<SpawnMenuSorting> menu) {
  SceneObject& footer = Anchored(screen.spawnArea, "Footer", {0, 0}, {1, 0}, {0, 0}, {0, kFooterHeight});
  auto& row = footer.Add<HorizontalLayoutGroup>();
  row.padding = {kPadding, kPadding, kPadding, kPadding};
  row.childAlignment = Alignment::MiddleCenter;
  row.childForceExpandHeight = false;
  kb::Button& mirror = ui::Button(footer.Self(), "Mirror", [menu] {
    if (menu) menu->Revert();
  });
  mirror.Object().name = "Mirror";
  // The icon is added after the button's text and then moved to the front, so it comes before the
  // word.
  ui::Icon(mirror.ObjectRef(), GameSprite("spawn/mirror"), "Icon", Theme::kIconSize)
      .Object()
      .SetAsFirstSibling();
}

Template ClearButtonTemplate(World& world) {
  // A temporary parent, needed only because ui::Button builds its button under one.
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  holder->Add<VerticalLayoutGroup>();
  kb::Button& button = ui::Button(holder, "Clear", {});
  Ref<SceneObject> root = button.ObjectRef();
  // Detached before the holder is destroyed, which would otherwise take the button with it.
  root->SetParent({});
  root->SetLayer(kUiLayer);
  // The label must be child 0 for the panel to name it.
  if (SceneObject* label = root->FindChild("Text")) label->SetAsFirstSibling();
  auto& test = root->Add<ClearButtonFoolTest>();
  if (auto* image = root->Get<Image>()) image->color = ClearButtonFoolTest::IdleColor();
  Ref<ClearButtonFoolTest> testRef(test);
  button.onClick.Subscribe([testRef] {
    if (testRef) testRef->Press();
  });
  world.Destroy(holder);
  return world.MakeTemplate(root);
}

// How far the top bar reaches down from the canvas's top edge, canvas units: its grid wraps on to
// more rows on narrow screens, below the bar's own one-row rectangle.
float TopBarDepth(const SceneObject& bar) {
  // The bar's nominal height is the least depth returned, also when the bar has no rectangle or no
  // active cells.
  float depth = GameScreen::kBarHeight;
  const RectTransform* barRect = bar.Get<RectTransform>();
  if (!barRect) return depth;
  const float top = barRect->Rect().max.y;  // the canvas's top edge, in the bar's local space
  for (const Ref<SceneObject>& child : bar.Children()) {
    const RectTransform* cell = child->Get<RectTransform>();
    if (!cell || !child->ActiveSelf()) continue;
    // With the top at 40, a cell at y -90 whose rectangle starts at -40 ends at -130, a depth of
    // 170 plus the margin. The largest value wins, so the lowest row decides.
    const float bottom = child->LocalPosition().y + cell->Rect().min.y;
    depth = std::max(depth, top - bottom + GameScreen::kMargin);
  }
  return depth;
}

void AddClearPanel(const GameScreen& screen, Ref<SceneObject> topBar) {
  // The holder rests just above the screen and slides down under the top bar when opened.
  SceneObject& holder = CreateUiObject("Clear panel", screen.canvas);
  RectTransform& holderRect = RectOf(holder);
  holderRect.anchorMin = holderRect.anchorMax = {0, 1};
  // The pivot is the lower left corner and sits on the canvas's top edge, so at rest the whole
  // height lies above the screen.
  holderRect.pivot = {0, 0};
  holderRect.sizeDelta = kClearPanelSize;
  holderRect.anchoredPosition = {GameScreen::kToolBarWidth + kGap, 0};
  auto& slide = holder.Add<UISmoothSlide>();
  slide.rectTransform = Ref<RectTransform>(holderRect);
  // Moves the lower edge down by the panel's height plus the bar's, which leaves the upper edge
  // level with the bar's bottom. This assumes a bar of one row; the button below replaces y before
  // it toggles.
  slide.targetPos = {0, -(kClearPanelSize.y + GameScreen::kBarHeight)};

  SceneObject& panel = CreateUiObject("Buttons", holder.Self());
  RectTransform& panelRect = RectOf(panel);
  panelRect.Stretch();
  panelRect.anchoredPosition.y = kClearPanelSize.y;  // dropped into the holder once built
  ui::AddFrame(panel, Theme::kPanelFrame);
  auto& column = panel.Add<VerticalLayoutGroup>();
  column.padding = {24, 24, 24, 24};
  column.spacing = kGap;
  column.childForceExpandHeight = false;
  ClearButtons& clear = panel.Add<ClearButtons>();
  clear.buttonPreset = BuiltOnce<ClearButtonTemplate>();
  Ref<UISmoothSlide> slideRef(slide);
  // Wraps a clearing function so that the panel slides away once the action has run. The Ref is
  // tested after the action, not before, so the clearing happens even if the panel is gone.
  auto closing = [slideRef](void (*action)()) {
    return [slideRef, action] {
      action();
      if (slideRef) slideRef->Close();
    };
  };
  clear.buttons = {{"Clear everything", closing(&ClearButtons::ClearEverything)},
                   {"Clear humans", closing(&ClearButtons::ClearLiving)},
                   {"Clear corpses", closing(&ClearButtons::ClearCorpses)},
                   {"Clear gibs", closing(&ClearButtons::ClearGibs)},
                   {"Clear decals", closing(&ClearButtons::ClearDecals)}};

  // The drop is measured at each press: the bar wraps by the screen's shape, which may change.
  ui::IconButton(topBar, GameSprite("spawn/clear"), "Clear", [slideRef, topBar] {
    if (!slideRef) return;
    // If the top bar is gone, the last distance stays in use.
    if (topBar) slideRef->targetPos.y = -(kClearPanelSize.y + TopBarDepth(*topBar));
    slideRef->Toggle();
  });
}

// Asks every page to measure itself again when the menu's height changes (the window is resized or
// the screen turned), so that a short page still fills the taller viewport and scrolls over it all.
class RefitPagesOnResize : public Component {
 public:
  static constexpr float kTolerance = 0.5f;  // canvas units: below this the height is unchanged
  Ref<SpawnContainerScalerTrigger> trigger;
  float lastHeight = -1;  // unknown until the first frame end: the pages measure themselves then

  void OnLateFrame() override {
    const RectTransform* rect = Get<RectTransform>();
    if (!rect) return;
    const float height = rect->Size().y;
    const bool known = lastHeight >= 0;
    // Small changes are not stored, so they add up against the last accepted height: from 800,
    // 800.3 is ignored but 800.6 triggers a refit.
    if (known && std::abs(height - lastHeight) <= kTolerance) return;
    lastHeight = height;
    // The height is already stored at this point, so the first frame only records it and sends
    // nothing.
    if (!known || !trigger) return;
    // Hidden pages measure again when next shown; the trigger reaches the showing one now.
    for (SpawnContainerScaler* page : Object().GetAllInChildren<SpawnContainerScaler>(true))
      page->wasEnabled = false;
    // Sent after the loop, so that the showing page has its flag cleared before it is asked to
    // measure.
    trigger->Send();
  }
};

Template LoadContainerTemplate(World& world) {
  Ref<SceneObject> loadContainer = world.CreateDormant("LoadContainer");
  loadContainer->Add<SelfDestroyOnEnable>();
  return world.MakeTemplate(loadContainer);
}

}  // namespace

Ref<SpawnMenuSorting> AddSpawnMenu(SceneStart& scene, const GameScreen& screen) {
  Ref<SceneObject> systems = scene.Create("Save System");
  SaveSystem& saves = systems->Add<SaveSystem>();
  saves.loadContainer = BuiltOnce<LoadContainerTemplate>();
  UndoBehaviour& undo = systems->Add<UndoBehaviour>();
  scene.hub().saveSystemPublic = saves;
  scene.hub().undoBehaviourPublic = undo;

  Ref<SceneObject> holder = scene.Create(SpawnButtonsList::kObjectName);
  // Also fills the save system's object list through the pointer, which is why that system is
  // created above.
  holder->Add<SpawnButtonsList>().spawnButtonListPublic = CataloguePages(&saves.objectsIDs);

  // Created before the menu, tabs and footer: as the earliest of these siblings it is drawn
  // beneath them.
  SceneObject& background = Anchored(screen.spawnArea, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ui::AddFrame(background, Theme::kPanelFrame);
  SceneObject& menuObject =
      Anchored(screen.spawnArea, "Spawn menu", {0, 0}, {1, 1}, {0, kFooterHeight}, {0, -kTabBarHeight});
  SpawnMenuSorting& menu = menuObject.Add<SpawnMenuSorting>();
  menu.verticalContainerPreset = BuiltOnce<PageTemplate>();
  menu.categoryPreset = BuiltOnce<CategoryTemplate>();
  menu.horizontalContainerPreset = BuiltOnce<RowTemplate>();
  menu.buttonPreset = BuiltOnce<ButtonTemplate>();
  menu.spawnEmpty = BuiltOnce<SpacerTemplate>();
  scene.hub().spawnMenuPublic = menu;
  // Both components sit on the menu object, whose height is watched and whose children are
  // searched for pages.
  menuObject.Add<RefitPagesOnResize>().trigger = &menuObject.Add<SpawnContainerScalerTrigger>();

  // The tabs are given the menu object itself, so this has to follow its creation.
  AddTabs(screen, menuObject.Self());
  Ref<SpawnMenuSorting> menuRef(menu);
  AddMirrorButton(screen, menuRef);

  Ref<UndoBehaviour> undoRef(undo);
  ui::IconButton(screen.topBar, GameSprite("spawn/undo"), "Undo", [undoRef] {
    if (undoRef) undoRef->Undo();
  });
  AddClearPanel(screen, screen.topBar);
  return menuRef;
}

}  // namespace kb
