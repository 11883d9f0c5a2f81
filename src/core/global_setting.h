// GlobalSetting: the hub through which the game reaches the scene's shared services, templates and
// tuning values. One is placed in every scene, and its OnCreate must run before any other
// component's (they read its statics there): content/scene_start.h arranges that.
//
// The scene fills the instance fields ending in `Public`; OnCreate copies each into the static of
// the same name without the suffix, so a static whose twin the scene leaves empty becomes empty.
// The rest of the game reads only the statics. A few statics are the hub's own and keep their
// values across scene loads (rope view mode and its event, weather, spawn counter, save name,
// resize tool); nothing resets them but ResetStatics (tests).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;
class Camera;
class ConstraintController;
class DecalManager;
class LevelAsset;
class Light2D;
class Logger;
class PostEffects;
class SaveSystem;
class SettingsData;
class SpawnMenuSorting;
class UndoBehaviour;

class GlobalSetting : public Component {
 public:
  // How joint visuals are shown.
  enum class RopeViewMode { All = 0, NoActivations = 1, None = 2 };
  using ropeViewModeDelegate = Event<>;

  static constexpr float kDefaultMenuLerpTime = 0.3f;          // seconds of unscaled time
  static constexpr float kDefaultEnvironmentTemperature = 20;  // degrees Celsius
  static constexpr float kOpenLowPassHz = 22000;               // the mixer's low-pass fully open

  // ---- statics copied from the scene's twins at each scene start ----
  static inline float menuLerpTime = kDefaultMenuLerpTime;
  static inline float envorimentTemperature = kDefaultEnvironmentTemperature;
  static inline std::vector<AudioClip> splashSounds;
  static inline Template splashEffect;
  static inline Ref<ConstraintController> defaultConstraintController;
  static inline Ref<SceneObject> defaultConstraintBody;  // static world body for one-ended joints
  static inline Ref<DecalManager> decalManager;
  static inline std::vector<PhysicsMaterial> physicMaterials;  // addressed by index in mod files
  static inline Template grabTransform;
  static inline Template particleTransform;
  static inline Template audioImporterObject;
  static inline Template fireEffect;
  static inline Template steamEffect;   // a puff of steam where a hot object enters water
  static inline Template soundEmmiter;  // one-shot emitter: an AudioSource and DestroyAfterSound
  static inline Template contextTutorial, rotationTutorial, weaponTutorial, selectTutorial;
  static inline Ref<SceneObject> rainContainer, snowContainer;
  static inline Ref<Light2D> globalLight;
  static inline PostEffects* volume = nullptr;  // holder of the bloom and vignette effects
  static inline Ref<SaveSystem> saveSystem;
  static inline Ref<SettingsData> settings;
  static inline Ref<AudioSource> UISoundSource;
  static inline Ref<AudioSource> ambientSource;
  static inline std::vector<AudioClip> ambientClips;  // one per weather mode
  static inline MixerGroup effectsAudioMixerGroup = MixerGroup::Effects;
  static inline MixerGroup ambientAudioMixerGroup = MixerGroup::Ambient;
  static inline Ref<SpawnMenuSorting> spawnMenu;
  static inline Material defaultMaterial;  // every Properties makes its own instance of it
  static inline LayerMask explosionLayerMask = kAllLayers;
  static inline LayerMask contactFilter = kAllLayers;  // layers the hands' and devices' overlaps see
  static inline Ref<Camera> saveCamera;
  static inline Ref<UndoBehaviour> undoBehaviour;
  static inline Ref<Logger> logger;
  static inline std::vector<std::shared_ptr<const LevelAsset>> levels;  // the map catalogue

  // ---- statics the hub sets itself ----
  static inline Ref<Camera> mainCamera;  // its object's child 0 is the screen canvas
  static inline bool isFoolDay = false;  // the local date is 1 April
  // Kept across scene loads:
  static inline RopeViewMode ropeViewMode = RopeViewMode::All;
  static inline ropeViewModeDelegate onRopeViewModeChanged;
  static inline int weatherID = 0;  // 0 clear, 1 snow, 2 rain
  static inline int spawnedObjects = 0;
  static inline std::string saveName;
  static inline Ref<SceneObject> resizer;

  // ---- the scene's twins ----
  float menuLerpTimePublic = kDefaultMenuLerpTime;
  float envorimentTemperaturePublic = kDefaultEnvironmentTemperature;
  std::vector<AudioClip> splashSoundsPublic;
  Template splashEffectPublic;
  Ref<ConstraintController> defaultConstraintControllerPublic;
  Ref<SceneObject> defaultConstraintBodyPublic;
  Ref<DecalManager> decalManagerPublic;
  std::vector<PhysicsMaterial> physicMaterialsPublic;
  Template grabTransformPublic;
  Template particleTransformPublic;
  Template audioImporterObjectPublic;
  Template fireEffectPublic;
  Template steamEffectPublic;
  Template soundEmmiterPublic;
  Template contextTutorialPublic, rotationTutorialPublic, weaponTutorialPublic, selectTutorialPublic;
  Ref<SceneObject> rainContainerPublic, snowContainerPublic;
  Ref<Light2D> globalLightPublic;
  PostEffects* volumePublic = nullptr;
  Ref<SaveSystem> saveSystemPublic;
  Ref<SettingsData> settingsPublic;
  Ref<AudioSource> UISoundSourcePublic;
  Ref<AudioSource> ambientSourcePublic;
  std::vector<AudioClip> ambientClipsPublic;
  MixerGroup effectsAudioMixerGroupPublic = MixerGroup::Effects;
  MixerGroup ambientAudioMixerGroupPublic = MixerGroup::Ambient;
  Ref<SpawnMenuSorting> spawnMenuPublic;
  Material defaultMaterialPublic;
  LayerMask explosionLayerMaskPublic = kAllLayers;
  LayerMask contactFilterPublic = kAllLayers;
  Ref<Camera> saveCameraPublic;
  Ref<UndoBehaviour> undoBehaviourPublic;
  Ref<Logger> loggerPublic;
  std::vector<std::shared_ptr<const LevelAsset>> levelsPublic;
  // The camera the scene draws with. Left empty, the engine's main camera at creation is taken; a
  // scene built under content/scene_start.h names it, since its camera is not enabled yet then.
  Ref<Camera> mainCameraPublic;

  void OnCreate() override;

  // 0 All, 1 NoActivations, 2 None; another value keeps the mode. Raises the event either way.
  static void ChangeViewMode(int mode);
  // Ambient clip, containers and global light of weather `mode`; a mode without an ambient clip
  // changes nothing (with a warning).
  static void ChangeWeather(int mode);
  // A one-shot emitter from `soundEmmiter` under `localTransform` (the world root when empty), at
  // world (position.x, position.y, 0), playing `clip` at `volume`. Returns the emitter, or an empty
  // ref when the scene has no emitter template.
  static Ref<SceneObject> PlaySound(const AudioClip& clip, float volume, Ref<SceneObject> localTransform,
                                    Vec2 position);

  // Back to the values before the first scene (tests).
  static void ResetStatics();

 private:
  void CopyTwins();
};

}  // namespace kb
