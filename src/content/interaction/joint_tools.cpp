/*
 * Builds the parts of the joint tool as templates in code, then puts the tool's controller and
 * buttons on the game screen. Small helpers make the line, the end points and the pick object, and
 * the visual builders combine them on a dormant root that becomes a template last. One static
 * cache holds the finished templates and refills itself after a world reset. AddJointTools takes
 * its templates from that cache, hands them to a new controller, lays out the head row and the
 * tool grid around it, and finally registers the controller with the scene's hub and, where there
 * is one, the touch controller.
 */
#include "content/interaction/joint_tools.h"

#include <string>

#include "content/game/game_screen.h"
#include "content/scene_start.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "devices/activation_rope.h"
#include "devices/link_picker.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/constraint_controller.h"
#include "interaction/joints/constraint_line_renderer.h"
#include "interaction/joints/constraint_remover.h"
#include "interaction/joints/constraint_view.h"
#include "interaction/joints/fixed_joint_stabilizer.h"
#include "interaction/joints/joint_pick_colliders.h"
#include "interaction/joints/tool_buttons.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

using ui::Theme;

constexpr float kSnapScale = 10;      // the joint tool's grid: a tenth of a unit in the touched frame
constexpr int kJointOrder = 20;       // joints draw in front of the props they join
constexpr int kPickLayer = 10;        // sensors and pick objects
constexpr float kPickRadius = 0.22f;  // world units: a fingertip at the usual zoom
constexpr int kEraseParticles = 160;

// ---------------------------------------------------------------- looks

struct LineLook {
  // Used for the start and the end of the line alike, so a joint has one colour along its whole
  // length.
  Color color;
  float width;          // world units
  const char* endMark;  // sprite at both ends, or nullptr
};

const LineLook kRope{Color::FromHex("#bc8b52"), 0.07f, "joints/rope_knot"};
const LineLook kBreakableRope{Color::FromHex("#dcae6e"), 0.05f, "joints/breakable_weld"};
const LineLook kRod{Color::FromHex("#808e9b"), 0.1f, "joints/rod_end"};
const LineLook kBreakableRod{Color::FromHex("#aeb9c3"), 0.08f, "joints/breakable_weld"};
const LineLook kWeld{Color::FromHex("#f18c2ea0"), 0.03f, "joints/weld"};
const LineLook kBreakableWeld{Color::FromHex("#c5422ba0"), 0.03f, "joints/breakable_weld"};
const LineLook kSpring{Color::FromHex("#aeb9c3"), 0.035f, "joints/spring_end"};
const LineLook kWire{Color::White(), 0.03f, "joints/wire_end"};
const LineLook kPreview{Color::FromHex("#5fd3e0c0"), 0.05f, nullptr};

// ---------------------------------------------------------------- visual parts

Ref<SceneObject> Child(Ref<SceneObject> parent, const char* name) {
  Ref<SceneObject> o = World::Get().Create(name, parent);
  return o;
}

// With a null mark the point is a bare object: it still gives the renderer a place to read, but
// nothing is drawn there. A mark is drawn at order 21, one above the line at 20, so it covers the
// line's end.
Ref<SceneObject> EndPoint(Ref<SceneObject> visual, const char* name, const char* mark) {
  Ref<SceneObject> point = Child(visual, name);
  if (mark) {
    auto& sprite = point->Add<SpriteRenderer>();
    sprite.sprite = GameSprite(mark);
    sprite.orderInLayer = kJointOrder + 1;
  }
  return point;
}

// Returns the renderer so that the caller can pass the same line on to the joint's own renderer
// and to the pick collider. RopePreview also raises its order afterwards.
LineRenderer& AddLine(SceneObject& visual, const LineLook& look) {
  auto& line = visual.Add<LineRenderer>();
  line.startColor = line.endColor = look.color;
  line.startWidth = line.endWidth = look.width;
  line.orderInLayer = kJointOrder;
  return line;
}

// The pick object: its own kinematic body and a small trigger, tagged "Constraint".
Ref<SceneObject> PickObject(Ref<SceneObject> visual) {
  Ref<SceneObject> pick = Child(visual, "Pick");
  pick->tag = Tag("Constraint");
  pick->SetLayer(kPickLayer);
  // A kinematic body is not moved by gravity or contacts, so the pick object goes only where it is
  // put.
  pick->Add<Body>().SetType(BodyType::Kinematic);
  auto& circle = pick->Add<CircleCollider>();
  circle.radius = kPickRadius;
  // As a trigger the circle can be found by a touch but does not push the props around the joint.
  circle.isTrigger = true;
  return pick;
}

// Works for any component with Point1 and Point3, which lets ropes, rods, the spring, the wire and
// the rope preview share it. It returns the renderer it was given, so a caller can add the
// component and wire its ends in one expression.
template <class Renderer>
Renderer& AddEnds(SceneObject& visual, Renderer& renderer, const LineLook& look) {
  renderer.Point1 = EndPoint(visual.Self(), "Point1", look.endMark);
  renderer.Point3 = EndPoint(visual.Self(), "Point3", look.endMark);
  return renderer;
}

// For visuals drawn as a line: the collider component gets both the pick object and the line it
// belongs to. A pin has no line and uses PinCollider instead.
void AddLinePick(SceneObject& visual, LineRenderer& line) {
  auto& pick = visual.Add<RopeCollider>();
  pick.coll = PickObject(visual.Self());
  pick.line = Ref<LineRenderer>(line);
}

Template RopeVisual(const char* name, const LineLook& look) {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant(name);
  LineRenderer& line = AddLine(*root, look);
  auto& rope = AddEnds(*root, root->Add<RopeRender>(), look);
  rope.linerenderer = Ref<LineRenderer>(line);
  // Only the rope has this third point; it carries no sprite and is not set by AddEnds.
  rope.Point2 = Child(root, "Point2");
  // The plain and the breakable rope share this index, and so do both rods, so the index alone
  // does not tell these visuals apart.
  root->Add<ConstraintRemover>().index = ConstraintRemover::kDistance;
  root->Add<ConstraintView>();
  AddLinePick(*root, line);
  return world.MakeTemplate(root);
}

// Serves rods and welds, which differ only in look, remover index and stabiliser: rods pass
// kDistance and false, welds pass kFixed and true.
Template RodVisual(const char* name, const LineLook& look, int removerIndex, bool stabilised) {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant(name);
  LineRenderer& line = AddLine(*root, look);
  auto& rod = AddEnds(*root, root->Add<FixedRopeRender>(), look);
  rod.linerenderer = Ref<LineRenderer>(line);
  auto& remover = root->Add<ConstraintRemover>();
  remover.index = removerIndex;
  // The stabiliser refers to the remover on the same object, so the remover has to be added first.
  if (stabilised) root->Add<FixedJointStabilizer>().constraintRemover = Ref<ConstraintRemover>(remover);
  root->Add<ConstraintView>();
  AddLinePick(*root, line);
  return world.MakeTemplate(root);
}

Template SpringVisual() {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("Spring");
  LineRenderer& line = AddLine(*root, kSpring);
  auto& spring = AddEnds(*root, root->Add<FixedSpringRender>(), kSpring);
  spring.linerenderer = Ref<LineRenderer>(line);
  root->Add<ConstraintRemover>().index = ConstraintRemover::kSpring;
  root->Add<ConstraintView>();
  AddLinePick(*root, line);
  return world.MakeTemplate(root);
}

// A pin is a single sprite on the root, with no line and no end points. It sits at the order of
// the end marks, 21, and so shows above a rope or rod that meets it.
Template PinVisual(const char* name, const char* mark) {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant(name);
  auto& sprite = root->Add<SpriteRenderer>();
  sprite.sprite = GameSprite(mark);
  sprite.orderInLayer = kJointOrder + 1;
  root->Add<ConstraintRemover>().index = ConstraintRemover::kHinge;
  root->Add<ConstraintView>();
  root->Add<PinCollider>().coll = PickObject(root);
  return world.MakeTemplate(root);
}

// The one visual without a ConstraintRemover; ActivationRope draws it and holds its ends.
Template WireVisual() {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("Activation wire");
  LineRenderer& line = AddLine(*root, kWire);
  auto& wire = AddEnds(*root, root->Add<ActivationRope>(), kWire);
  wire.linerenderer = Ref<LineRenderer>(line);
  root->Add<ConstraintView>();
  AddLinePick(*root, line);
  return world.MakeTemplate(root);
}

// The position in this list is the visual's index, in ConstraintVisual order: Rope is 0, Weld is
// 4, the wire is 9. A new entry or a swap here must be matched there, or a tool makes the wrong
// joint. The tool buttons have their own order, with the pins before the spring.
std::vector<Template> BuildVisuals() {
  return {
      RopeVisual("Rope", kRope),
      RopeVisual("Breakable rope", kBreakableRope),
      RodVisual("Rod", kRod, ConstraintRemover::kDistance, false),
      RodVisual("Breakable rod", kBreakableRod, ConstraintRemover::kDistance, false),
      RodVisual("Weld", kWeld, ConstraintRemover::kFixed, true),
      RodVisual("Breakable weld", kBreakableWeld, ConstraintRemover::kFixed, true),
      SpringVisual(),
      PinVisual("Pin", "joints/pin"),
      PinVisual("Breakable pin", "joints/breakable_pin"),
      WireVisual(),
  };
}

// ---------------------------------------------------------------- previews and effect

Template RopePreview() {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("Rope preview");
  LineRenderer& line = AddLine(*root, kPreview);
  // Order 22 keeps the preview above finished joints, whose lines are at 20 and marks at 21. It
  // has no remover, view or pick object, so it is drawn but cannot be picked as a joint.
  line.orderInLayer = kJointOrder + 2;
  auto& preview = AddEnds(*root, root->Add<RopePreviewRender>(), kPreview);
  preview.linerenderer = Ref<LineRenderer>(line);
  return world.MakeTemplate(root);
}

Template PinPreview() {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("Pin preview");
  auto& sprite = root->Add<SpriteRenderer>();
  sprite.sprite = GameSprite("joints/pin_preview");
  sprite.orderInLayer = kJointOrder + 2;
  return world.MakeTemplate(root);
}

// The erased object falls apart into its own pixels, which drift up and fade.
Template EraseEffect() {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("Erase effect");
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  // No sprite is set for the shape here, so the burst does not start by itself; a copy can be
  // given its sprite first and then be played.
  p.main.playOnCreate = false;
  p.main.duration = 0.2f;
  p.main.simulationSpace = SimulationSpace::World;
  // Each copy removes itself when it stops, which needs looping to be off. All particles are born
  // at time 0 and live at most 1 second, so a played copy lasts about that long.
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = -0.15f;
  p.main.startLifetime = {0.5f, 1.0f};
  p.main.startSpeed = {0.2f, 1.0f};
  p.main.startSize = {0.07f, 0.13f};
  // With no steady rate, the single burst is the only source of particles.
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = kEraseParticles}};
  p.shape.type = ShapeType::Sprite;
  p.shape.useSpriteColor = true;
  p.sizeOverLifetime.enabled = true;
  // The fade is one of size: the factor runs from 1 at birth to 0 at the end of life, so particles
  // shrink away instead of popping out.
  p.sizeOverLifetime.size.keys = {{0, 1}, {1, 0}};
  p.orderInLayer = kJointOrder;
  return world.MakeTemplate(root);
}

// ---------------------------------------------------------------- the slot picker

Template ConnectionButtonTemplate() {
  // The button builder wants a parent, so a temporary holder with a rectangle stands in for one
  // while the button is made.
  World& world = World::Get();
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  kb::Button& button = ui::Button(holder, "slot", {});
  button.Object().Add<ConnectionButton>();
  Ref<SceneObject> root = button.ObjectRef();
  // The button has to leave the holder before the holder is destroyed, or it would be destroyed
  // along with it.
  root->SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(root);
}

Template SlotPicker(const Template& slotButton) {
  constexpr Vec2 kSize{900, 640};
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("Slot picker");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  auto& picker = root->Add<GetInputAndOutputData>();
  Ref<GetInputAndOutputData> ref(picker);
  ui::WindowParts window = ui::Window(root, "Link", kSize, [ref] { ref->Close(); });
  // The picker's window is the stretched root, not the 900 by 640 frame inside it.
  picker.window = root;
  picker.defaultConnectionButton = slotButton;
  Ref<SceneObject> columns = ui::Row(window.body);
  columns->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::UpperLeft;
  // The columns take the spare height, which keeps the row of answers at the bottom of the window.
  ui::LayoutOf(*columns).flexibleHeight = 1;
  // Returns the inner list and not the column, so slot buttons can be added or cleared without
  // touching the heading. Equal flexible widths split the row evenly.
  auto column = [&](const char* heading) {
    Ref<SceneObject> c = ui::Column(columns);
    ui::LayoutOf(*c).flexibleWidth = 1;
    ui::Heading(c, heading);
    Ref<SceneObject> list = ui::Column(c);
    return list;
  };
  // The row places its children in the order they are made, so rightContainer is the first column,
  // on the left, and leftContainer the second.
  picker.rightContainer = column("Sender output");
  picker.leftContainer = column("Receiver input");
  Ref<SceneObject> answers = ui::Row(window.body);
  answers->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::MiddleCenter;
  ui::IconTextButton(answers, "close", "Cancel", [ref] { ref->Close(); }).Object().name = "Cancel";
  ui::IconTextButton(
      answers, "check", "Connect", [ref] { ref->Select(); }, ui::ButtonStyle::Accent)
      .Object()
      .name = "Connect";
  return world.MakeTemplate(root);
}

// ---------------------------------------------------------------- templates

struct JointTemplates {
  std::vector<Template> visuals;
  Template ropePreview, pinPreview, eraseEffect, slotButton, slotPicker;
};

// The rope preview stands for the whole set: when it is empty, everything is rebuilt. The struct
// is refilled in place, so a reference taken earlier sees the new templates.
const JointTemplates& Templates() {
  static JointTemplates t;
  if (!t.ropePreview) {  // built again after a world reset, as the scene's other templates
    t.visuals = BuildVisuals();
    t.ropePreview = RopePreview();
    t.pinPreview = PinPreview();
    t.eraseEffect = EraseEffect();
    t.slotButton = ConnectionButtonTemplate();
    // Must come after slotButton, which it takes as the button to copy for each slot.
    t.slotPicker = SlotPicker(t.slotButton);
  }
  return t;
}

// ---------------------------------------------------------------- the screen

struct ToolButton {
  ConstraintToolId id;
  const char* icon;
  const char* name;
};

// In two columns: like tools side by side, the breakable kind to the right.
const ToolButton kTools[] = {
    {ConstraintToolId::None, "joints/tool_none", "Grab"},
    {ConstraintToolId::Erase, "joints/tool_erase", "Erase"},
    {ConstraintToolId::Rope, "joints/tool_rope", "Rope"},
    {ConstraintToolId::BreakableRope, "joints/tool_breakable_rope", "Breakable rope"},
    {ConstraintToolId::Rod, "joints/tool_rod", "Rod"},
    {ConstraintToolId::BreakableRod, "joints/tool_breakable_rod", "Breakable rod"},
    {ConstraintToolId::Weld, "joints/tool_weld", "Weld"},
    {ConstraintToolId::BreakableWeld, "joints/tool_breakable_weld", "Breakable weld"},
    {ConstraintToolId::Pin, "joints/tool_pin", "Pin"},
    {ConstraintToolId::BreakablePin, "joints/tool_breakable_pin", "Breakable pin"},
    {ConstraintToolId::Spring, "joints/tool_spring", "Spring"},
    {ConstraintToolId::ActivationWire, "joints/tool_wire", "Activation wire"},
    {ConstraintToolId::TapActivate, "joints/tool_tap", "Tap activate"},
    {ConstraintToolId::RotationBall, "joints/tool_rotate", "Rotate"},
};

// Finds the picture by tool id, since kTools is sorted for the screen and not by id. An id without
// a row gets the Grab picture.
const char* IconOf(int id) {
  for (const ToolButton& t : kTools)
    if (static_cast<int>(t.id) == id) return t.icon;
  return "joints/tool_none";
}

// The accent ring over the selected tool's button.
Ref<SceneObject> SelectedMark(SceneObject& button) {
  SceneObject& mark = CreateUiObject("Selected", button.Self());
  // Without this the button's layout would give the ring a place of its own beside the icon
  // instead of letting it cover the button.
  ui::LayoutOf(mark).ignoreLayout = true;
  mark.Get<RectTransform>()->Stretch();
  Image& image = mark.Add<Image>();
  image.sprite = GameSprite("joints/selected");
  image.type = ImageType::Sliced;
  // The ring lies on top of the button, so it must let taps through.
  image.raycastTarget = false;
  mark.SetActive(false);
  return mark.Self();
}

Ref<SceneObject> ToolGrid(Ref<SceneObject> parent) {
  SceneObject& grid = CreateUiObject("Tools", parent);
  auto& layout = grid.Add<GridLayoutGroup>();
  layout.cellSize = Vec2(Theme::kTouchTarget);
  layout.spacing = Vec2(GameScreen::kMargin);
  layout.constraint = GridConstraint::FixedColumnCount;
  layout.constraintCount = 2;
  auto& element = ui::LayoutOf(grid);
  // Two cells and one gap. The 2 is the column count set above and is used again for the rows
  // below and for the head row's width; change them together.
  element.preferredWidth = 2 * Theme::kTouchTarget + GameScreen::kMargin;
  // Rounds up, so an odd last tool still gets a row: 14 tools give 15 / 2 = 7 rows, and 15 would
  // give 8. The height is then 7 cells and 6 gaps.
  constexpr int kRows = (std::size(kTools) + 1) / 2;
  element.preferredHeight = kRows * Theme::kTouchTarget + (kRows - 1) * GameScreen::kMargin;
  return grid.Self();
}

void AddToolButtons(Ref<SceneObject> holder, Ref<SceneObject> grid) {
  for (const ToolButton& tool : kTools) {
    // Made with an empty action, because the action needs the ConstraintSelect that can only be
    // added once the button exists; it is subscribed below.
    kb::Button& button = ui::IconButton(grid, GameSprite(tool.icon), tool.name, {});
    auto& select = button.Object().Add<ConstraintSelect>();
    select.ID = static_cast<int>(tool.id);
    select.main = holder;
    select.selectedMark = SelectedMark(button.Object());
    Ref<ConstraintSelect> ref(select);
    button.onClick.Subscribe(ref, [ref] { ref->Select(); });
  }
}

void AddRopeViewButton(Ref<SceneObject> parent) {
  static const char* const kModeIcons[] = {"joints/view_all", "joints/view_no_wires", "joints/view_none"};
  kb::Button& button = ui::IconButton(parent, GameSprite(kModeIcons[0]), "Rope view", {});
  auto& view = button.Object().Add<ChangeRopeViewMode>();
  // Sprites are stored in mode order, and the first is also the picture the button starts with, so
  // it has to fit the starting mode.
  for (const char* icon : kModeIcons) view.modeSprites.push_back(GameSprite(icon));
  // Relies on the icon being the button's first child; a child put in front of it would break the
  // picture change.
  view.image = button.Object().Child(0).Get<Image>();
  Ref<ChangeRopeViewMode> ref(view);
  button.onClick.Subscribe(ref, [ref] { ref->ChangeMode(); });
}

std::vector<AudioClip> Clips(const char* name) {
  return GameSounds(name);
}

}  // namespace

// The reference points into the shared cache, whose list is replaced at the first use after a
// world reset.
const std::vector<Template>& JointVisualTemplates() {
  return Templates().visuals;
}

// Call it once the hub has its main camera with the touch controller on it; otherwise that link is
// left out without a message. The returned controller lives on the holder object and goes away
// with it.
ConstraintController& AddJointTools(SceneStart& scene, const GameScreen& screen) {
  const JointTemplates& t = Templates();
  SceneObject& holder = CreateUiObject("ConstraintButton", screen.toolBar);
  auto& column = holder.Add<VerticalLayoutGroup>();
  column.spacing = GameScreen::kMargin;
  // Children keep their preferred sizes instead of being stretched, which is why the head row and
  // the tool grid state theirs.
  column.childForceExpandWidth = false;
  column.childForceExpandHeight = false;
  column.childAlignment = Alignment::UpperCenter;

  auto& controller = holder.Add<ConstraintController>();
  controller.constraints = t.visuals;
  controller.ropePreview = t.ropePreview;
  controller.pinPreview = t.pinPreview;
  controller.DeleteEffect = t.eraseEffect;
  controller.ActivationSelectMenu = t.slotPicker;
  controller.snapScale = kSnapScale;
  controller.attachSounds = Clips("joints/attach");
  controller.eraseSounds = Clips("joints/erase");
  // The tool buttons close this slide; the tools stay in view, so it rests where it is.
  holder.Add<UISmoothSlide>().rectTransform = holder.Get<RectTransform>();

  // The column's head: the selected tool's picture and the rope view button (in the tool bar, as
  // the top bar has no room left on 4:3 screens); the tool buttons follow.
  Ref<SceneObject> head = ui::Row(holder.Self(), GameScreen::kMargin);
  // The same width as the tool grid, so that the head lines up with the two columns below it.
  ui::LayoutOf(*head).preferredWidth = 2 * Theme::kTouchTarget + GameScreen::kMargin;
  head->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::MiddleCenter;
  SceneObject& current = CreateUiObject("Current tool", head);
  Image& image = current.Add<Image>();
  image.raycastTarget = false;
  auto& currentSize = ui::LayoutOf(current);
  currentSize.preferredWidth = currentSize.preferredHeight = Theme::kTouchTarget;
  // The minimum equals the preferred size, so the layout cannot squeeze the picture when room is
  // short.
  currentSize.minWidth = currentSize.minHeight = Theme::kTouchTarget;
  auto& icon = current.Add<IconConstraint>();
  icon.controller = Ref<ConstraintController>(controller);
  // The list is indexed by tool id, so each id needs an entry; IconOf's fallback fills any gap and
  // keeps later icons in their places.
  for (int id = 0; id < kConstraintToolCount; ++id) icon.icons.push_back(GameSprite(IconOf(id)));

  AddRopeViewButton(head);
  // Made after the head, as the vertical layout stacks children in the order of making.
  AddToolButtons(holder.Self(), ToolGrid(holder.Self()));
  scene.hub().defaultConstraintControllerPublic = Ref<ConstraintController>(controller);
  // A scene may have no main camera, or one without touch control; the pointer is then null and
  // only the hub learns of the controller.
  if (auto* touch = scene.hub().mainCameraPublic ? scene.hub().mainCameraPublic->Get<CameraMovementForPhone>()
                                                 : nullptr)
    touch->constraintController = Ref<ConstraintController>(controller);
  return controller;
}

}  // namespace kb
