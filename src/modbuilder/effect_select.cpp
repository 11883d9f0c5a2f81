#include "modbuilder/effect_select.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include <fmt/format.h>

#include "core/effects/particle_helpers.h"
#include "core/ui/color_widgets.h"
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

int TakeStage() {
  const int free = std::countr_one(busyStages);
  const int stage = std::min(free, 31);  // past 32 windows, the last stage is shared
  busyStages |= uint32_t(1) << stage;
  return stage;
}

void ReleaseStage(int stage) {
  if (stage >= 0) busyStages &= ~(uint32_t(1) << stage);
}

// Pop-ups go under the builder's screen canvas; elsewhere (a panel shown on its own) under the
// nearest canvas above the caller.
Ref<SceneObject> PopUpParent(const SceneObject& caller) {
  if (ModMenuGlobalSettings::mainCanvas) return ModMenuGlobalSettings::mainCanvas;
  for (SceneObject* o = caller.ParentPtr(); o; o = o->ParentPtr())
    if (o->Get<Canvas>()) return o->Self();
  return {};
}

}  // namespace

// ---------------------------------------------------------------- the window

void EffectSelect::OnStart() {
  PlacePreviewStage();
  if (previewCamera) {
    target_ = RenderTexture::Create(int(previewPixels.x), int(previewPixels.y));
    previewCamera->targetTexture = target_;
    previewCamera->SetEnabled(true);
  }
  if (previewImage) previewImage->SetTexture(target_ ? target_->ColorTexture() : nullptr);
  ChangeCameraSize();
  GetColor(color);
  ShowSelection();
}

void EffectSelect::PlacePreviewStage() {
  // The stage (the camera and the effect point) comes inside the window's template; it plays in
  // the world, far from the builder's object, on a spot of its own.
  Ref<SceneObject> stage = previewCamera ? previewCamera->Object().Parent() : Ref<SceneObject>{};
  if (!stage || !effectTransform || !effectTransform->IsChildOf(*stage)) return;
  stage_ = TakeStage();
  stage->SetParent({}, false);
  stage->SetLocalPosition(Vec3(kPreviewStageX + kPreviewStageSpacing * float(stage_), kPreviewStageY, 0));
  previewStage_ = stage;
}

void EffectSelect::OnFrame() {
  const bool noEffect = index == 0;
  if (!thisEffect && !noEffect && ticker < 0 && index < int(effects.size()) && effects[size_t(index)] &&
      effectTransform) {
    thisEffect = World::Get().Instantiate(effects[size_t(index)].Root(), effectTransform,
                                          effectTransform->Position(), effectTransform->Rotation());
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
  if (ticker >= 0) ticker -= World::Get().time.deltaTime;
}

void EffectSelect::OnDestroy() {
  if (colorPicker) colorPicker->Close();
  if (previewStage_) World::Get().Destroy(previewStage_);
  ReleaseStage(stage_);
  stage_ = -1;
}

void EffectSelect::ShowSelection() {
  if (noEffectsText) noEffectsText->SetActive(index == 0);
  if (effectName) effectName->text = EffectName(SelectedEffect());
  if (effectCount)
    effectCount->text = effects.size() > 1 ? fmt::format("{} of {}", index, effects.size() - 1) : "";
}

void EffectSelect::FindEffectIndex(const Template& effect) {
  auto found = std::find(effects.begin(), effects.end(), effect);
  const int last = std::max(int(effects.size()) - 1, 0);
  index = found == effects.end() ? 0 : std::clamp(int(found - effects.begin()), 0, last);
}

void EffectSelect::NextEffect() {
  index = index + 1 >= int(effects.size()) ? 0 : index + 1;
  ChangeEffect();
}

void EffectSelect::PreviousEffect() {
  index = index - 1 < 0 ? std::max(int(effects.size()) - 1, 0) : index - 1;
  ChangeEffect();
}

void EffectSelect::ChangeEffect() {
  if (thisEffect) World::Get().Destroy(thisEffect);
  thisEffect = {};
  ShowSelection();
}

void EffectSelect::ChangeCameraSize() {
  if (slider && previewCamera) previewCamera->orthographicSize = slider->Value();
}

void EffectSelect::OpenColorPicker() {
  if (colorPicker && !colorPicker->isClosing) return;
  if (!colorPickerObject) return;
  Ref<SceneObject> parent = PopUpParent(Object());
  if (!parent) {
    Log::Warning("The effect chooser has no canvas to open the colour dialog on");
    return;
  }
  Ref<SceneObject> dialogObject = World::Get().Instantiate(colorPickerObject.Root(), parent);
  colorPicker = Ref<ColorPickerDialog>(dialogObject->Get<ColorPickerDialog>());
  if (!colorPicker) {
    Log::Warning("The effect chooser's colour dialog has no ColorPickerDialog");
    World::Get().Destroy(dialogObject);
    return;
  }
  colorPicker->SetColor(color);
  colorPicker->onApply.Subscribe(Ref<Component>(this), [this](Color picked) { GetColor(picked); });
}

void EffectSelect::GetColor(Color pickerColor) {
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

void EffectSelectorSettings::OpenEffectSelect() {
  if (loaclEffectSelect) return;
  if (!effectSelect) {
    Log::Warning("An effect chooser field without its window template");
    return;
  }
  Ref<SceneObject> parent = PopUpParent(Object());
  if (!parent) {
    Log::Warning("The effect chooser field has no canvas to open its window on");
    return;
  }
  Ref<SceneObject> window = World::Get().Instantiate(effectSelect.Root(), parent);
  EffectSelect* select = window->Get<EffectSelect>();
  if (!select) {
    Log::Warning("The effect chooser's window has no EffectSelect");
    World::Get().Destroy(window);
    return;
  }
  loaclEffectSelect = window;
  select->effects.clear();
  select->effects.push_back({});  // the no-effect entry
  select->effects.insert(select->effects.end(), effects.begin(), effects.end());
  select->OnApply.Subscribe(Ref<Component>(this),
                            [this](Template effect, Color color) { GetEffect(effect, color); });
  select->color = effectColor;
  select->FindEffectIndex(selectedEffect);
}

void EffectSelectorSettings::GetEffect(Template effect, Color color) {
  selectedEffect = effect;
  effectColor = color;
  onEffectApply.Raise();
}

}  // namespace kb
