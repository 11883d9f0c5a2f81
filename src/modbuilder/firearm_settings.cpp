/*
 * Connects the builder's firearm panel and its draggable point markers to the gun or item being
 * edited. Panel setters look up the selected gun again on each call and write straight into it,
 * while the Shown methods give back the value in force, so text that did not parse can be
 * replaced. A point tool keeps three things in step: a marker on the world canvas, a point object
 * under the edited object, and two coordinate fields. Dragging runs marker to point to fields
 * through SetInputFields; typing runs fields to point and marker through SetPreviewPositon.
 * Subclasses supply only the slot that holds the point and the rules for their toggle.
 */
#include "modbuilder/firearm_settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/effects/particle_helpers.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/ui/color_widgets.h"
#include "core/ui/value_widgets.h"
#include "devices/firearms/gun.h"
#include "modbuilder/audio_picker.h"
#include "modbuilder/builder_popups.h"
#include "modbuilder/effect_select.h"
#include "modbuilder/input_check.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/services/expression_evaluator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

// Accepts a whole number and nothing else: " 12 " gives 12, while "3.5" stops at the point, "12a"
// stops at the letter and "3000000000" overflows int, so all three give nothing.
std::optional<int> ParseWhole(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Writes without notifying, so filling a field does not come back as if the player had typed into
// it.
void ShowText(const Ref<InputField>& field, const std::string& text) {
  if (InputField* f = field.Get()) f->SetTextWithoutNotify(text);
}

Gun* GunOf(const Ref<SceneObject>& object) {
  return object ? object->Get<Gun>() : nullptr;
}

// A coordinate as the fields show it: to a ten-thousandth of a unit, far finer than a texel, so
// that 0.31 does not come back from the object's transform as 0.3099999.
std::string CoordinateText(float value) {
  constexpr float kSteps = 10000;
  // For 0.3099999 the product is 3099.999, which rounds to 3100 and divides back to 0.31.
  return ShownNumber(std::round(value * kSteps) / kSteps);
}

bool Living() {
  return Hub::objectMode == int(ObjectMode::Living);
}

}  // namespace

bool IsFinishedNumber(std::string_view text, bool isDecimal) {
  Result<double> value = ExpressionEvaluator::Evaluate(text);
  if (!value) return false;
  const double v = value.Value();
  // Checked as a float because a double such as 1e39 is finite but has no finite float.
  if (!std::isfinite(static_cast<float>(v))) return false;
  if (isDecimal) return true;
  // The bound is the same on both sides: 2147483647 and -2147483647 pass, while 2147483648 and
  // -2147483648 do not. A result of 3.5 passes only as a decimal.
  return std::floor(v) == v && std::abs(v) <= double(std::numeric_limits<int>::max());
}

// ---------------------------------------------------------------- the firearm panel

Gun* SetFirearmsSettings::FindGun() {
  // Refreshed on each call, so an edit goes to the gun selected now; `gun` turns empty when the
  // selected object has none. Shown relies on this cached reference.
  gun = Ref<Gun>(GunOf(Hub::selectedObject));
  return gun.Get();
}

void SetFirearmsSettings::OnStart() {
  Gun* g = FindGun();
  if (!g) return;
  ShowText(damage, ShownNumber(g->damage));
  ShowText(penetration, ShownNumber(g->penetration));
  ShowText(bulletsPerShot, std::to_string(g->bulletsPerShot));
  ShowText(shootingDelay, ShownNumber(g->shootingDelay));
  ShowText(recoil, ShownNumber(g->recoil));
  ShowText(spread, ShownNumber(g->spread));
  ShowText(temperatureAddition, ShownNumber(g->temperatureAddition));
  ShowText(bulletHitForce, ShownNumber(g->bulletHitForce));

  // From here on the gun shows the panel's colours. Until the player picks one they are the
  // templates' own: a flash recoloured to the never-set (0, 0, 0) would show black.
  if (!g->customMuzzleFlashColor) {
    // A muzzle template without a ParticleColorSet, or no template at all, starts from white.
    const ParticleColorSet* colors = g->muzzle ? g->muzzle.Root().Get<ParticleColorSet>() : nullptr;
    g->muzzleFlashColor = colors ? colors->color : Color::White();
  }
  // Set only after the block above, which it switches off: when the panel opens again, a colour
  // the player picked is not replaced by the template's.
  g->customMuzzleFlashColor = true;
  if (Toggle* t = muzzleToggle.Get()) t->SetIsOnWithoutNotify(bool(g->muzzleFlashTransform));
  if (EffectSelectorSettings* flash = effectSelector.Get()) {
    flash->onEffectApply.Subscribe(Ref<Component>(this), [this] { SetEffect(); });
    // Seeds the field with the gun's values, because SetEffect later copies both effect and colour
    // back.
    flash->effectColor = g->muzzleFlashColor;
    flash->selectedEffect = g->muzzle;
  }
  if (EffectSelectorSettings* shells = particleEffectSelector.Get()) {
    shells->onEffectApply.Subscribe(Ref<Component>(this), [this] { SetParticleEffect(); });
    shells->selectedEffect = g->particleSys;
  }
  if (!g->customBulletColor) {
    // Without a line renderer on the bullet template the gun's stored bullet colour stays as it
    // is.
    const LineRenderer* line = g->bullet ? g->bullet.Root().Get<LineRenderer>() : nullptr;
    if (line) g->bulletColor = line->startColor;
  }
  g->customBulletColor = true;
  if (Image* swatch = bulletColorSwatch.Get())
    swatch->color = Color(g->bulletColor.r, g->bulletColor.g, g->bulletColor.b, 1);
}

// The member pointer lets one body serve all the float settings. Text that does not parse leaves
// the gun's value unchanged.
void SetFirearmsSettings::SetNumber(float Gun::*number, const std::string& text) {
  Gun* g = FindGun();
  if (!g) return;
  std::optional<float> value = NumberFormat::Parse(text);
  if (value) g->*number = *value;
}

void SetFirearmsSettings::SetDamage(const std::string& text) {
  SetNumber(&Gun::damage, text);
}
void SetFirearmsSettings::SetPenetration(const std::string& text) {
  SetNumber(&Gun::penetration, text);
}
void SetFirearmsSettings::SetDelay(const std::string& text) {
  SetNumber(&Gun::shootingDelay, text);
}
void SetFirearmsSettings::SetRecoil(const std::string& text) {
  SetNumber(&Gun::recoil, text);
}
void SetFirearmsSettings::SetSpread(const std::string& text) {
  SetNumber(&Gun::spread, text);
}
void SetFirearmsSettings::SetTemperature(const std::string& text) {
  SetNumber(&Gun::temperatureAddition, text);
}
void SetFirearmsSettings::SetHitForce(const std::string& text) {
  SetNumber(&Gun::bulletHitForce, text);
}

// Kept apart from SetNumber because the count is an int: "2.5" is refused, not rounded.
void SetFirearmsSettings::SetBulletsPerShot(const std::string& text) {
  Gun* g = FindGun();
  if (!g) return;
  if (std::optional<int> value = ParseWhole(text)) g->bulletsPerShot = *value;
}

std::string SetFirearmsSettings::Shown(const Ref<InputField>& field) const {
  const Gun* g = gun.Get();
  if (!g) return field ? field->GetText() : "";
  if (field == bulletsPerShot) return std::to_string(g->bulletsPerShot);
  // Holds pointers to the field references, so the loop can tell by identity which setting `field`
  // edits. The bullet count is handled before it, being an int that needs no float formatting.
  const std::pair<const Ref<InputField>*, float> values[] = {
      {&damage, g->damage},
      {&penetration, g->penetration},
      {&shootingDelay, g->shootingDelay},
      {&recoil, g->recoil},
      {&spread, g->spread},
      {&temperatureAddition, g->temperatureAddition},
      {&bulletHitForce, g->bulletHitForce},
  };
  for (auto [which, value] : values)
    if (*which == field) return ShownNumber(value);
  // A field that belongs to no setting keeps its own text.
  return field ? field->GetText() : "";
}

void SetFirearmsSettings::SetEffect() {
  Gun* g = FindGun();
  if (!g || !effectSelector) return;
  g->muzzle = effectSelector->selectedEffect;
  g->muzzleFlashColor = effectSelector->effectColor;
}

// Takes only the effect; the colour chosen with it has no counterpart here, unlike the muzzle
// flash.
void SetFirearmsSettings::SetParticleEffect() {
  Gun* g = FindGun();
  if (!g || !particleEffectSelector) return;
  g->particleSys = particleEffectSelector->selectedEffect;
}

void SetFirearmsSettings::GetColor() {
  Gun* g = FindGun();
  if (!g) return;
  // The pick comes back through SetColor, which looks the gun up again, so it lands on the gun
  // selected at that moment.
  OpenColorDialog(colorPickerObject, *this, g->bulletColor, [this](Color color) { SetColor(color); });
}

void SetFirearmsSettings::SetColor(Color color) {
  Gun* g = FindGun();
  if (!g) return;
  g->bulletColor = color;
  // The swatch is always opaque so that a translucent bullet colour stays visible; the gun keeps
  // the picked alpha.
  if (Image* swatch = bulletColorSwatch.Get()) swatch->color = Color(color.r, color.g, color.b, 1);
}

void SetFirearmsSettings::GetAudio() {
  Gun* g = FindGun();
  if (!g || !audioPicker) return;
  Ref<SceneObject> popup = World::Get().Instantiate(audioPicker.Root(), Hub::mainCanvas);
  AudioPicker* picker = popup->Get<AudioPicker>();
  if (!picker) return;
  picker->onAudioSelect.Subscribe(Ref<Component>(this), [this](const AudioClip& clip) { SetAudio(clip); });
  // The picker starts on the clip the gun has now.
  if (g->shootSound) picker->thisClip = g->shootSound->clip;
}

void SetFirearmsSettings::SetAudio(const AudioClip& clip) {
  Gun* g = FindGun();
  if (!g || !g->shootSound) return;
  g->shootSound->clip = clip;
}

// ---------------------------------------------------------------- markers

void GrabTransformPreview::OnLateFrame() {
  const Camera* camera = GlobalSetting::mainCamera.Get();
  const RectTransform* rect = Object().Get<RectTransform>();
  // Keeps the marker the same size on screen at any zoom, as a share of the view's height. A
  // fraction of 0 turns this off, and a height of 0 would divide by zero.
  if (viewFraction <= 0 || !camera || !rect || rect->sizeDelta.y <= 0) return;
  // The side in world units, then in the units of the parent (the world canvas is scaled itself).
  float scale = viewFraction * 2 * camera->orthographicSize / rect->sizeDelta.y;
  // With fraction 0.05, orthographic size 10 and height 50, the scale is 0.05 * 2 * 10 / 50 =
  // 0.02; under a canvas scaled by 0.01 it becomes 2. The check on the parent's scale avoids
  // dividing by zero.
  if (const SceneObject* parent = Object().ParentPtr())
    if (const float parentScale = parent->WorldScale().y; parentScale > 0) scale /= parentScale;
  const Vec3 now = Object().LocalScale();
  // The tolerance grows with the scale, so rounding noise does not rewrite the transform each
  // frame.
  if (std::abs(now.x - scale) > 1e-6f * scale) Object().SetLocalScale(Vec3(scale, scale, now.z));
}

void GrabTransformPreview::Drag(Vec2 screenPoint) {
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return;
  const Vec3 world = camera->ScreenToWorld(screenPoint);
  // Moved before the event is raised, because the listening point tool reads the marker's
  // position. Depth stays as it was.
  Object().SetPosition(Vec3(world.x, world.y, Object().Position().z));
  onGrabTransformDrag.Raise();
}

// ---------------------------------------------------------------- point tools

void PointTool::OnDestroy() {
  // Only the marker goes with the tool; the point stays as part of the edited object.
  if (marker) World::Get().Destroy(marker);
}

bool PointTool::HasPoint() {
  Ref<SceneObject>* slot = Slot();
  return slot && *slot;
}

// Hides the tool while a living object is edited and returns true, which tells OnStart to stop
// there.
bool PointTool::HiddenForLiving() {
  if (!Living()) return false;
  Object().SetActive(false);
  return true;
}

// Makes what is missing and reuses the rest: an existing marker is kept, and an existing point is
// adopted from the slot. Needs `edited` set and a slot to fill.
void PointTool::MakeMarker() {
  Ref<SceneObject>* slot = Slot();
  if (!slot || !edited) return;
  World& world = World::Get();
  if (!marker) {
    marker = markerTemplate ? world.Instantiate(markerTemplate.Root(), Hub::worldCanvas)
                            : world.Create("Point marker", Hub::worldCanvas);
    // Placed once now, so that the layout takes every later move as the marker's new place
    // instead of putting it back at its anchor.
    if (auto* rect = marker->Get<RectTransform>()) rect->Place();
    GrabTransformPreview* preview = marker->Get<GrabTransformPreview>();
    if (!preview) preview = &marker->Add<GrabTransformPreview>();
    // Subscribed only when the marker is created; doing it on each call would run SetInputFields
    // several times per drag.
    preview->onGrabTransformDrag.Subscribe(Ref<Component>(this), [this] { SetInputFields(); });
  }
  // Read before the slot is filled, since afterwards HasPoint would be true for a new point too.
  const bool fresh = !HasPoint();
  point = fresh ? (pointTemplate ? world.Instantiate(pointTemplate.Root(), edited)
                                 : world.Create("Point", edited))
                : *slot;
  *slot = point;
  const bool typed =
      inputFieldX && inputFieldY && !inputFieldX->GetText().empty() && !inputFieldY->GetText().empty();
  if (fresh && typed) {
    SetPreviewPositon();  // a point made again comes back where the fields say
    return;
  }
  // The marker starts on the point, and the fields show where that is.
  const Vec3 at = point->Position();
  // Takes x and y from the point but keeps the marker's own depth.
  marker->SetPosition(Vec3(at.x, at.y, marker->Position().z));
  SetInputFields();
}

// The coordinate fields keep their text, which is how MakeMarker can put a new point back in the
// old place.
void PointTool::RemovePoint() {
  World& world = World::Get();
  if (marker) world.Destroy(marker);
  marker = {};
  Ref<SceneObject>* slot = Slot();
  // A slot may hold the edited object itself, and destroying that would remove the whole item
  // instead of a point.
  if (point && point != edited) world.Destroy(point);
  point = {};
  if (slot) *slot = {};
}

// Fields show coordinates local to the edited object: if it stands unrotated and unscaled at (10,
// 5), a marker at (10.31, 5) shows 0.31 and 0.
void PointTool::SetInputFields() {
  if (!marker || !point || !edited) return;
  const Vec3 to = marker->Position();
  point->SetPosition(Vec3(to.x, to.y, point->Position().z));
  const Vec3 local = edited->InverseTransformPoint(point->Position());
  ShowText(inputFieldX, CoordinateText(local.x));
  ShowText(inputFieldY, CoordinateText(local.y));
}

// The reverse of SetInputFields. Nothing moves until both fields hold a number, so a half-typed
// pair does not make the point jump.
void PointTool::SetPreviewPositon() {
  if (!inputFieldX || !inputFieldY || !point || !edited) return;
  if (inputFieldX->GetText().empty() || inputFieldY->GetText().empty()) return;
  std::optional<float> x = NumberFormat::Parse(inputFieldX->GetText());
  std::optional<float> y = NumberFormat::Parse(inputFieldY->GetText());
  if (!x || !y) return;
  Vec3 world = edited->TransformPoint(Vec3(*x, *y, 0));
  // The typed pair has no depth, so the point's own is put back after the transform.
  world.z = point->Position().z;
  point->SetPosition(world);
  if (marker) marker->SetPosition(Vec3(world.x, world.y, marker->Position().z));
}

std::string PointTool::Shown(const Ref<InputField>& field) const {
  if (!point || !edited) return field ? field->GetText() : "";
  const Vec3 local = edited->InverseTransformPoint(point->Position());
  // Any field other than the X one is answered with Y.
  return CoordinateText(field == inputFieldX ? local.x : local.y);
}

void GunPointTool::OnStart() {
  if (HiddenForLiving()) return;
  gun = Ref<Gun>(GunOf(Hub::selectedObject));
  if (!gun) return;
  edited = gun->ObjectRef();
  // `slot_` is a pointer to a Gun member, so the same code serves each kind of gun point.
  const bool has = bool(gun.Get()->*slot_);
  if (toggle) toggle->SetIsOnWithoutNotify(has);
  if (has) MakeMarker();
}

Ref<SceneObject>* GunPointTool::Slot() {
  return gun ? &(gun.Get()->*slot_) : nullptr;
}

// Off removes the point; on makes a fresh one, for the gun selected now.
void GunPointTool::OnToggleChanged() {
  if (!toggle) return;
  if (!toggle->IsOn()) {
    // Switching off acts on the gun found earlier, the one this point belongs to; only switching
    // on looks up the selection again.
    if (gun) RemovePoint();
    return;
  }
  gun = Ref<Gun>(GunOf(Hub::selectedObject));
  if (!gun) return;
  edited = gun->ObjectRef();
  MakeMarker();
}

// These three tools differ only in the Gun member that holds their point.
AddBulletTransform::AddBulletTransform() : GunPointTool(&Gun::bulletTrowerPos) {}
AddMuzzleFlashTransform::AddMuzzleFlashTransform() : GunPointTool(&Gun::muzzleFlashTransform) {}
AddShellTransform::AddShellTransform() : GunPointTool(&Gun::particle) {}

void AddGrabTransform::OnStart() {
  if (HiddenForLiving()) return;
  Properties* properties = Hub::selectedObject ? Hub::selectedObject->Get<Properties>() : nullptr;
  if (!properties) return;
  selectedProperties = Ref<Properties>(properties);
  edited = properties->ObjectRef();
  // The toggle follows `canBeTaken`, not the presence of a point: an item can be grabbed by its
  // own origin without having one.
  if (toggle) toggle->SetIsOnWithoutNotify(properties->canBeTaken);
  if (properties->canBeTaken) MakeMarker();
}

Ref<SceneObject>* AddGrabTransform::Slot() {
  return selectedProperties ? &selectedProperties->grabTransform : nullptr;
}

bool AddGrabTransform::HasPoint() {
  // The object itself as its grab point is no point to move: a child is made for it.
  return selectedProperties && selectedProperties->grabTransform &&
         selectedProperties->grabTransform != edited;
}

// Works on the properties found in OnStart and, unlike the gun tools, does not look at the
// selection again.
void AddGrabTransform::OnToggleChanged() {
  if (!selectedProperties || !toggle) return;
  const bool on = toggle->IsOn();
  selectedProperties->canBeTaken = on;
  if (on) {
    // An existing marker means the point is already set up.
    if (!marker) MakeMarker();
  } else if (marker) {
    RemovePoint();
    // Must follow RemovePoint, which empties this slot. HasPoint does not count the object itself,
    // so switching on again makes a new child point.
    selectedProperties->grabTransform = edited;  // held by its own origin again
  }
}

}  // namespace kb
