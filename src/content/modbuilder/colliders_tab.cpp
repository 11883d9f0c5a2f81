/*
 * Builds the colliders tab: a list of entries with shape, material and number fields, and the
 * matching drag handles on the world canvas. The parts are made once as templates by Templates(),
 * from the innermost outwards, because the polygon panel holds the point templates and the entry
 * holds the panels and handle boxes. BuildCollidersTab gives the entry template to
 * CollidersInObject, which the "Add collider" button calls. Typed numbers pass through an
 * InputCheck before a panel applies them, while drags go from a grip to its resizer. Shapes are
 * matched by position, so the names, panels and boxes must keep one order.
 */
#include "content/modbuilder/colliders_tab.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "content/physics_materials.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/collider_handles.h"
#include "modbuilder/collider_settings.h"
#include "modbuilder/input_check.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

// Sizes given in canvas units keep their share of the view's height: SetUpWorldCanvas scales the
// canvas so that 1080 units fill it. At 216 units to a world unit, a 110 unit touch area is about
// half a world unit wide.
constexpr float kReferenceHeight = 1080;  // canvas units across the world canvas's height
constexpr float kNumberWidth = 190;       // a number field
constexpr float kShortLabel = 130;        // "Width", "Height", "X"...
constexpr float kTypeWidth = 250;
constexpr float kMaterialWidth = 280;
constexpr float kSwatchWidth = 14;
constexpr float kPointLabelWidth = 110;
constexpr float kPointFieldWidth = 220;
constexpr float kPointRowSpacing = 12;
// Handles on the world canvas, canvas units (about 216 to a world unit at the starting zoom).
constexpr float kGripTouchSide = 110;  // the area a finger can take
constexpr float kGripDotSide = 40;
constexpr float kPointDotSide = 46;
constexpr float kOutlineWidth = 0.02f;  // world units
constexpr float kFillAlpha = 0.16f;
constexpr float kMaxLocal = 100;  // a stored part's colliders keep within this of its origin

// The order is shared with `panels` and `boxes` in Templates(): box, circle, capsule, polygon. A
// new shape needs its place in the three lists and in kColliderShapes. A missing name would leave
// a null pointer here, which Entry would turn into a string.
const char* const kShapeNames[kColliderShapes] = {"Box", "Circle", "Capsule", "Polygon"};

// A material's name without its two-letter sound-and-effect code: "mA Wood" shows as "Wood".
std::string MaterialName(const PhysicsMaterial& material) {
  // The test is a space in third place with something after it. "mA Wood" has one, so three
  // characters go; "Rubber" has a "b" there and "Ice" is too short, so both stay whole.
  const std::string& name = material.name;
  return name.size() > 3 && name[2] == ' ' ? name.substr(3) : name;
}

// A template root under a dormant holder, for the builders that add to a parent's layout.
struct Holder {
  Ref<SceneObject> holder;
  explicit Holder(World& world) : holder(world.CreateDormant("Holder")) {
    holder->Add<RectTransform>();
    holder->Add<VerticalLayoutGroup>();
  }
  // Ends the holder's life, so it can be called once per Holder. The root is detached first, as
  // destroying the holder would take its children along.
  Template Keep(Ref<SceneObject> root) {
    World& world = World::Get();
    root->SetParent({}, false);
    world.Destroy(holder);
    return world.MakeTemplate(root);
  }
};

// A number field that reaches its panel only with a whole number: `apply` hears a checked number
// (arithmetic worked out, kept to `limits`); half-typed text such as "-" or "2*" runs `restore`,
// which shows the collider's value again and changes nothing.
InputField& NumberBox(Ref<SceneObject> row, const char* label, const std::string& name, Vec2 limits,
                      std::function<void()> apply, std::function<void()> restore) {
  if (label[0]) ui::LayoutOf(ui::Label(row, label).Object()).preferredWidth = kShortLabel;
  InputField& field = ui::TextField(row, name, "0", "0");
  field.contentType = ContentType::Standard;  // operators can be typed
  ui::LayoutOf(field.Object()).preferredWidth = kNumberWidth;
  // Up to 7 significant digits and a sign: a smaller text keeps them on one line.
  for (Text* text : field.Object().GetAllInChildren<Text>(true)) {
    text->fontSize = ui::Theme::kSmallSize;
    text->horizontalOverflow = HorizontalWrap::Overflow;
  }
  InputCheck& check = field.Object().Add<InputCheck>();
  check.inputField = Ref<InputField>(&field);
  check.limits = limits;
  Ref<InputCheck> checkRef(&check);
  // The end of an edit takes one of two ways: a number goes to Check, whose event then runs
  // `apply`, and other text goes to `restore`. `apply` is not subscribed here, or it would hear
  // unchecked text.
  field.onEndEdit.Subscribe([checkRef, restore](const std::string& text) {
    if (!checkRef) return;
    if (IsTypedNumber(text))
      checkRef->Check();
    else
      restore();
  });
  // Subscribed to the check's event rather than the field's, so the panel reads the field after
  // the check has dealt with it.
  check.onCheckEvent.Subscribe([apply](const std::string&) { apply(); });
  return field;
}

template <class Panel>
void RectangleFields(Ref<SceneObject> root, Panel& panel) {
  // The callbacks outlive this function, so they hold a Ref and test it: a panel that has been
  // removed is left alone.
  Ref<Panel> self(&panel);
  auto apply = [self] {
    if (!self) return;
    // First the panel takes the numbers from its fields, then it passes them to the collider. In
    // the other order the collider would get the previous numbers.
    self->GetValue();
    self->SetCollider();
  };
  auto restore = [self] {
    if (self) self->SetValue();
  };
  Ref<SceneObject> at = ui::Row(root);
  panel.inputFieldX =
      Ref<InputField>(&NumberBox(at, "X", "Offset X", {-kMaxLocal, kMaxLocal}, apply, restore));
  panel.inputFieldY =
      Ref<InputField>(&NumberBox(at, "Y", "Offset Y", {-kMaxLocal, kMaxLocal}, apply, restore));
  // Offsets may be negative, from -100 to 100; sizes start at 0.
  Ref<SceneObject> size = ui::Row(root);
  // Decided when compiling: a panel with an inputFieldRadius gets one radius field, another gets
  // width and height. The branch not taken is not compiled for that panel, so a panel needs just
  // the fields of its own kind.
  if constexpr (requires { panel.inputFieldRadius; }) {
    panel.inputFieldRadius =
        Ref<InputField>(&NumberBox(size, "Radius", "Radius", {0, kMaxLocal}, apply, restore));
  } else {
    panel.inputFieldWidth =
        Ref<InputField>(&NumberBox(size, "Width", "Width", {0, kMaxLocal}, apply, restore));
    panel.inputFieldHeight =
        Ref<InputField>(&NumberBox(size, "Height", "Height", {0, kMaxLocal}, apply, restore));
  }
}

template <class Panel>
Template RectanglePanel(World& world, const char* name) {
  // The column needs a parent with a layout, which the holder lends until Keep detaches the
  // column.
  Holder holder(world);
  Ref<SceneObject> root = ui::Column(holder.holder);
  root->name = name;
  Panel& panel = root->Add<Panel>();
  RectangleFields(root, panel);
  return holder.Keep(root);
}

Template PointRow(World& world) {
  Holder holder(world);
  Ref<SceneObject> root = ui::Row(holder.holder, kPointRowSpacing);
  root->name = "Point row";
  PolygonPoint& point = root->Add<PolygonPoint>();
  Ref<PolygonPoint> self(&point);
  Text& label = ui::Label(root, "Point:1");
  label.fontSize = ui::Theme::kSmallSize;
  ui::LayoutOf(label.Object()).preferredWidth = kPointLabelWidth;
  point.text = Ref<Text>(&label);
  // A row has its point take in the numbers and stops there; unlike the rectangle panels it makes
  // no SetCollider call of its own.
  auto apply = [self] {
    if (self) self->GetValue();
  };
  // The values are shown again by the polygon panel the row belongs to. `setting` is not filled in
  // here, so it is tested as well as the row.
  auto restore = [self] {
    if (self && self->setting) self->setting->SetValue();
  };
  // The empty label makes NumberBox leave the label out: "Point:1" already heads the row.
  point.inputFieldX =
      Ref<InputField>(&NumberBox(root, "", "Point X", {-kMaxLocal, kMaxLocal}, apply, restore));
  point.inputFieldY =
      Ref<InputField>(&NumberBox(root, "", "Point Y", {-kMaxLocal, kMaxLocal}, apply, restore));
  // Replaces the 190 units NumberBox has just set; there is room, as the row has no "X" and "Y"
  // labels.
  ui::LayoutOf(point.inputFieldX->Object()).preferredWidth = kPointFieldWidth;
  ui::LayoutOf(point.inputFieldY->Object()).preferredWidth = kPointFieldWidth;
  ui::IconButton(root, "minus",
                 [self] {
                   if (self) self->RemovePoint();
                 })
      .Object()
      .name = "Remove point";
  return holder.Keep(root);
}

// A handle on the world canvas: a touch area around a white dot that takes the collider's colour.
Ref<SceneObject> HandleObject(Ref<SceneObject> parent, const char* name, float touchSide, float dotSide) {
  SceneObject& handle = CreateUiObject(name, parent);
  handle.Get<RectTransform>()->sizeDelta = Vec2(touchSide);
  Image& area = handle.Add<Image>();
  area.color = Color(1, 1, 1, 0);  // invisible, yet it takes touches
  SceneObject& dot = CreateUiObject("Dot", handle.Self());
  dot.Get<RectTransform>()->sizeDelta = Vec2(dotSide);
  Image& picture = dot.Add<Image>();
  picture.sprite = GameSprite("modbuilder/handle");
  // The dot must not take touches: the 110 unit area around it carries the drag component and is
  // the one to answer.
  picture.raycastTarget = false;
  return handle.Self();
}

Template PointHandle(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Point");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  // The canvas object needs a parent while it is made, so a dormant one is lent and destroyed
  // after the handle is detached.
  Ref<SceneObject> handle = HandleObject(root, "Point handle", kGripTouchSide, kPointDotSide);
  handle->SetParent({}, false);
  World::Get().Destroy(root);
  handle->Add<PointDrag>();
  SceneObject& label = CreateUiObject("Number", handle);
  label.Get<RectTransform>()->sizeDelta = Vec2(kPointDotSide);
  Text& number = label.Add<Text>();
  number.text = "1";
  number.fontSize = ui::Theme::kSmallSize * 0.8f;
  number.bold = true;
  number.color = Color::FromHex("#1c1e24");
  number.alignment = Alignment::MiddleCenter;
  // The number lies over the middle of the handle, so it lets touches through to the area as the
  // dot does.
  number.raycastTarget = false;
  return world.MakeTemplate(handle);
}

Template PolygonPanel(World& world, const Template& row, const Template& point) {
  Holder holder(world);
  Ref<SceneObject> root = ui::Column(holder.holder);
  root->name = "Polygon settings";
  SetPolygonColliderSettings& panel = root->Add<SetPolygonColliderSettings>();
  // The panel keeps both templates because a point has two sides: a row of numbers in the list and
  // a handle on the canvas.
  panel.pointSettingsTemplate = row;
  panel.pointTemplate = point;
  Ref<SetPolygonColliderSettings> self(&panel);
  Ref<SceneObject> bar = ui::Row(root);
  ui::Label(bar, "Points");
  ui::Spacer(bar);
  ui::IconTextButton(bar, "plus", "Add point",
                     [self] {
                       if (self) self->AddPoint();
                     })
      .Object()
      .name = "Add point";
  // The point rows get a column of their own, apart from the bar with the "Add point" button, at
  // half the usual spacing.
  panel.container = ui::Column(root, ui::Theme::kSpacing / 2);
  panel.container->name = "Points";
  return holder.Keep(root);
}

LineRenderer& Outline(Ref<SceneObject> parent) {
  SceneObject& line = CreateUiObject("Outline", parent);
  line.Get<RectTransform>()->sizeDelta = Vec2(0);
  LineRenderer& renderer = line.Add<LineRenderer>();
  // The points are relative to the box, so the outline moves with it. With loop off, a closed
  // outline needs its last point to repeat the first.
  renderer.useWorldSpace = false;
  renderer.startWidth = renderer.endWidth = kOutlineWidth;
  renderer.loop = false;
  return renderer;
}

Ref<SceneObject> Marker(Ref<SceneObject> parent, const char* name, Vec2 anchor) {
  SceneObject& marker = CreateUiObject(name, parent);
  RectTransform& rect = *marker.Get<RectTransform>();
  // Both anchors on one spot and no size make the marker a point at a fixed share of the parent:
  // (0.5, 0.5) stays in the centre however the box is resized.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.sizeDelta = Vec2(0);
  return marker.Self();
}

Ref<SceneObject> GripAt(Ref<SceneObject> parent, Ref<ColliderPreviewResizer> resizer, Grip grip,
                        Vec2 anchor) {
  Ref<SceneObject> handle = HandleObject(parent, "Grip", kGripTouchSide, kGripDotSide);
  RectTransform& rect = *handle->Get<RectTransform>();
  // The grip hangs on its corner or edge by its anchor, so it keeps to the box when the size
  // changes, without being moved itself.
  rect.anchorMin = rect.anchorMax = anchor;
  ResizeGrip& drag = handle->Add<ResizeGrip>();
  drag.resizer = resizer;
  drag.grip = grip;
  return handle;
}

Ref<SceneObject> HandleBoxRoot(World& world, const char* name) {
  Ref<SceneObject> root = world.CreateDormant(name);
  root->SetLayer(kUiLayer);
  RectTransform& rect = root->Add<RectTransform>();
  // A starting size, until the resizer fits the box to a collider.
  rect.sizeDelta = Vec2(100);
  Image& fill = root->Add<Image>();
  fill.color = Color(1, 1, 1, kFillAlpha);
  // The tint covers the inside of the box and must not catch touches meant for what lies behind
  // it.
  fill.raycastTarget = false;
  return root;
}

struct GripPlace {
  Grip grip;
  Vec2 anchor;
};
// The order matters: BoxHandles takes entry 0 as the top right corner and entry 2 as the bottom
// left.
constexpr GripPlace kCorners[] = {{Grip::TopRight, {1, 1}},
                                  {Grip::TopLeft, {0, 1}},
                                  {Grip::BottomLeft, {0, 0}},
                                  {Grip::BottomRight, {1, 0}}};
constexpr GripPlace kEdges[] = {
    {Grip::Right, {1, 0.5f}}, {Grip::Left, {0, 0.5f}}, {Grip::Top, {0.5f, 1}}, {Grip::Bottom, {0.5f, 0}}};

template <class Resizer>
Resizer& RectangleBox(Ref<SceneObject> root, std::span<const GripPlace> grips) {
  Resizer& resizer = root->Add<Resizer>();
  resizer.rectTransform = Ref<RectTransform>(root->Get<RectTransform>());
  resizer.centerAnchor = Marker(root, "Centre", Vec2(0.5f));
  // The grips know the resizer by its base class, so one ResizeGrip serves boxes, circles and
  // capsules. A Resizer used here has to derive from ColliderPreviewResizer.
  Ref<ColliderPreviewResizer> base(&resizer);
  for (const GripPlace& place : grips)
    resizer.lockObjects.push_back(GripAt(root, base, place.grip, place.anchor));
  return resizer;
}

Template BoxHandles(World& world) {
  Ref<SceneObject> root = HandleBoxRoot(world, "Box handles");
  LineRenderer& outline = Outline(root);
  auto& resizer = RectangleBox<BoxColliderPreviewResizer>(root, kCorners);
  resizer.outline = Ref<LineRenderer>(&outline);
  // These indices follow kCorners. Two opposite corners are enough to fix the rectangle, so the
  // other two grips are not named.
  resizer.rightTopAnchor = resizer.lockObjects[0];
  resizer.leftBottomAnchor = resizer.lockObjects[2];
  return world.MakeTemplate(root);
}

// A circle or capsule box: no fill, since the round outline shows the shape.
template <class Resizer, class Round>
Template RoundHandles(World& world, const char* name, Ref<Round> Resizer::*outlineField) {
  // Circle and capsule resizers keep their outline in differently named fields of different types,
  // so the field comes in as a member pointer.
  Ref<SceneObject> root = HandleBoxRoot(world, name);
  // HandleBoxRoot has given the box its faint fill; zero alpha takes it away again.
  root->Get<Image>()->color = Color(1, 1, 1, 0);
  LineRenderer& line = Outline(root);
  Round& round = line.Object().Add<Round>();
  round.line = Ref<LineRenderer>(&line);
  // Grips at the middle of the four sides, where the round shape touches its box; at the corners
  // they would float outside it.
  auto& resizer = RectangleBox<Resizer>(root, kEdges);
  resizer.*outlineField = Ref<Round>(&round);
  return world.MakeTemplate(root);
}

Template CircleHandles(World& world) {
  return RoundHandles(world, "Circle handles", &CircleColliderPreviewResizer::circleRenderer);
}

Template CapsuleHandles(World& world) {
  return RoundHandles(world, "Capsule handles", &CapsuleColliderPreviewResizer::capsule);
}

Template PolygonHandles(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Polygon handles");
  root->SetLayer(kUiLayer);
  // No rectangle, fill or grips here: the handles of a polygon are its points, made from the
  // template the polygon panel holds.
  root->Add<RectTransform>().sizeDelta = Vec2(0);
  LineRenderer& line = root->Add<LineRenderer>();
  // Unlike the other outlines, this one takes world positions and closes itself, so the first
  // point is not repeated at the end.
  line.useWorldSpace = true;
  line.loop = true;
  line.startWidth = line.endWidth = kOutlineWidth;
  auto& resizer = root->Add<PolygonColliderPreviewResizer>();
  resizer.rectTransform = Ref<RectTransform>(root->Get<RectTransform>());
  resizer.lineRenderer = Ref<LineRenderer>(&line);
  return world.MakeTemplate(root);
}

Template Entry(World& world, const std::vector<Template>& panels, const std::vector<Template>& boxes) {
  Holder holder(world);
  Ref<SceneObject> root = ui::Panel(holder.holder, ui::Theme::kSpacing);
  root->name = "Collider";
  SelectColliderSettingsByDropdown& entry = root->Add<SelectColliderSettingsByDropdown>();
  Ref<SelectColliderSettingsByDropdown> self(&entry);
  // Panels and boxes are given in the order of the shape dropdown, so one option number fits the
  // three.
  entry.settingObjects = panels;
  entry.colliderSelectBoxes = boxes;
  ChangeColliderColor& paint = root->Add<ChangeColliderColor>();

  Ref<SceneObject> header = ui::Row(root);
  header->name = "Header";
  SceneObject& swatch = CreateUiObject("Colour", header);
  Image& stripe = swatch.Add<Image>();
  stripe.raycastTarget = false;
  ui::LayoutOf(swatch).preferredWidth = kSwatchWidth;
  ui::LayoutOf(swatch).preferredHeight = ui::Theme::kTouchTarget;
  // The stripe is the image that ChangeColliderColor is given to paint.
  paint.frames = {Ref<Image>(&stripe)};
  std::vector<std::string> shapes(std::begin(kShapeNames), std::end(kShapeNames));
  kb::Dropdown& type = ui::Dropdown(header, "Shape", shapes, 0);
  ui::LayoutOf(type.Object()).preferredWidth = kTypeWidth;
  entry.dropdown = Ref<kb::Dropdown>(&type);
  std::vector<std::string> materials;
  // One option per material in the order of GamePhysicsMaterials(), so an option's number is also
  // the material's. Sorting or skipping names here would break that.
  for (const PhysicsMaterial& material : GamePhysicsMaterials()) materials.push_back(MaterialName(material));
  kb::Dropdown& material = ui::Dropdown(header, "Material", materials, 0);
  ui::LayoutOf(material.Object()).preferredWidth = kMaterialWidth;
  entry.dropdownMaterial = Ref<kb::Dropdown>(&material);
  PhysicMaterialSelect& select = material.Object().Add<PhysicMaterialSelect>();
  select.selectColliderSettingsByDropdown = self;
  select.dropdown = entry.dropdownMaterial;
  Ref<PhysicMaterialSelect> selectRef(&select);
  // Subscribed after the component has its entry and its dropdown. The shape dropdown gets no
  // callback here; the entry holds it directly.
  material.onValueChanged.Subscribe([selectRef](int) {
    if (selectRef) selectRef->Set();
  });
  ui::Spacer(header);
  ui::IconButton(header, "trash",
                 [self] {
                   if (self) self->RemoveCollider();
                 })
      .Object()
      .name = "Remove collider";
  kb::Toggle& lock = ui::Toggle(root, "Lock the handles", false);
  lock.Object().name = "Lock";
  entry.lockToggle = Ref<kb::Toggle>(&lock);
  return holder.Keep(root);
}

struct ColliderTemplates {
  Template entry, pointRow, pointHandle;
  std::vector<Template> panels, boxes;
};

const ColliderTemplates& Templates() {
  static ColliderTemplates built;
  // The entry is built last and so stands for the whole set. When it is empty, the parts are made
  // again together, so none is left over from an earlier world.
  if (!built.entry) {  // first use, or the world was reset
    World& world = World::Get();
    built.pointRow = PointRow(world);
    built.pointHandle = PointHandle(world);
    built.panels = {RectanglePanel<SetBoxColliderSettings>(world, "Box settings"),
                    RectanglePanel<SetCircleColliderSettings>(world, "Circle settings"),
                    RectanglePanel<SetCapsuleColliderSettings>(world, "Capsule settings"),
                    PolygonPanel(world, built.pointRow, built.pointHandle)};
    built.boxes = {BoxHandles(world), CircleHandles(world), CapsuleHandles(world), PolygonHandles(world)};
    built.entry = Entry(world, built.panels, built.boxes);
  }
  return built;
}

}  // namespace

void BuildCollidersTab(Ref<SceneObject> tab) {
  // Fetched before the tab is filled: the first opening in a world builds the templates, later
  // ones reuse them.
  const ColliderTemplates& templates = Templates();
  // The list takes the height the heading and caption leave.
  if (auto* column = tab->Get<VerticalLayoutGroup>()) column->childForceExpandHeight = false;
  Ref<SceneObject> top = ui::Row(tab);
  ui::Heading(top, "Colliders");
  ui::Spacer(top);
  CollidersInObject& list = tab->Add<CollidersInObject>();
  Ref<CollidersInObject> listRef(&list);
  ui::IconTextButton(top, "plus", "Add collider",
                     [listRef] {
                       if (listRef) listRef->AddCollider();
                     })
      .Object()
      .name = "Add collider";
  ui::Caption(tab, "Drag the coloured handles on the object, or type the numbers.");
  GetSelectedObject& selection = tab->Add<GetSelectedObject>();
  // The list reaches the object being edited through this component, so the two sit on the same
  // tab.
  list.getSelectedObject = Ref<GetSelectedObject>(&selection);
  list.settingsPreset = templates.entry;
  ui::ListParts entries = ui::List(tab);
  entries.root->name = "Collider list";
  list.container = entries.content;
}

void SetUpWorldCanvas(SceneObject& canvasObject, float cameraSize) {
  // Components are added just where they are missing, so the function can be called again on the
  // same canvas, for instance with another camera size.
  if (!canvasObject.Get<RectTransform>()) canvasObject.Add<RectTransform>();
  Canvas& canvas = canvasObject.Get<Canvas>() ? *canvasObject.Get<Canvas>() : canvasObject.Add<Canvas>();
  canvas.renderMode = CanvasMode::World;
  canvas.sortingLayer = "UI";
  canvasObject.SetLayer(kUiLayer);
  const glm::ivec2 screen = Canvas::ScreenSize();
  // A screen without height would divide by zero, so 16:9 stands in. A 2400 x 1080 screen gives
  // about 2.22 and a canvas 2400 units wide.
  const float aspect = screen.y > 0 ? float(screen.x) / float(screen.y) : 16.0f / 9;
  RectTransform& rect = *canvasObject.Get<RectTransform>();
  rect.sizeDelta = Vec2(kReferenceHeight * aspect, kReferenceHeight);
  // The view is twice cameraSize high. At 2.5 that is 5 world units over 1080 canvas units, or 216
  // canvas units to a world unit. The scale is worked out from the size passed in and does not
  // follow the camera afterwards.
  const float worldPerUnit = 2 * cameraSize / kReferenceHeight;
  canvasObject.SetLocalScale(Vec3(worldPerUnit, worldPerUnit, 1));
}

}  // namespace kb
