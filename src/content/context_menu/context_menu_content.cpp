/*
 * Builds the context menu's template with the windows, buttons and effects it uses, and hooks it
 * to the touch controller. ContextMenuKit keeps one kit for the world; when its menu is dead,
 * Build makes the parts first and calls MakeMenu last, which hands them to the ContextMenu
 * component. AddGroups fills that component with button records, each pairing labels and an icon
 * with a ContextMenu action and sometimes a state check. AddContextMenu needs the camera, its
 * canvas and the screen's regions to exist already, since it reorders those regions and stores the
 * menu on the controller.
 */
#include "content/context_menu/context_menu_content.h"
#include "content/saves/save_name_window.h"

#include "content/context_menu/context_menu_editors.h"
#include "content/context_menu/context_menu_effects.h"
#include "content/devices/parameter_window.h"
#include "content/game/game_screen.h"
#include "content/interaction/handles.h"
#include "content/sprites.h"
#include "content/ui/theme.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/context_menu.h"
#include "interaction/context_menu/layer_menu.h"
#include "interaction/context_menu/menus_closer.h"
#include "interaction/context_menu/toggle_text.h"
#include "platform/render/sorting.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

using ui::Theme;

// The grid: up to four rows of cells, one row a ContextMenu::kRowHeight high (cell and gap), as
// many columns as the buttons need; the menu takes the grid's width when it opens.
constexpr Vec2 kCell{156, 133};
// The vertical gap is whatever the cell leaves of a row, so cell and gap add up to kRowHeight
// exactly; a taller cell narrows the gap, not the row pitch.
constexpr Vec2 kCellSpacing{10, ContextMenu::kRowHeight - kCell.y};
constexpr float kPadding = 6;
// Three columns: 3 * 156 for cells, 2 * 10 for gaps and 2 * 6 for padding make 500.
constexpr float kMenuWidth = 3 * kCell.x + 2 * kCellSpacing.x + 2 * kPadding;
constexpr float kGridHeight = ContextMenu::kMaxRows * ContextMenu::kRowHeight;
constexpr float kIconSize = 64;
constexpr float kLabelSize = 26;
constexpr float kLabelMinSize = 18;
constexpr float kLabelHeight = 40;

Image& Frame(SceneObject& o, const char* sprite) {
  Image& image = o.Add<Image>();
  image.sprite = GameSprite(sprite);
  image.type = ImageType::Sliced;
  image.borderScale = Theme::kFrameScale;
  return image;
}

// Adds the RectTransform at once because callers fetch and dereference it without a check. The
// order of calls under one parent sets the child indexes.
SceneObject& Child(const char* name, Ref<SceneObject> parent) {
  Ref<SceneObject> o = World::Get().Create(name, parent);
  o->SetLayer(kUiLayer);
  o->Add<RectTransform>();
  return *o;
}

// A cell: the label (child 0, with its ToggleText) along the bottom, the icon (child 1) above it.
Template MakeButton(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Menu button");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().sizeDelta = kCell;
  Image& frame = Frame(*root, Theme::kButtonFrame);
  Button& button = root->Add<Button>();
  button.targetGraphic = &frame;
  button.normalTint = Theme::ButtonNormalTint();
  button.pressedTint = Theme::ButtonPressedTint();

  SceneObject& label = Child("Label", root);
  RectTransform& labelRect = *label.Get<RectTransform>();
  labelRect.anchorMin = Vec2(0, 0);
  labelRect.anchorMax = Vec2(1, 0);
  labelRect.pivot = Vec2(0.5f, 0);
  // The anchors span the cell's width, so the x size is relative: 156 - 8 leaves 148. The label
  // fills heights 8 to 48 from the bottom, and the icon, hung 14 below the top of 133, fills 55 to
  // 119, which leaves 7 between them.
  labelRect.sizeDelta = Vec2(-8, kLabelHeight);
  labelRect.anchoredPosition = Vec2(0, 8);
  Text& text = label.Add<Text>();
  text.fontSize = kLabelSize;
  text.alignment = Alignment::MiddleCenter;
  text.bestFit = true;  // a long label shrinks a little rather than spill out of its cell
  text.minSize = kLabelMinSize;
  text.maxSize = kLabelSize;
  text.raycastTarget = false;
  text.color = Theme::TextColor();
  label.Add<ToggleText>().tex = &text;

  SceneObject& icon = Child("Icon", root);
  RectTransform& iconRect = *icon.Get<RectTransform>();
  iconRect.anchorMin = iconRect.anchorMax = Vec2(0.5f, 1);
  iconRect.pivot = Vec2(0.5f, 1);
  iconRect.sizeDelta = Vec2(kIconSize);
  iconRect.anchoredPosition = Vec2(0, -14);
  icon.Add<Image>().raycastTarget = false;
  return world.MakeTemplate(root);
}

// The off text comes before the on text here, the reverse of the order in the record below, so
// take care when adding calls. An action without a state passes one word for both and leaves check
// null, as Copy does.
MenuButton Entry(const char* name, const char* textOff, const char* textOn, const char* icon,
                 MenuButton::Action func, MenuButton::Action check = nullptr) {
  return {.name = name,
          .textOn = textOn,
          .textOff = textOff,
          .icon = GameSprite(icon),
          .func = func,
          .checkFunc = check};
}

// The groups differ in type: IgniteButton is a single record, while BreakableButton is a list of
// one, hence its extra braces. A record's name is separate from its label, so the button called
// Parent reads Weld or Unweld.
void AddGroups(ContextMenu& menu) {
  menu.buttons = {
      Entry("Freeze", "Freeze", "Unfreeze", "context/freeze", &ContextMenu::Freeze,
            &ContextMenu::FreezeCheck),
      Entry("Gravity", "Gravity", "Float", "context/gravity", &ContextMenu::Gravity,
            &ContextMenu::GravityCheck),
      Entry("NoCollide", "No collide", "Collide", "context/nocollide", &ContextMenu::NoCollide,
            &ContextMenu::NoCollideCheck),
      Entry("Follow", "Follow", "Unfollow", "context/follow", &ContextMenu::Follow,
            &ContextMenu::FollowCheck),
      Entry("Parent", "Weld", "Unweld", "context/weld", &ContextMenu::Parent, &ContextMenu::ParentCheck),
      Entry("Flip", "Mirror", "Mirror", "context/mirror", &ContextMenu::Mirror),
      Entry("Resize", "Resize", "Done", "context/resize", &ContextMenu::Resize, &ContextMenu::ResizeCheck),
      Entry("SetLayer", "Layer", "Layer", "context/layer", &ContextMenu::OpenLayerEditor),
      Entry("SetTransform", "Transform", "Transform", "context/transform", &ContextMenu::SetTransform),
      Entry("Copy", "Copy", "Copy", "context/copy", &ContextMenu::Copy),
      Entry("Save", "Save", "Save", "context/save", &ContextMenu::SaveContext),
      Entry("Delete", "Delete", "Delete", "context/delete", &ContextMenu::Remove),
  };
  menu.IgniteButton =
      Entry("Ignite", "Ignite", "Put out", "context/ignite", &ContextMenu::Ignite, &ContextMenu::IgniteCheck);
  menu.BreakableButton = {Entry("Breakable", "Breakable", "Unbreakable", "context/breakable",
                                &ContextMenu::Breakable, &ContextMenu::BreakableCheck)};
  menu.buttonsForWheels = {
      Entry("EngageBreaks", "Brake", "Free wheel", "context/brake", &ContextMenu::EngageBreaks,
            &ContextMenu::EngageBreaksCheck),
      Entry("ReverseEngine", "Reverse", "Reverse", "context/reverse", &ContextMenu::ReverseEngine),
  };
  menu.buttonsForLiving = {
      Entry("Kill", "Kill", "Kill", "context/kill", &ContextMenu::Kill),
      Entry("Sit", "Sit", "Sit", "context/sit", &ContextMenu::Sit),
      Entry("Walk", "Walk", "Walk", "context/walk", &ContextMenu::Walk),
      Entry("StopAnimations", "Stand", "Stand", "context/stand", &ContextMenu::StopAnimations),
      Entry("TakeOff", "Take off", "Take off", "context/takeoff", &ContextMenu::TakeOff,
            &ContextMenu::TakeOffCheck),
  };
  menu.buttonsForMechanic = {
      Entry("Activate", "Activate", "Activate", "context/activate", &ContextMenu::Active),
      Entry("ActivationToggle", "Turn on", "Turn off", "context/switch", &ContextMenu::ActivationToggle,
            &ContextMenu::ActivationToggleCheck),
      Entry("MechanicEditor", "Settings", "Settings", "chips/icon_parameters",
            &ContextMenu::OpenMechanicEditor),
  };
  menu.buttonsForVP = {
      Entry("VPEditor", "Edit chip", "Edit chip", "chips/icon_chip", &ContextMenu::OpenVPEditor),
  };
}

// The menu: a translucent panel that grows from the finger; child 0 clips the grid (child 0 of it)
// while the panel is smaller than the grid.
Template MakeMenu(World& world, const ContextMenuTemplates& kit) {
  // The kit must already hold the button, editor, save window and effect templates, since they are
  // taken from it below; kit.menu is still empty at this point.
  Ref<SceneObject> root = world.CreateDormant("Context menu");
  root->SetLayer(kUiLayer);
  root->tag = Tag(ContextMenu::kTag);
  root->Add<RectTransform>().sizeDelta = Vec2(kMenuWidth, kGridHeight);
  Frame(*root, Theme::kPanelFrame);

  SceneObject& mask = Child("Mask", root);
  // The mask follows the panel's size while the grid keeps its own, pinned to the top centre, so a
  // growing panel uncovers cells in place instead of rearranging them.
  mask.Get<RectTransform>()->Stretch();
  mask.Add<RectMask>();

  SceneObject& grid = Child("Buttons", mask.Self());
  RectTransform& gridRect = *grid.Get<RectTransform>();
  gridRect.anchorMin = gridRect.anchorMax = Vec2(0.5f, 1);
  gridRect.pivot = Vec2(0.5f, 1);
  gridRect.sizeDelta = Vec2(kMenuWidth, kGridHeight);
  GridLayoutGroup& layout = grid.Add<GridLayoutGroup>();
  layout.cellSize = kCell;
  layout.spacing = kCellSpacing;
  layout.padding = {kPadding, kPadding, kPadding, kPadding};
  // Fixing the rows lets more buttons add columns. With four rows the twelve records of
  // menu.buttons fill three columns, the 500 of kMenuWidth; a thirteenth would open a fourth
  // column and need 500 + 156 + 10 = 666.
  layout.constraint = GridConstraint::FixedRowCount;
  layout.constraintCount = ContextMenu::kMaxRows;

  ContextMenu& menu = root->Add<ContextMenu>();
  AddGroups(menu);
  menu.defaultButton = kit.button;
  menu.layersEditor = kit.layersEditor;
  menu.transformEditor = kit.transformEditor;
  menu.mechanicEditor = ParameterWindowTemplate(world);
  menu.resizeCross = ResizeCrossTemplate();
  menu.saveWindow = kit.saveWindow;
  menu.FreezeEffect = kit.freezeEffect;
  menu.UnfreezeEffect = kit.unfreezeEffect;
  menu.GravityOn = kit.gravityOn;
  menu.GravityOff = kit.gravityOff;
  menu.DeleteEffect = kit.deleteEffect;
  return world.MakeTemplate(root);
}

ContextMenuTemplates Build(World& world) {
  // The layer editor's two layers sort around the props' "Default".
  SortingLayers::AddBehind(LayerMenu::kBack, "Default");
  SortingLayers::AddBehind(LayerMenu::kFront, "Foreground");
  ContextMenuTemplates kit;
  kit.button = MakeButton(world);
  kit.layersEditor = MakeLayerEditor(world);
  kit.transformEditor = MakeTransformEditor(world);
  kit.saveWindow = SaveNameWindow(world);
  MenuEffects effects = MakeMenuEffects(world);
  kit.freezeEffect = effects.freeze;
  kit.unfreezeEffect = effects.unfreeze;
  kit.gravityOn = effects.gravityOn;
  kit.gravityOff = effects.gravityOff;
  kit.deleteEffect = effects.dissolve;
  // Has to come last: it reads the templates set above, and anything set in the kit after it would
  // not reach the menu.
  kit.menu = MakeMenu(world, kit);
  return kit;
}

}  // namespace

// The menu stands for the whole kit in the test, which works because Build sets every member
// together and a reset clears them together. The returned reference stays the same across a
// rebuild.
const ContextMenuTemplates& ContextMenuKit(World& world) {
  static ContextMenuTemplates kit;
  if (!kit.menu) kit = Build(world);  // a world reset clears every template: build them again then
  return kit;
}

void AddContextMenu(Ref<SceneObject> camera, const GameScreen& screen) {
  auto* controller = camera->Get<CameraMovementForPhone>();
  // Needs the controller on the camera and the canvas as its first child; without either it leaves
  // everything as it was.
  if (!controller || camera->ChildCount() == 0) return;
  Ref<SceneObject> canvas = camera->Child(0).Self();
  int index = 0;
  // The index moves on only for regions that exist and hang directly under the canvas, so the
  // indexes have no holes: without a tool bar, spawnArea gets 0, topBar 1 and bottomBar 2.
  for (const Ref<SceneObject>& region : {screen.spawnArea, screen.toolBar, screen.topBar, screen.bottomBar})
    if (region && region->Parent() == canvas) region->SetSiblingIndex(index++);
  controller->menu = ContextMenuKit(World::Get()).menu;
  controller->mainCanvas = canvas;
  if (!canvas->Get<MenusCloser>()) canvas->Add<MenusCloser>();
}

}  // namespace kb
