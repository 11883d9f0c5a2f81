#include "core/settings_data.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <type_traits>

#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/audio/mixer.h"
#include "platform/render/camera.h"
#include "platform/render/post_effects.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/record_json.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shell/change_settings_window.h"

namespace kb {

namespace {

constexpr size_t kMaxSettingsFileBytes = 64 * 1024;  // the record is under 1 kB

// A value outside [low, high] comes back inside it, with a warning naming the key.
float Repaired(const char* key, float value, float low, float high) {
  if (value >= low && value <= high) return value;
  float repaired = std::isnan(value) ? high : std::clamp(value, low, high);
  Log::Warningf("Settings: {} = {} is out of range; using {}", key, value, repaired);
  return repaired;
}

}  // namespace

void SettingsData::DeclareMessages(Messages<SettingsData>& m) {
  m.On("AutoSave", &SettingsData::AutoSave);
}

std::string SettingsData::FilePath() {
  return (DataDir() / kFileName).string();
}

void SettingsData::OnStart() {
  LoadVolume();
  if (ChangeSettingsWindow* window = changeSettingsWindow.Get()) window->ChangeWindow(0);
  // The first call writes the file at once, so a first start creates it.
  InvokeRepeating("AutoSave", 0, kAutoSavePeriod);
  SetAudioSettings();
  StartRoutine(DelayedSetSettings());
}

void SettingsData::OnDestroy() {
  // Scene change and quit both destroy the scene: the last values reach the file (and the next
  // scene, which reads it). Before start the values are not the player's yet: nothing to keep.
  if (loaded_) AutoSave();
}

void SettingsData::LoadVolume() {
  const std::string path = FilePath();
  std::error_code error;
  keepUnreadableFile_ = false;
  if (!std::filesystem::exists(path, error)) {
    TakeNoFileValues();  // the normal first start
  } else {
    SaveObject record;
    Result<std::string> text = ReadFileText(path, kMaxSettingsFileBytes);
    Status parsed = text ? ReadJson(text.Value(), record) : Status(Error{text.ErrorMessage()});
    if (parsed) {
      FromRecord(record);
    } else {
      Log::Warningf(
          "Settings file {} cannot be read ({}); using the first-start values and keeping the file "
          "until a setting is changed",
          path, parsed.ErrorMessage());
      TakeNoFileValues();
      keepUnreadableFile_ = true;
    }
  }
  RepairValues();
  loaded_ = true;
  SetVolume();
}

void SettingsData::TakeNoFileValues() {
  SettingsData fresh;
  FromRecord(fresh.ToRecord());
  ZoomSensitivity = kNoFileZoomSensitivity;
}

// Finite values from a hand-edited file can still be harmful: a negative slow-motion scale would
// run the world backwards, a volume of 1e9 would deafen.
void SettingsData::RepairValues() {
  UIVolume = Repaired("UIVolume", UIVolume, 0, kMaxVolume);
  AmbientVolume = Repaired("AmbientVolume", AmbientVolume, 0, kMaxVolume);
  EffectsVolume = Repaired("EffectsVolume", EffectsVolume, 0, kMaxVolume);
  slowMotionScale = Repaired("slowMotionScale", slowMotionScale, 0, kMaxSlowMotionScale);
}

template <class F>
void SettingsData::ForEachControl(F&& f) {
  f(UIVolumeSlider, UIVolume);
  f(AmbientVolumeSlider, AmbientVolume);
  f(EffectsVolumeSlider, EffectsVolume);
  f(SlowMotionSlider, slowMotionScale);
  f(UIScaleSlider, UIScale);
  f(ZoomSensitivitySlider, ZoomSensitivity);
  f(GoreToggle, Gore);
  f(BloomToggle, Bloom);
  f(VignetteToggle, Vignette);
  f(MuteToggle, Mute);
  f(ExplosionChainReactionToggle, ExplosionChainReaction);
  f(CameraShakeToggle, CameraShake);
  f(DropOnDeathToggle, DropOnDeath);
  f(DecalsToggle, Decals);
}

namespace {

float AsShown(bool value) {
  return value ? 1.0f : 0.0f;
}

}  // namespace

void SettingsData::ShowInControls() {
  size_t i = 0;
  ForEachControl([&](const auto& control, const auto& value) {
    float& shown = shownInControls_[i++];
    auto* c = control.Get();
    if (!c) return;
    // What the control shows, after its own range and rounding: only a move away from it counts.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, bool>) {
      c->SetIsOnWithoutNotify(value);
      shown = AsShown(c->IsOn());
    } else {
      c->SetValueWithoutNotify(value);
      shown = c->Value();
    }
  });
}

// Only what the player moved since the values were shown: a value that code set meanwhile (and
// saves) is not undone by a control still showing the old one.
void SettingsData::ReadControls() {
  size_t i = 0;
  ForEachControl([&](const auto& control, auto& value) {
    float& shown = shownInControls_[i++];
    const auto* c = control.Get();
    if (!c) return;
    float now = 0;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, bool>)
      now = AsShown(c->IsOn());
    else
      now = c->Value();
    if (now == shown) return;
    shown = now;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, bool>)
      value = now != 0;
    else
      value = now;
  });
}

void SettingsData::SetVolume() {
  Mixer& mixer = Mixer::Get();
  mixer.SetFloat("UIVolume", VolumeToDb(UIVolume));
  mixer.SetFloat("AmbientVolume", VolumeToDb(AmbientVolume));
  mixer.SetFloat("EffectsVolume", VolumeToDb(EffectsVolume));
  ShowInControls();
  // The loaded choice reaches the screen at start, not only after the first save.
  ApplyPostEffects();
}

void SettingsData::SetAudioSettings() {
  Mixer& mixer = Mixer::Get();
  mixer.SetFloat("MasterVolume", Mute ? kMutedDb : 0);
  mixer.SetFloat("UIVolume", VolumeToDb(UIVolume));
  mixer.SetFloat("AmbientVolume", VolumeToDb(AmbientVolume));
  mixer.SetFloat("EffectsVolume", VolumeToDb(EffectsVolume));
}

void SettingsData::GetVolume() {
  // The settings window's sliders and toggles are read here, and bloom, vignette and the camera's
  // zoom sensitivity follow them; without the window's controls the values stand as they are.
  ReadControls();
  ShowInControls();  // and what code changed meanwhile shows in them too
  ApplyPostEffects();
  SetAudioSettings();
  if (Camera* camera = GlobalSetting::mainCamera.Get())
    if (auto* controller = camera->Get<CameraMovementForPhone>()) controller->SetScrollSensitivity();
}

void SettingsData::ApplyPostEffects() {
  PostEffects* effects = GlobalSetting::volume;
  if (!effects) return;
  effects->Set("Bloom", Bloom);
  effects->Set("Vignette", Vignette);
}

void SettingsData::SaveVolume() {
  GetVolume();
  WriteFile();
  keepUnreadableFile_ = false;
}

void SettingsData::ResetTutorial() {
  contextTutorial = selectTutorial = weaponTutorial = rotationTutorial = false;
  SaveVolume();
}

void SettingsData::AutoSave() {
  GetVolume();
  if (!keepUnreadableFile_) WriteFile();
}

void SettingsData::WriteFile() {
  const std::string path = FilePath();
  std::string text = ToJson(ToRecord());
  Status folder = EnsureFolder(DataDir().string());
  Status written =
      folder ? WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
             : folder;
  // Not fatal: the next save tries again.
  if (!written) Log::Warningf("Cannot save the settings to {}: {}", path, written.ErrorMessage());
}

Routine SettingsData::DelayedSetSettings() {
  co_await Wait::RealSeconds(kDelayedAudioSeconds);
  SetAudioSettings();
}

SettingsData::SaveObject SettingsData::ToRecord() const {
  return {UIVolume,
          AmbientVolume,
          EffectsVolume,
          slowMotionScale,
          UIScale,
          ZoomSensitivity,
          Gore,
          Bloom,
          Vignette,
          Mute,
          ExplosionChainReaction,
          CameraShake,
          DropOnDeath,
          Decals,
          contextTutorial,
          selectTutorial,
          weaponTutorial,
          rotationTutorial,
          privacyPolicy,
          KillCount};
}

void SettingsData::FromRecord(const SaveObject& r) {
  UIVolume = r.UIVolume;
  AmbientVolume = r.AmbientVolume;
  EffectsVolume = r.EffectsVolume;
  slowMotionScale = r.slowMotionScale;
  UIScale = r.UIScale;
  ZoomSensitivity = r.ZoomSensitivity;
  Gore = r.Gore;
  Bloom = r.Bloom;
  Vignette = r.Vignette;
  Mute = r.Mute;
  ExplosionChainReaction = r.ExplosionChainReaction;
  CameraShake = r.CameraShake;
  DropOnDeath = r.DropOnDeath;
  Decals = r.Decals;
  contextTutorial = r.ContextTutorial;
  selectTutorial = r.SelectTutorial;
  weaponTutorial = r.WeaponTutorial;
  rotationTutorial = r.RotationTutorial;
  privacyPolicy = r.PrivacyPolicy;
  KillCount = r.KillCount;
}

}  // namespace kb
