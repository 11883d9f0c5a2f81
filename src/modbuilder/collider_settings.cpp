/*
 * Lists the edited object's colliders as entries and keeps each entry's collider, settings panel
 * and handle box in step with its shape dropdown. The list builds an entry and hands it a
 * collider; the entry then polls the dropdown every frame, replaces the collider when the shape
 * changes, and makes or tears down the panel and box. Numbers flow from collider to fields through
 * GetData and SetValue, and back through GetValue and SetCollider, which goes by way of the handle
 * box. The edited object, entry colours, physics materials and world canvas are shared through
 * Hub.
 */
#include "modbuilder/collider_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "core/ui/value_widgets.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/collider_editing.h"
#include "modbuilder/collider_handles.h"
#include "modbuilder/input_check.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/services/expression_evaluator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;
using collider_editing::SetImageColors;
using collider_editing::Show;

// Saturation and value are fixed and the hue is drawn at random, so entries differ by hue alone.
constexpr float kColorSaturation = 0.7f;
constexpr float kColorValue = 1;
constexpr int kNoCode = -1;

// The picture's rectangle in its object's local units: centre and size.
struct PictureBounds {
  Vec2 center{0};
  Vec2 size{1, 1};
};
// Without a renderer or a sprite the result is a unit square around the origin.
PictureBounds BoundsOf(const SceneObject& object) {
  PictureBounds bounds;
  const auto* renderer = object.Get<SpriteRenderer>();
  if (!renderer || !renderer->sprite) return bounds;
  bounds.size = renderer->sprite.Size();
  // The pivot is a fraction of the size and sits at the object's origin. A 2 by 4 sprite with
  // pivot (0.5, 0) gets its centre at (0, 2).
  bounds.center = (Vec2(0.5f) - renderer->sprite.Pivot()) * bounds.size;
  return bounds;
}

}  // namespace

// typeid compares the object's exact class, so a class derived from BoxCollider, for instance,
// gets kNoCode rather than 0.
int ColliderShapeCode(const Collider& collider) {
  const std::type_info& type = typeid(collider);
  if (type == typeid(BoxCollider)) return 0;
  if (type == typeid(CircleCollider)) return 1;
  if (type == typeid(CapsuleCollider)) return 2;
  if (type == typeid(PolygonCollider)) return 3;
  return kNoCode;
}

// An unknown code returns null before anything is added to the object.
Collider* AddColliderOfShape(SceneObject& object, int code) {
  const PictureBounds bounds = BoundsOf(object);
  const Vec2 half = bounds.size * 0.5f;
  switch (code) {
    case 0: {
      auto& box = object.Add<BoxCollider>();
      box.size = bounds.size;
      box.offset = bounds.center;
      return &box;
    }
    case 1: {
      auto& circle = object.Add<CircleCollider>();
      // The shorter side decides, so the circle stays inside the picture: 4 by 2 gives a radius of
      // 1.
      circle.radius = std::min(half.x, half.y);
      circle.offset = bounds.center;
      return &circle;
    }
    case 2: {
      auto& capsule = object.Add<CapsuleCollider>();
      capsule.size = bounds.size;
      // As the game reads a stored capsule: as wide as it is tall lies across.
      capsule.direction = bounds.size.x < bounds.size.y ? CapsuleCollider::Direction::Vertical
                                                        : CapsuleCollider::Direction::Horizontal;
      capsule.offset = bounds.center;
      return &capsule;
    }
    case 3: {
      auto& polygon = object.Add<PolygonCollider>();
      // The centre goes into the points themselves, unlike the other shapes, which take it as
      // their offset. The path runs round the corners from (-x, -y) by way of (x, -y);
      // neighbouring points must stay neighbours or the outline crosses itself.
      const Vec2 c = bounds.center;
      polygon.paths = {{c + Vec2(-half.x, -half.y), c + Vec2(half.x, -half.y), c + Vec2(half.x, half.y),
                        c + Vec2(-half.x, half.y)}};
      return &polygon;
    }
    default:
      return nullptr;
  }
}

bool IsTypedNumber(std::string_view text) {
  return bool(ExpressionEvaluator::Evaluate(text));
}

float FieldNumber(const Ref<InputField>& field) {
  if (!field) return 0;
  return NumberFormat::Parse(field->GetText()).value_or(0.0f);
}

// ---------------------------------------------------------------- the list

void CollidersInObject::OnStart() {
  // Both start equal, so the first OnFrame does not rebuild the entries made here unless
  // getSelectedObject names another object.
  selectedObject = lastSelectedObject = Hub::selectedObject;
  ReadColliders();
  GetColliders();
}

void CollidersInObject::OnFrame() {
  if (getSelectedObject) selectedObject = getSelectedObject->selectedObject;
  // The comparison only decides when to rebuild; which object is listed comes from
  // Hub::selectedObject.
  if (selectedObject != lastSelectedObject) GetColliders();
  lastSelectedObject = selectedObject;
}

// GetColliders destroys every child of what this returns, so the container must hold nothing but
// entries.
Ref<SceneObject> CollidersInObject::Container() const {
  return container ? container : ObjectRef();
}

void CollidersInObject::ReadColliders() {
  colliders.clear();
  if (!Hub::selectedObject) return;
  for (Collider* collider : Hub::selectedObject->GetAll<Collider>()) colliders.emplace_back(collider);
}

void CollidersInObject::GetColliders() {
  if (!Hub::selectedObject) return;
  ReadColliders();
  World& world = World::Get();
  Ref<SceneObject> parent = Container();
  // Going from the last child down keeps the remaining indices valid even if a destroyed child
  // leaves the list at once. Each entry takes its handle box with it in OnDestroy.
  for (int i = parent->ChildCount() - 1; i >= 0; i--) world.Destroy(parent->Child(i).Self());
  for (size_t i = 0; i < colliders.size(); i++) AddSettingsButton(int(i));
}

void CollidersInObject::AddCollider() {
  if (!Hub::selectedObject) return;
  // A new collider starts as a box; the entry's dropdown changes it later.
  if (!AddColliderOfShape(*Hub::selectedObject, 0)) return;
  ReadColliders();
  // Only the last collider gets an entry, which relies on GetAll listing the newest one last. The
  // existing entries keep their panels and boxes.
  AddSettingsButton(int(colliders.size()) - 1);
}

void CollidersInObject::AddSettingsButton(int i) {
  if (i < 0 || size_t(i) >= colliders.size() || !settingsPreset) return;
  // Each call adds one colour at most. With three colliders and one colour, the calls for entries
  // 0 and 1 add the other two. Colours are not removed here, so the same position keeps its colour
  // when the list is rebuilt.
  if (Hub::colliderColors.size() < colliders.size())
    Hub::colliderColors.push_back(Color::FromHsv(Rng().Value(), kColorSaturation, kColorValue));
  Ref<SceneObject> entry = World::Get().Instantiate(settingsPreset.Root(), Container());
  const Color color =
      size_t(i) < Hub::colliderColors.size() ? Hub::colliderColors[size_t(i)] : Color::White();
  if (auto* paint = entry->GetInChildren<ChangeColliderColor>(true)) paint->SetColor(color);
  // The shape dropdown must lie under the entry's first child; otherwise the entry stays without a
  // collider.
  if (entry->ChildCount() == 0 || !entry->Child(0).GetInChildren<Dropdown>(true)) return;
  auto* settings = entry->GetInChildren<SelectColliderSettingsByDropdown>(true);
  if (!settings) return;
  Collider& collider = *colliders[size_t(i)];
  settings->coll = colliders[size_t(i)];
  settings->collidersInObject = Ref<CollidersInObject>(this);
  settings->index = i;
  // The first equal material wins. When none matches, the choice is -1, a value for which
  // PhysicMaterialSelect::Set writes nothing.
  int material = -1;
  for (size_t m = 0; m < Hub::physicMaterials.size() && material < 0; m++)
    if (Hub::physicMaterials[m] == collider.material) material = int(m);
  if (settings->dropdownMaterial) settings->dropdownMaterial->SetValue(material);
  // A collider without a code leaves the dropdown as the preset has it, and OnFrame makes no panel
  // while the two disagree.
  if (int code = ColliderShapeCode(collider); code != kNoCode)
    entry->Child(0).GetInChildren<Dropdown>(true)->SetValue(code);
}

void ChangeColliderColor::SetColor(Color c) {
  // The colour is kept as well as painted, because EntryColor reads it each time a handle box is
  // made.
  color = c;
  for (Ref<Image>& frame : frames)
    if (frame) frame->color = c;
}

// ---------------------------------------------------------------- an entry

void SelectColliderSettingsByDropdown::OnStart() {
  // The shape found at start counts as handled, so OnFrame reacts to later changes only.
  if (dropdown) lastDropdownValue = dropdown->Value();
}

Color SelectColliderSettingsByDropdown::EntryColor() const {
  if (auto* paint = Object().GetInChildren<ChangeColliderColor>(true)) return paint->color;
  return Color::White();
}

// A change of shape takes more than one frame. From box to circle, the first frame replaces the
// collider and drops the handle box, then finds the box panel does not match and destroys it; a
// later frame sees no panel and makes the circle's.
void SelectColliderSettingsByDropdown::OnFrame() {
  if (!dropdown) return;
  const int code = dropdown->Value();
  if (code != lastDropdownValue) ChangeColliderType();
  lastDropdownValue = code;
  if (thisObject) {
    const bool matches = (code == 0 && thisObject->Get<SetBoxColliderSettings>()) ||
                         (code == 1 && thisObject->Get<SetCircleColliderSettings>()) ||
                         (code == 2 && thisObject->Get<SetCapsuleColliderSettings>()) ||
                         (code == 3 && thisObject->Get<SetPolygonColliderSettings>());
    if (matches) return;
    World& world = World::Get();
    // After a change of shape the box is already gone, since ChangeColliderType clears the
    // reference.
    if (thisColliderSelectBox) world.Destroy(thisColliderSelectBox);
    world.Destroy(thisObject);
    thisColliderSelectBox = {};
    thisObject = {};
    return;
  }
  // The collider must really have the chosen shape, because MakePanel's casts rest on it;
  // ChangeColliderType can return without replacing it.
  if (coll && ColliderShapeCode(*coll) == code && code >= 0 && code < kColliderShapes) MakePanel(code);
}

namespace {

// A box, circle or capsule entry's panel and handle box, wired to the collider and to each other:
// the panel reads the collider before the box is its preview, so that it shows the collider as it is.
template <class Panel, class Resizer, class Shape>
void WireShape(SceneObject& panelObject, SceneObject& box, const Ref<Collider>& coll, const Ref<Toggle>& lock,
               Ref<Shape> Panel::*panelShape, Ref<Shape> Resizer::*resizerShape) {
  auto* panel = panelObject.Get<Panel>();
  auto* resizer = box.Get<Resizer>();
  if (!panel || !resizer) return;
  // The cast holds because OnFrame calls MakePanel only when the collider's exact class has this
  // code.
  panel->*panelShape = Ref<Shape>(static_cast<Shape*>(coll.Get()));
  panel->GetData();
  panel->preview = Ref<Resizer>(resizer);
  resizer->*resizerShape = panel->*panelShape;
  resizer->colliderSettings = Ref<Panel>(panel);
  resizer->lockToggle = lock;
}

}  // namespace

void SelectColliderSettingsByDropdown::MakePanel(int code) {
  // Checked before anything is made, so a panel is not left without its box. On failure thisObject
  // stays empty and OnFrame tries again the next frame.
  if (size_t(code) >= settingObjects.size() || size_t(code) >= colliderSelectBoxes.size() ||
      !settingObjects[size_t(code)] || !colliderSelectBoxes[size_t(code)] || !Hub::worldCanvas)
    return;
  World& world = World::Get();
  thisObject = world.Instantiate(settingObjects[size_t(code)].Root(), ObjectRef());
  // The panel hangs under the entry but the box under the world canvas, so the box has to be
  // destroyed separately wherever the entry lets go of it.
  thisColliderSelectBox = world.Instantiate(colliderSelectBoxes[size_t(code)].Root(), Hub::worldCanvas);
  const Color color = EntryColor();
  SceneObject& box = *thisColliderSelectBox;
  // A polygon's images keep their own colours; only its lines take the entry's.
  if (code != 3) SetImageColors(box, color, true);
  for (LineRenderer* line : box.GetAllInChildren<LineRenderer>(true))
    line->startColor = line->endColor = color;

  if (code == 0) {
    WireShape(*thisObject, box, coll, lockToggle, &SetBoxColliderSettings::boxCollider,
              &BoxColliderPreviewResizer::boxCollider);
  } else if (code == 1) {
    WireShape(*thisObject, box, coll, lockToggle, &SetCircleColliderSettings::circleCollider,
              &CircleColliderPreviewResizer::circleCollider);
  } else if (code == 2) {
    WireShape(*thisObject, box, coll, lockToggle, &SetCapsuleColliderSettings::capsuleCollider,
              &CapsuleColliderPreviewResizer::capsuleCollider);
  } else {
    auto* panel = thisObject->Get<SetPolygonColliderSettings>();
    auto* resizer = box.Get<PolygonColliderPreviewResizer>();
    if (!panel || !resizer) return;
    panel->polygonCollider = Ref<PolygonCollider>(static_cast<PolygonCollider*>(coll.Get()));
    panel->preview = Ref<PolygonColliderPreviewResizer>(resizer);
    resizer->polygonCollider = panel->polygonCollider;
    resizer->colliderSettings = Ref<SetPolygonColliderSettings>(panel);
    resizer->lockToggle = lockToggle;
    // Here GetData comes last, once panel, box and collider are joined, whereas WireShape reads
    // the collider before setting the preview.
    panel->GetData();
  }
}

void SelectColliderSettingsByDropdown::ChangeColliderType() {
  // Read before the old collider is destroyed, so that the material carries over to the new one.
  // Size and offset do not: the new shape is fitted to the picture afresh.
  const PhysicsMaterial material = coll ? coll->material : PhysicsMaterial{};
  if (!collidersInObject || !dropdown) return;
  const int code = dropdown->Value();
  std::vector<Ref<Collider>>& list = collidersInObject->colliders;
  // The entry's place is that of its own collider: positions of other entries may have moved
  // since the list was read (a removal, then an addition).
  auto place = std::find(list.begin(), list.end(), coll);
  // A collider that already has the chosen shape is kept, numbers and all.
  if (!coll || ColliderShapeCode(*coll) != code) {
    if (!Hub::selectedObject) return;
    if (coll) World::Get().Destroy(Ref<Component>(coll));
    Collider* made = AddColliderOfShape(*Hub::selectedObject, code);
    if (!made) return;
    Ref<Collider> fresh(made);
    if (place != list.end())
      *place = fresh;
    else
      list.push_back(fresh);
    coll = fresh;
  }
  coll->material = material;
  // The handle box belongs to the old shape. The panel is left to OnFrame, which finds that it no
  // longer matches.
  if (thisColliderSelectBox) World::Get().Destroy(thisColliderSelectBox);
  thisColliderSelectBox = {};
}

void SelectColliderSettingsByDropdown::RemoveCollider() {
  World& world = World::Get();
  if (coll) world.Destroy(Ref<Component>(coll));
  if (thisColliderSelectBox) world.Destroy(thisColliderSelectBox);
  // Cleared so that OnDestroy does not destroy the box a second time. The list keeps its reference
  // to the removed collider until ReadColliders next runs, so other entries' places do not shift
  // here.
  thisColliderSelectBox = {};
  world.Destroy(ObjectRef());
}

void SelectColliderSettingsByDropdown::OnDestroy() {
  if (thisColliderSelectBox) World::Get().Destroy(thisColliderSelectBox);
}

void PhysicMaterialSelect::OnStart() {
  Set();
}

void PhysicMaterialSelect::Set() {
  if (!dropdown || !selectColliderSettingsByDropdown || !selectColliderSettingsByDropdown->coll) return;
  const int value = dropdown->Value();
  // A negative choice or one past the list leaves the collider's material as it is.
  if (value < 0 || size_t(value) >= Hub::physicMaterials.size()) return;
  selectColliderSettingsByDropdown->coll->material = Hub::physicMaterials[size_t(value)];
}

// ---------------------------------------------------------------- rectangle panels

template <class Shape, class Preview>
void SizedColliderSettings<Shape, Preview>::GetData() {
  // The fields are filled from the collider, and position and size are then taken from it
  // directly, not by way of the fields' text.
  SetValue();
  const Shape* shape = Edited();
  if (!shape) return;
  position = shape->offset;
  size = shape->size;
}

template <class Shape, class Preview>
void SizedColliderSettings<Shape, Preview>::SetValue() {
  const Shape* shape = Edited();
  if (!shape) return;
  // Only the fields change here; position and size keep their earlier values until GetData or
  // GetValue runs.
  Show(inputFieldX, shape->offset.x);
  Show(inputFieldY, shape->offset.y);
  Show(inputFieldWidth, shape->size.x);
  Show(inputFieldHeight, shape->size.y);
}

template <class Shape, class Preview>
void SizedColliderSettings<Shape, Preview>::GetValue() {
  // All the fields are read together, and an empty or unreadable one counts as 0. This must run
  // before SetCollider for typed text to take effect.
  position = Vec2(FieldNumber(inputFieldX), FieldNumber(inputFieldY));
  size = Vec2(FieldNumber(inputFieldWidth), FieldNumber(inputFieldHeight));
}

template <class Shape, class Preview>
void SizedColliderSettings<Shape, Preview>::SetCollider() {
  // The collider is not touched here: the handle box takes the numbers and writes the collider on
  // its next frame. Without a preview nothing happens.
  if (preview) preview->ApplyTyped(position, size);
}

// The header declares these instantiations extern and the member bodies are only here, so another
// shape needs a line in both places.
template class SizedColliderSettings<BoxCollider, BoxColliderPreviewResizer>;
template class SizedColliderSettings<CapsuleCollider, CapsuleColliderPreviewResizer>;

BoxCollider* SetBoxColliderSettings::Edited() const {
  return boxCollider.Get();
}

CapsuleCollider* SetCapsuleColliderSettings::Edited() const {
  return capsuleCollider.Get();
}

void SetCircleColliderSettings::GetData() {
  SetValue();
  if (!circleCollider) return;
  position = circleCollider->offset;
  radius = circleCollider->radius;
}

void SetCircleColliderSettings::SetValue() {
  if (!circleCollider) return;
  Show(inputFieldX, circleCollider->offset.x);
  Show(inputFieldY, circleCollider->offset.y);
  Show(inputFieldRadius, circleCollider->radius);
}

void SetCircleColliderSettings::GetValue() {
  position = Vec2(FieldNumber(inputFieldX), FieldNumber(inputFieldY));
  radius = FieldNumber(inputFieldRadius);
}

void SetCircleColliderSettings::SetCollider() {
  // The handle box works in full sides, so the radius is doubled: 1.5 asks for a 3 by 3 rectangle.
  if (preview) preview->ApplyTyped(position, Vec2(2 * radius));
}

}  // namespace kb
