/*
 * Steps through a list of particle-effect templates, previews the selected one in the world and
 * hands the choice to whoever opened the window. The field's OpenEffectSelect creates the window,
 * fills its list and then seeds colour, index and listener; Apply sends the choice back through
 * OnApply to GetEffect. OnFrame drives the preview from `index`, `thisEffect` and `ticker`, so the
 * stepping methods only change the index and drop the running instance. Open windows share the
 * `busyStages` mask, which gives each preview its spot in the world and gets the bit back in
 * OnDestroy.
 */
#include "modbuilder/effect_select.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include <fmt/format.h>

#include "core/effects/particle_helpers.h"
#include "core/ui/color_widgets.h"
#include "modbuilder/builder_popups.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

// One bit per preview stage in use, so that two open windows never film each other's effects.
uint32_t busyStages = 0;

// Picks the lowest clear bit: with stages 0 and 1 busy the mask is 0b011, countr_one gives 2, and
// the mask becomes 0b111.
int TakeStage() {
  const int free = std::countr_one(busyStages);
  const int stage = std::min(free, 31);  // past 32 windows, the last stage is shared
  busyStages |= uint32_t(1) << stage;
  return stage;
}

// A negative stage means none was taken, as when the template has no usable stage; shifting by it
// would be undefined.
void ReleaseStage(int stage) {
  if (stage >= 0) busyStages &= ~(uint32_t(1) << stage);
}

}  // namespace

// ---------------------------------------------------------------- the window

void EffectSelect::OnStart() {
  // Runs first, so the stage is already at its own spot when the camera is switched on below.
  PlacePreviewStage();
  if (previewCamera) {
    target_ = RenderTexture::Create(int(previewPixels.x), int(previewPixels.y));
    previewCamera->targetTexture = target_;
    previewCamera->SetEnabled(true);
  }
  if (previewImage) previewImage->SetTexture(target_ ? target_->ColorTexture() : nullptr);
  ChangeCameraSize();
  // Sends the window's own colour through GetColor so that the swatch starts out showing it.
  GetColor(color);
  ShowSelection();
}

void EffectSelect::PlacePreviewStage() {
  // The stage (the camera and the effect point) comes inside the window's template; it plays in
  // the world, far from the builder's object, on a spot of its own.
  Ref<SceneObject> stage = previewCamera ? previewCamera->Object().Parent() : Ref<SceneObject>{};
  // The effect point must hang under the camera's parent, because moving that one object has to
  // carry both. Otherwise nothing moves and `stage_` stays -1.
  if (!stage || !effectTransform || !effectTransform->IsChildOf(*stage)) return;
  stage_ = TakeStage();
  // Unparenting comes before placing: without a parent the local position is the world position.
  // It also means the stage no longer goes away with the window, so OnDestroy destroys it through
  // `previewStage_`. The third window, stage 2, plays at x = -5000 + 100 * 2 = -4800.
  stage->SetParent({}, false);
  stage->SetLocalPosition(Vec3(kPreviewStageX + kPreviewStageSpacing * float(stage_), kPreviewStageY, 0));
  previewStage_ = stage;
}

void EffectSelect::OnFrame() {
  const bool noEffect = index == 0;
  // A new instance needs both the old one gone and the delay run out. An effect that lives 2 s
  // restarts when it ends; one that lives 0.1 s waits for the rest of the 0.5 s.
  if (!thisEffect && !noEffect && ticker < 0 && index < int(effects.size()) && effects[size_t(index)] &&
      effectTransform) {
    thisEffect = World::Get().Instantiate(effects[size_t(index)].Root(), effectTransform,
                                          effectTransform->Position(), effectTransform->Rotation());
    // The colour goes on before Play, so the first particles already carry it.
    if (auto* colors = thisEffect->Get<ParticleColorSet>()) {
      colors->color = color;
      colors->Set();
    }
    if (auto* system = thisEffect->Get<ParticleSystem>()) system->Play();
    ticker = kRepeatDelay;
  }
  if (noEffect && thisEffect) {
    World::Get().Destroy(thisEffect);
    thisEffect = {};
  }
  ShowSelection();
  // Counts down only while not yet negative, so it stops just below zero and waits there for the
  // next start.
  if (ticker >= 0) ticker -= World::Get().time.deltaTime;
}

void EffectSelect::OnDestroy() {
  if (colorPicker) colorPicker->Close();
  if (previewStage_) World::Get().Destroy(previewStage_);
  ReleaseStage(stage_);
  stage_ = -1;
}

// OnFrame repeats this each frame, so an index or list set directly, as ShowEffectChoice does,
// shows without a further call. With six entries, index 2 reads "2 of 5" and index 0 reads "5 to
// choose from".
void EffectSelect::ShowSelection() {
  if (noEffectsText) noEffectsText->SetActive(index == 0);
  if (effectName) effectName->text = EffectName(SelectedEffect());
  // Effects count from 1: the no-effect entry before them tells how many there are.
  const size_t choices = effects.empty() ? 0 : effects.size() - 1;
  if (effectCount)
    effectCount->text =
        index == 0 ? fmt::format("{} to choose from", choices) : fmt::format("{} of {}", index, choices);
}

void EffectSelect::FindEffectIndex(const Template& effect) {
  auto found = std::find(effects.begin(), effects.end(), effect);
  const int last = std::max(int(effects.size()) - 1, 0);
  index = found == effects.end() ? 0 : std::clamp(int(found - effects.begin()), 0, last);
}

// Wraps past the end to the no-effect entry: with five entries, 4 goes to 0. An empty list stays
// at 0.
void EffectSelect::NextEffect() {
  index = index + 1 >= int(effects.size()) ? 0 : index + 1;
  ChangeEffect();
}

// Wraps the other way, from 0 to the last entry; the max keeps an empty list at 0 instead of -1.
void EffectSelect::PreviousEffect() {
  index = index - 1 < 0 ? std::max(int(effects.size()) - 1, 0) : index - 1;
  ChangeEffect();
}

// Leaves `ticker` running, so stepping quickly through the list still starts previews no closer
// together than kRepeatDelay.
void EffectSelect::ChangeEffect() {
  if (thisEffect) World::Get().Destroy(thisEffect);
  thisEffect = {};
  ShowSelection();
}

void EffectSelect::ChangeCameraSize() {
  if (slider && previewCamera) previewCamera->orthographicSize = slider->Value();
}

void EffectSelect::OpenColorPicker() {
  // A dialog that is already closing does not count as open, so a new one may replace it at once.
  if (colorPicker && !colorPicker->isClosing) return;
  colorPicker = Ref<ColorPickerDialog>(
      OpenColorDialog(colorPickerObject, *this, color, [this](Color picked) { GetColor(picked); }));
}

void EffectSelect::GetColor(Color pickerColor) {
  // Without a swatch to show it, a picked colour is not taken over.
  if (!previewColor) return;
  color = pickerColor;
  previewColor->color = pickerColor;
}

void EffectSelect::Apply() {
  OnApply.Raise(SelectedEffect(), color);
}

Template EffectSelect::SelectedEffect() const {
  if (index <= 0 || index >= int(effects.size())) return {};
  return effects[size_t(index)];
}

std::string EffectSelect::EffectName(const Template& effect) {
  return effect ? effect.Root().name : kNoEffectName;
}

// ---------------------------------------------------------------- the field

EffectSelect* OpenEffectWindow(Component& owner, const Template& windowTemplate, const char* who,
                               Ref<SceneObject>& window) {
  if (window) return nullptr;
  if (!windowTemplate) {
    Log::Warningf("{} has no effect chooser window", who);
    return nullptr;
  }
  Ref<SceneObject> parent = PopUpParent(owner.Object());
  if (!parent) {
    Log::Warningf("{} has no canvas to open the effect chooser on", who);
    return nullptr;
  }
  Ref<SceneObject> opened = World::Get().Instantiate(windowTemplate.Root(), parent);
  EffectSelect* select = opened->Get<EffectSelect>();
  if (!select) {
    Log::Warningf("{}: the effect chooser window has no EffectSelect", who);
    World::Get().Destroy(opened);
    return nullptr;
  }
  // Set only on success, so after a failed attempt the field can try again.
  window = opened;
  return select;
}

// `effects` must be filled before this call, since FindEffectIndex searches it and falls back to
// entry 0.
void ShowEffectChoice(EffectSelect& select, Component& owner, const Template& choice, Color color,
                      std::function<void(Template, Color)> onChoice) {
  select.OnApply.Subscribe(Ref<Component>(&owner), std::move(onChoice));
  select.color = color;
  select.FindEffectIndex(choice);
}

void EffectSelectorSettings::OpenEffectSelect() {
  EffectSelect* select = OpenEffectWindow(*this, effectSelect, "The effect chooser field", loaclEffectSelect);
  if (!select) return;
  select->effects.clear();
  select->effects.push_back({});  // the no-effect entry
  select->effects.insert(select->effects.end(), effects.begin(), effects.end());
  ShowEffectChoice(*select, *this, selectedEffect, effectColor,
                   [this](Template effect, Color color) { GetEffect(effect, color); });
}

void EffectSelectorSettings::GetEffect(Template effect, Color color) {
  // Both values are stored before the event is raised, because listeners read them from this field
  // instead of receiving them.
  selectedEffect = effect;
  effectColor = color;
  onEffectApply.Raise();
}

}  // namespace kb
