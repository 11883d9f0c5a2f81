#include "content/weather/weather_content.h"

#include <map>
#include <string>

#include "content/scene_start.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "core/auto_mass.h"
#include "core/properties.h"
#include "core/weather/change_weather.h"
#include "core/weather/snow_melt.h"
#include "core/weather/weather_controller.h"
#include "core/weather/weather_view_fit.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_recipe.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

// The ambient loop of each mode, in mode order.
constexpr const char* kAmbientSounds[] = {"ambient/calm", "ambient/wind", "ambient/rain"};
constexpr float kAmbientVolume = 0.6f;
constexpr size_t kMaxRecipeBytes = 64 * 1024;

// Rain: fast thin streaks that die where they strike, throwing up a droplet or two.
constexpr float kRainPerUnitWidth = 40;                  // drops per second per world unit of view width
constexpr float kRainSpeedMin = 13, kRainSpeedMax = 16;  // world units per second
constexpr float kRainLifetime = 2.5f;                    // seconds: enough to cross a zoomed-out view
constexpr int kRainMaxDrops = 3000;

// Snow: slow flakes that come to rest where they land and lie there a while.
constexpr float kSnowPerUnitWidth = 2.5f;
constexpr float kSnowLifetime = 40;    // seconds: ~10 falling across the view, the rest lying
constexpr float kSnowGravity = 0.05f;  // times the world's gravity...
constexpr float kSnowDrag = 0.4f;      // ...against this drag: a terminal speed near 1.2 units/s
constexpr int kSnowMaxFlakes = 3000;

// The overlay: a faint weather picture scrolling over the whole view, in front of the world. Its
// area is wide and tall enough for the farthest zoom on a 21:9 screen; one tile is 4 units.
const Vec2 kOverlayArea(64, 24);              // world units, centred on the camera
constexpr float kOverlayTileUnits = 4;        // the overlay sprite's side: 1 / backGroundTiling
constexpr int kOverlayOrder = 100;            // in front of the falling particles
const Vec2 kRainOverlaySpeed(0, 0.25f);       // offset per physics step: 20 units/s, straight down
const Vec2 kSnowOverlaySpeed(0.005f, 0.01f);  // a slow drift, under one unit a second

const Tag kParticleTag("Particle");

// What weather lands on: the world's bodies, not the map's invisible bounds (layer 7) nor the
// sensors and pick objects (layers 10 and up).
constexpr int kBoundsLayer = 7;
constexpr int kWaterLayer = 9;
constexpr int kFirstSensorLayer = 10;
constexpr LayerMask kBelowSensors = LayerBit(kFirstSensorLayer) - 1;
constexpr LayerMask kRainLandsOn = kBelowSensors & ~LayerBit(kBoundsLayer);
// Snow passes through water's surface (a trigger) and comes to rest on the floor under it.
constexpr LayerMask kSnowLandsOn = kRainLandsOn & ~LayerBit(kWaterLayer);

// Renders one ambient recipe into its looping clip; an unreadable recipe gives an empty clip.
AudioClip AmbientClip(const std::string& name) {
  static std::map<std::string, AudioClip> cache;  // rendering takes a while; recipes never change
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  AudioClip clip;
  auto text = ReadFileText(AssetPath("sounds/" + name + ".sound"), kMaxRecipeBytes);
  if (!text) {
    Log::Warningf("Weather: the sound recipe {} cannot be read", name);
  } else if (auto recipe = ParseSoundRecipe(text.Value(), name); !recipe) {
    Log::Warningf("Weather: {}", recipe.ErrorMessage());
  } else {
    clip = RenderSoundRecipe(recipe.Value(), 0);
  }
  cache[name] = clip;
  return clip;
}

Gradient FadeInAndOut(float fadeIn, float fadeOut) {
  return {{{0, Color(1, 1, 1, 0)},
           {fadeIn, Color::White()},
           {1 - fadeOut, Color::White()},
           {1, Color(1, 1, 1, 0)}}};
}

// Droplets where a raindrop strikes: a child system the rain emits into.
ParticleSystem& AddRainSplash(Ref<SceneObject> rain) {
  Ref<SceneObject> object = World::Get().Create("Splash", rain);
  auto& splash = object->Add<ParticleSystem>();
  splash.main.playOnCreate = false;
  splash.main.looping = false;
  splash.main.startLifetime = MinMax(0.2f, 0.35f);
  splash.main.startSpeed = MinMax(1, 2.2f);
  splash.main.startSize = MinMax(0.04f, 0.06f);
  splash.main.gravityModifier = 0.4f;
  splash.main.simulationSpace = SimulationSpace::World;
  splash.main.maxParticles = 800;
  splash.emission.rateOverTime = 0;
  splash.shape.type = ShapeType::Cone;
  splash.shape.angle = 40;
  splash.shape.radius = 0.02f;
  splash.renderer.sprite = GameSprite("weather/splash");
  splash.sortingLayer = "Foreground";
  return splash;
}

// The overlay's picture: one pixel stretched over a tile, since the weather shader draws the
// weather texture, not the sprite's own picture.
const Sprite& OverlaySprite() {
  static const Sprite sprite =
      Sprite::FromPicture(Picture(1, 1, Color32{255, 255, 255, 255}), {0.5f, 0.5f}, 1 / kOverlayTileUnits);
  return sprite;
}

// Area (the rectangle to cover) > holder > the overlay sprite, as WeatherController expects.
void AddWeatherOverlay(Ref<SceneObject> container, const char* picture, Vec2 speed) {
  const Picture* pixels = GameSpritePicture(picture);
  if (!pixels) return;  // GameSpritePicture has reported it
  World& world = World::Get();
  Ref<SceneObject> area = world.Create("Overlay area", container);
  area->Add<RectTransform>().sizeDelta = kOverlayArea;
  Ref<SceneObject> holder = world.Create("Overlay holder", area);
  Ref<SceneObject> overlay = world.Create("Overlay", holder);
  auto& renderer = overlay->Add<SpriteRenderer>();
  renderer.sprite = OverlaySprite();
  renderer.material = Material("weather");
  renderer.sortingLayer = "Foreground";
  renderer.orderInLayer = kOverlayOrder;
  auto& controller = overlay->Add<WeatherController>();
  controller.weatherTex = Texture::FromPicture(*pixels);
  controller.backGroundTiling = 1 / kOverlayTileUnits;
  controller.speed = speed;
}

Ref<SceneObject> MakeRain(Ref<SceneObject> camera) {
  Ref<SceneObject> rain = World::Get().Create("Rain", camera);
  rain->tag = kParticleTag;
  auto& drops = rain->Add<ParticleSystem>();
  drops.main.duration = 1;
  drops.main.startLifetime = kRainLifetime;
  drops.main.startSpeed = MinMax(kRainSpeedMin, kRainSpeedMax);
  drops.main.startSize = MinMax(0.03f, 0.04f);
  drops.main.gravityModifier = 0.3f;
  drops.main.simulationSpace = SimulationSpace::World;
  drops.main.maxParticles = kRainMaxDrops;
  drops.renderer.renderMode = ParticleRenderMode::Stretched;
  drops.renderer.sprite = GameSprite("weather/raindrop");
  drops.renderer.lengthScale = 1;
  drops.renderer.velocityScale = 0.03f;  // a streak about half a unit long
  drops.collision.enabled = true;
  drops.collision.collidesWith = kRainLandsOn;
  drops.collision.collideWithTriggers = true;  // drops end on the water's surface, too
  drops.collision.bounce = 0;
  drops.collision.minKillSpeed = 1e6f;  // every drop dies where it strikes
  drops.collision.sendCollisionMessages = false;
  drops.subEmitters.enabled = true;
  drops.subEmitters.emitters.push_back(
      {Ref<ParticleSystem>(&AddRainSplash(rain)), SubEmitterTrigger::Collision, 2, 0.5f, false});
  drops.sortingLayer = "Foreground";
  rain->Add<WeatherViewFit>().particlesPerUnitWidth = kRainPerUnitWidth;
  AddWeatherOverlay(rain, "weather/rain", kRainOverlaySpeed);
  rain->SetActive(false);
  return rain;
}

Ref<SceneObject> MakeSnow(Ref<SceneObject> camera) {
  Ref<SceneObject> snow = World::Get().Create("Snow", camera);
  snow->tag = kParticleTag;
  auto& flakes = snow->Add<ParticleSystem>();
  flakes.main.duration = 1;
  flakes.main.startLifetime = MinMax(kSnowLifetime * 0.75f, kSnowLifetime);
  flakes.main.startSpeed = MinMax(0.6f, 1.4f);
  flakes.main.startSize = MinMax(0.05f, 0.09f);
  flakes.main.startRotation = MinMax(0, 360);
  flakes.main.gravityModifier = kSnowGravity;
  flakes.main.simulationSpace = SimulationSpace::World;
  flakes.main.maxParticles = kSnowMaxFlakes;
  flakes.velocityOverLifetime.enabled = true;  // for its drag only: flakes drift down, never speed up
  flakes.velocityOverLifetime.drag = kSnowDrag;
  flakes.colorOverLifetime.enabled = true;
  flakes.colorOverLifetime.color = FadeInAndOut(0.02f, 0.1f);
  flakes.renderer.sprite = GameSprite("weather/snowflake");
  // Settling: a flake keeps no speed at all when it lands, so it lies where it fell.
  flakes.collision.enabled = true;
  flakes.collision.collidesWith = kSnowLandsOn;
  flakes.collision.bounce = 0;
  flakes.collision.dampen = 1;
  flakes.collision.sendCollisionMessages = false;
  flakes.sortingLayer = "Foreground";
  snow->Add<WeatherViewFit>().particlesPerUnitWidth = kSnowPerUnitWidth;
  AddWeatherOverlay(snow, "weather/snow", kSnowOverlaySpeed);
  snow->SetActive(false);
  return snow;
}

Template MakeMeltWater(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Melt water");
  root->tag = kParticleTag;
  auto& water = root->Add<ParticleSystem>();
  water.main.looping = false;
  water.main.duration = 0.2f;
  water.main.startLifetime = MinMax(0.5f, 0.9f);
  water.main.startSpeed = MinMax(0.5f, 2);
  water.main.startSize = MinMax(0.05f, 0.1f);
  water.main.startColor = MinMaxColor(Color(0.62f, 0.8f, 0.93f, 0.8f), Color(0.38f, 0.66f, 0.85f, 0.7f));
  water.main.gravityModifier = 0.6f;
  water.main.simulationSpace = SimulationSpace::World;
  water.main.stopAction = StopAction::Destroy;
  water.emission.rateOverTime = 0;
  water.emission.bursts.push_back({0, 24});
  water.shape.type = ShapeType::Box;
  water.shape.boxSize = Vec2(1.2f, 0.3f);
  water.collision.enabled = true;
  water.collision.bounce = 0.1f;
  water.collision.sendCollisionMessages = false;
  water.sortingLayer = "Foreground";
  return world.MakeTemplate(root);
}

}  // namespace

void AddWeatherButton(Ref<SceneObject> bar) {
  kb::Button& button = ui::IconButton(bar, GameSprite("weather/icon_clear"), "Weather button", {});
  SceneObject& object = button.Object();
  auto& weather = object.Add<ChangeWeather>();
  for (const char* icon : {"weather/icon_clear", "weather/icon_snow", "weather/icon_rain"})
    weather.modeSprites.push_back(GameSprite(icon));
  // The icon is the button's child 0; the button's own image is its frame.
  if (object.ChildCount() > 0) weather.image = object.Child(0).Get<Image>();
  if (Image* icon = weather.image.Get()) icon->sprite = weather.modeSprites[0];
  Ref<ChangeWeather> target(&weather);
  button.onClick.Subscribe(target, [target] { target->ChangeMode(); });
}

const Template& MeltWaterEffect(World& world) {
  static Template meltWater;  // built again after a world reset
  if (!meltWater) meltWater = MakeMeltWater(world);
  return meltWater;
}

Template SnowPile(World& world) {
  static Template pile;
  const Template& meltWater = MeltWaterEffect(world);
  if (pile) return pile;
  Ref<SceneObject> root = world.CreateDormant("Snow pile");
  root->Add<SpriteRenderer>().sprite = GameSprite("weather/snow_pile");
  root->Add<Body>();
  auto& mound = root->Add<PolygonCollider>();
  // The picture's outline, 1.4 x 0.56 units about its centre.
  mound.paths = {{{-0.7f, -0.28f},
                  {0.7f, -0.28f},
                  {0.62f, -0.08f},
                  {0.4f, 0.16f},
                  {0.15f, 0.27f},
                  {-0.15f, 0.27f},
                  {-0.4f, 0.16f},
                  {-0.62f, -0.08f}}};
  mound.material = {"sA snow", 0.9f, 0};
  root->Add<Properties>();
  root->Add<AutoMass>();
  root->Add<SnowMelt>().waterEffect = meltWater;
  pile = world.MakeTemplate(root);
  return pile;
}

void AddWeather(SceneStart& scene, Ref<SceneObject> camera) {
  GlobalSetting& hub = scene.hub();
  hub.rainContainerPublic = MakeRain(camera);
  hub.snowContainerPublic = MakeSnow(camera);

  Ref<SceneObject> lightObject = scene.Create("Global Light");
  Light2D& light = lightObject->Add<Light2D>();
  light.type = LightType::Global;
  hub.globalLightPublic = &light;

  Ref<SceneObject> ambientObject = World::Get().Create("Ambient", camera);
  AudioSource& ambient = ambientObject->Add<AudioSource>();
  ambient.output = MixerGroup::Ambient;
  ambient.loop = true;
  ambient.volume = kAmbientVolume;
  for (const char* sound : kAmbientSounds) hub.ambientClipsPublic.push_back(AmbientClip(sound));
  ambient.clip = hub.ambientClipsPublic[static_cast<int>(WeatherMode::Clear)];
  ambient.playOnCreate = true;
  hub.ambientSourcePublic = &ambient;
}

}  // namespace kb
