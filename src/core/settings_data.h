// SettingsData: the player's settings for the whole game, kept in `setting.txt` in the data folder.
// Every part of the game reaches it through GlobalSetting::settings.
//
// At start it loads the file (or takes the no-file values), applies the volumes to the mixer and
// bloom and vignette to the post effects, and writes the file back at once, then every 60 s of
// game time, whenever a caller changed a value and asks (SaveVolume), and when it goes (scene
// change, quit). The file is written whole through WriteFileAtomic, so a crash leaves the old
// settings or the new ones.
//
// A file that exists but cannot be read as settings gives the no-file values, with a warning, and
// is left as it is by the automatic saves (start, timer, scene change, quit): only a deliberate
// SaveVolume, after a caller changed a value, replaces it. A player's hand-edited file with one
// typo thus survives until the player changes a setting in the game.
#pragma once

#include <array>
#include <string>

#include "platform/scene/component.h"

namespace kb {

class ChangeSettingsWindow;
class Slider;
class Toggle;

class SettingsData : public Component {
 public:
  static constexpr const char* kFileName = "setting.txt";
  static constexpr float kAutoSavePeriod = 60;         // seconds of game time
  static constexpr float kDelayedAudioSeconds = 0.1f;  // real time after start
  static constexpr float kMaxVolume = 100;             // volumes run 0..kMaxVolume
  static constexpr float kMutedDb = -80;               // "MasterVolume" while muted
  static constexpr float kDbPerVolumeStep = 0.8f;      // 100 -> 0 dB, 50 -> -40 dB, 0 -> -80 dB
  static constexpr float kMaxSlowMotionScale = 1;      // slow motion never runs faster than real time
  static constexpr float kNoFileZoomSensitivity = 4;
  // The settings window's interface size range: 2400 x 1350 to 1280 x 720 of reference (UIScaler).
  static constexpr float kMinUIScale = 20, kMaxUIScale = 90;
  static constexpr float kDefaultDecalsLimit = 400;

  // The file's record: keys in this order, floats as numbers, flags as true/false. A fresh record
  // holds 0 and false, and so does a key the file lacks.
  struct SaveObject {
    float UIVolume = 0;
    float AmbientVolume = 0;
    float EffectsVolume = 0;
    float slowMotionScale = 0;
    float UIScale = 0;
    float ZoomSensitivity = 0;
    bool Gore = false;
    bool Bloom = false;
    bool Vignette = false;
    bool Mute = false;
    bool ExplosionChainReaction = false;
    bool CameraShake = false;
    bool DropOnDeath = false;
    bool Decals = false;
    bool ContextTutorial = false;
    bool SelectTutorial = false;
    bool WeaponTutorial = false;
    bool RotationTutorial = false;
    bool PrivacyPolicy = false;
    int KillCount = 0;

    template <class V>
    void Fields(V& v) {
      v("UIVolume", UIVolume);
      v("AmbientVolume", AmbientVolume);
      v("EffectsVolume", EffectsVolume);
      v("slowMotionScale", slowMotionScale);
      v("UIScale", UIScale);
      v("ZoomSensitivity", ZoomSensitivity);
      v("Gore", Gore);
      v("Bloom", Bloom);
      v("Vignette", Vignette);
      v("Mute", Mute);
      v("ExplosionChainReaction", ExplosionChainReaction);
      v("CameraShake", CameraShake);
      v("DropOnDeath", DropOnDeath);
      v("Decals", Decals);
      v("ContextTutorial", ContextTutorial);
      v("SelectTutorial", SelectTutorial);
      v("WeaponTutorial", WeaponTutorial);
      v("RotationTutorial", RotationTutorial);
      v("PrivacyPolicy", PrivacyPolicy);
      v("KillCount", KillCount);
    }
  };

  // The settings window's tab switcher; may be absent.
  Ref<ChangeSettingsWindow> changeSettingsWindow;
  // The settings window's controls, each optional: SetVolume shows the values in those present
  // (silently), GetVolume reads back those the player moved since.
  Ref<Slider> UIVolumeSlider, AmbientVolumeSlider, EffectsVolumeSlider, SlowMotionSlider, UIScaleSlider,
      ZoomSensitivitySlider;
  Ref<Toggle> GoreToggle, BloomToggle, VignetteToggle, MuteToggle, ExplosionChainReactionToggle,
      CameraShakeToggle, DropOnDeathToggle, DecalsToggle;

  // Values until the file is read at start (the file, or the no-file values, replace them then).
  float UIVolume = kMaxVolume;
  float AmbientVolume = kMaxVolume;
  float EffectsVolume = kMaxVolume;
  float slowMotionScale = 0.1f;
  float UIScale = 50;
  float ZoomSensitivity = 2;
  bool Gore = true;
  bool Bloom = true;
  bool Vignette = true;
  bool Mute = false;
  bool ExplosionChainReaction = true;
  bool CameraShake = true;
  bool DropOnDeath = true;
  bool Decals = true;
  bool contextTutorial = false;
  bool selectTutorial = false;
  bool weaponTutorial = false;
  bool rotationTutorial = false;
  bool privacyPolicy = false;
  int KillCount = 0;
  // Most decals alive at once. Never stored: it keeps the scene's value whatever the file holds.
  float DecalsLimit = kDefaultDecalsLimit;

  static void DeclareMessages(Messages<SettingsData>& m);
  static std::string FilePath();
  // The mixer level of a 0..100 volume, in dB.
  static float VolumeToDb(float volume) { return volume * kDbPerVolumeStep + kMutedDb; }

  void OnStart() override;
  void OnDestroy() override;

  // Reads the file or takes the no-file values, then SetVolume().
  void LoadVolume();
  // The three volumes to the mixer; bloom and vignette to the hub's post effects.
  void SetVolume();
  // Mute and the three volumes to the mixer.
  void SetAudioSettings();
  // Applies the values (the settings window's controls are read here once they exist), then
  // SetAudioSettings().
  void GetVolume();
  // GetVolume(), then writes the file. Call it after changing a value.
  void SaveVolume();
  // Clears the four tutorial flags and saves.
  void ResetTutorial();
  // The timer's save, and the one at scene change and quit: like SaveVolume, but it leaves a file
  // that could not be read untouched.
  void AutoSave();

  SaveObject ToRecord() const;
  void FromRecord(const SaveObject& record);
  // True after a start that found a file it could not read, until a SaveVolume replaces it.
  bool KeepsUnreadableFile() const { return keepUnreadableFile_; }

 private:
  // Each float value with its slider and each flag with its toggle, in the file's order.
  template <class F>
  void ForEachControl(F&& f);
  void ShowInControls();
  void ReadControls();
  void TakeNoFileValues();
  void RepairValues();
  void ApplyPostEffects();
  void WriteFile();
  Routine DelayedSetSettings();

  static constexpr size_t kControlCount = 14;           // the six sliders and eight toggles
  std::array<float, kControlCount> shownInControls_{};  // each control's value as last shown or read

  bool keepUnreadableFile_ = false;
  bool loaded_ = false;
};

}  // namespace kb
