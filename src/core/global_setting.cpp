/*
 * Publishes one scene's services and tuning values as statics, and offers static calls that change
 * the rope view and weather and play one-shot sounds. OnCreate copies the scene's fields first,
 * and the static calls then work on whatever that copy left, so an empty reference usually means a
 * step is skipped or a warning is logged.
 */
#include "core/global_setting.h"

#include "persistence/mod_packer.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/scene/log.h"
#include "platform/services/clock.h"

namespace kb {

namespace {

constexpr int kFoolMonth = 4;  // 1 April
constexpr int kFoolDay = 1;

struct WeatherLook {
  bool snow;
  bool rain;
  float lightIntensity;
  Color lightColor;
};

// Indexed by weather mode: clear, snow, rain.
constexpr WeatherLook kWeatherLooks[] = {
    {false, false, 1.0f, Color(1, 1, 1, 1)},
    {true, false, 1.0f, Color(247 / 255.0f, 1, 1, 1)},  // snow tints the light a little blue
    {false, true, 0.9f, Color(1, 1, 1, 1)},
};

}  // namespace

void GlobalSetting::OnCreate() {
  LocalDate today = Clock::Today();
  // Evaluated once for each hub created, so a game running past midnight keeps the old answer
  // until the next scene.
  isFoolDay = today.day == kFoolDay && today.month == kFoolMonth;
  CopyTwins();
  // Level themes may lower these after start-up; every scene starts with the filters open.
  Mixer& mixer = Mixer::Get();
  mixer.SetFloat("EffectsLowPass", kOpenLowPassHz);
  mixer.SetFloat("AmbientLowPass", kOpenLowPassHz);
  ModPacker::ClearTempFiles();
}

// Every assignment is unconditional, which is what lets an empty field clear the value of the
// previous scene. A new twin needs its own line here, or its static never receives the scene's
// value.
void GlobalSetting::CopyTwins() {
  menuLerpTime = menuLerpTimePublic;
  envorimentTemperature = envorimentTemperaturePublic;
  splashSounds = splashSoundsPublic;
  splashEffect = splashEffectPublic;
  defaultConstraintController = defaultConstraintControllerPublic;
  defaultConstraintBody = defaultConstraintBodyPublic;
  decalManager = decalManagerPublic;
  physicMaterials = physicMaterialsPublic;
  grabTransform = grabTransformPublic;
  particleTransform = particleTransformPublic;
  audioImporterObject = audioImporterObjectPublic;
  fireEffect = fireEffectPublic;
  steamEffect = steamEffectPublic;
  soundEmmiter = soundEmmiterPublic;
  contextTutorial = contextTutorialPublic;
  rotationTutorial = rotationTutorialPublic;
  weaponTutorial = weaponTutorialPublic;
  selectTutorial = selectTutorialPublic;
  rainContainer = rainContainerPublic;
  snowContainer = snowContainerPublic;
  globalLight = globalLightPublic;
  volume = volumePublic;
  saveSystem = saveSystemPublic;
  settings = settingsPublic;
  UISoundSource = UISoundSourcePublic;
  ambientSource = ambientSourcePublic;
  ambientClips = ambientClipsPublic;
  effectsAudioMixerGroup = effectsAudioMixerGroupPublic;
  ambientAudioMixerGroup = ambientAudioMixerGroupPublic;
  spawnMenu = spawnMenuPublic;
  defaultMaterial = defaultMaterialPublic;
  explosionLayerMask = explosionLayerMaskPublic;
  contactFilter = contactFilterPublic;
  saveCamera = saveCameraPublic;
  undoBehaviour = undoBehaviourPublic;
  logger = loggerPublic;
  levels = levelsPublic;
  mainCamera = mainCameraPublic ? mainCameraPublic : Ref<Camera>(Camera::Main());
}

void GlobalSetting::ChangeViewMode(int mode) {
  if (mode >= static_cast<int>(RopeViewMode::All) && mode <= static_cast<int>(RopeViewMode::None))
    ropeViewMode = static_cast<RopeViewMode>(mode);
  onRopeViewModeChanged.Raise();
}

void GlobalSetting::ChangeWeather(int mode) {
  // The limit is the number of clips, not of looks. Returning before anything is touched keeps
  // clip, containers, light and weatherID in agreement.
  if (mode < 0 || mode >= static_cast<int>(ambientClips.size())) {
    Log::Warningf("ChangeWeather: no ambient clip for weather mode {}; nothing changed", mode);
    return;
  }
  if (AudioSource* source = ambientSource.Get()) {
    source->clip = ambientClips[mode];
    source->Play();
  }
  // With four clips, mode 3 plays its clip and is stored in weatherID, but the containers and
  // light keep the look of the mode before.
  if (mode < static_cast<int>(std::size(kWeatherLooks))) {
    const WeatherLook& look = kWeatherLooks[mode];
    // Both containers are set for every look, so going from snow to rain also switches the snow
    // off without knowing the previous mode.
    if (SceneObject* snow = snowContainer.Get()) snow->SetActive(look.snow);
    if (SceneObject* rain = rainContainer.Get()) rain->SetActive(look.rain);
    if (Light2D* light = globalLight.Get()) {
      light->intensity = look.lightIntensity;
      light->color = look.lightColor;
    }
  }
  weatherID = mode;
}

Ref<SceneObject> GlobalSetting::PlaySound(const AudioClip& clip, float volume,
                                          Ref<SceneObject> localTransform, Vec2 position) {
  if (!soundEmmiter) {
    Log::Warning("PlaySound: the scene has no sound emitter template");
    return {};
  }
  // Checked before the emitter is created, so a NaN or infinite coordinate leaves no object behind
  // in the world.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    Log::Warning("PlaySound: the position is not finite; the sound is not played");
    return {};
  }
  Ref<SceneObject> emitter = World::Get().Instantiate(
      soundEmmiter.Root(), localTransform.Get() ? localTransform : Ref<SceneObject>(), Vec3(position, 0),
      Quat(1, 0, 0, 0));
  // An emitter without a source is still returned, so a non-empty result does not prove that a
  // sound is playing.
  if (AudioSource* source = emitter->Get<AudioSource>()) {
    source->clip = clip;
    source->volume = volume;
    source->Play();
  } else {
    Log::Warning("PlaySound: the sound emitter template has no AudioSource");
  }
  return emitter;
}

void GlobalSetting::ResetStatics() {
  // A default-constructed hub carries the initial value of each twin, so copying from it resets
  // those statics without a second list of defaults. The hub's own statics have no twin and must
  // be reset by hand below.
  GlobalSetting fresh;
  fresh.CopyTwins();
  // Has to follow CopyTwins, which fills an empty camera field with the engine's current main
  // camera.
  mainCamera = {};
  isFoolDay = false;
  ropeViewMode = RopeViewMode::All;
  onRopeViewModeChanged.Clear();
  weatherID = 0;
  spawnedObjects = 0;
  saveName.clear();
  resizer = {};
}

}  // namespace kb
