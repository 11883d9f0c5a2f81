/*
 * Builds bodies of water and the effects that go with them. A body of water is a trigger volume
 * with a buoyancy effector, a tiled picture and a strip of foam; the tank puts one between two
 * glass walls. Which props float is decided by layer: the sensor function puts a prop on a layer
 * that the effector's mask either includes or leaves out. The splash and steam templates and the
 * splash sounds are kept in statics and handed to the hub of each scene that asks for them.
 */
#include "content/water/water.h"

#include "content/scene_start.h"
#include "content/sprites.h"
#include "core/global_setting.h"
#include "core/splash.h"
#include "platform/audio/sound_recipe.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/effectors.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"

namespace kb {

namespace {

// The tank stands on the ground (top at y = 0) under the sandbox's falling crates. World units.
constexpr float kTankLeft = 14;
constexpr float kTankInnerWidth = 6.4f;
constexpr float kWallThickness = 0.2f;
constexpr float kWallHeight = 2.6f;
// Lower than the walls, which leaves 0.5 units of glass above the surface.
constexpr float kWaterDepth = 2.1f;
constexpr float kSurfaceStripHeight = 3.0f / 50;  // the foam strip's picture, 3 px at 50 px per unit
constexpr float kWaterDensity = 25;               // kg per square unit: a crate (13) floats half under
constexpr int kWaterOrder = 10;                   // drawn over what is in it ...
constexpr int kSplashOrder = 11;                  // ... and the splash over the water

const PhysicsMaterial kGlass{"gA glass", 0.3f, 0.1f};

// The common base of the three splash systems: one burst, no steady emission and a fade to
// transparent. Callers change single settings afterwards, so this has to run first or it would
// overwrite them.
void AddParticleLook(ParticleSystem& system, const char* sprite, float lifetime) {
  system.main.looping = false;
  system.main.playOnCreate = false;
  system.main.duration = 0.05f;
  // Lifetimes vary by up to 30 percent: 0.9 gives 0.63 to 0.9 seconds.
  system.main.startLifetime = MinMax(0.7f * lifetime, lifetime);
  system.main.simulationSpace = SimulationSpace::World;
  system.emission.rateOverTime = 0;
  system.emission.bursts = {Burst{.time = 0, .count = 7}};
  system.renderer.sprite = GameSprite(sprite);
  system.colorOverLifetime.enabled = true;
  system.colorOverLifetime.color.keys = {
      {0, Color(1, 1, 1, 1)}, {0.6f, Color(1, 1, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}};
  system.orderInLayer = kSplashOrder;
}

// Drops thrown up in a cone, with a crown on the surface and a puff of spray: the splash sizes the
// three to the object (core/splash.h). Each plays once and the whole removes itself.
Template MakeSplashEffect(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Splash Effect");
  auto& drops = root->Add<ParticleSystem>();
  AddParticleLook(drops, "water/drop", 0.9f);
  drops.main.gravityModifier = 0.25f;
  // Stopping the drops destroys the root, and the crown and spray with it. The shortest-lived drop
  // lasts 0.63 seconds, longer than the spray's 0.6 and the crown's 0.45, so neither is cut off;
  // keep that order when changing lifetimes.
  drops.main.stopAction = StopAction::Destroy;
  drops.shape.type = ShapeType::Cone;
  drops.shape.angle = 30;
  drops.sizeOverLifetime.enabled = true;
  drops.sizeOverLifetime.size.keys = {{0, 0.3f}, {1, 0.15f}};

  Ref<SceneObject> crownObject = world.Create("Crown", root);
  auto& crown = crownObject->Add<ParticleSystem>();
  AddParticleLook(crown, "water/crown", 0.45f);
  // Replaces the shared burst of seven, since a splash has a single crown.
  crown.emission.bursts = {Burst{.time = 0, .count = 1}};
  crown.main.startSpeed = 0;
  crown.main.separateSizes = true;
  crown.main.startSizeY = 0.15f;
  crown.shape.type = ShapeType::Point;
  crown.sizeOverLifetime.enabled = true;
  crown.sizeOverLifetime.separateAxes = true;
  crown.sizeOverLifetime.size.keys = {{0, 0.6f}, {1, 1.1f}};
  // Height has its own curve: the crown shoots up to 1.6 at 40 percent of its life and sinks to
  // 0.3, while its width keeps growing.
  crown.sizeOverLifetime.sizeY.keys = {{0, 0.4f}, {0.4f, 1.6f}, {1, 0.3f}};

  Ref<SceneObject> mistObject = world.Create("Spray", root);
  auto& mist = mistObject->Add<ParticleSystem>();
  AddParticleLook(mist, "water/mist", 0.6f);
  mist.shape.type = ShapeType::Cone;
  mist.shape.angle = 40;
  // Replaces the shared fade so that the spray starts at half opacity.
  mist.colorOverLifetime.color.keys = {{0, Color(1, 1, 1, 0.5f)}, {1, Color(1, 1, 1, 0)}};
  // The cloud's start size is wide (a seventh of the object's picture); it shows as a small puff
  // that grows, well inside that size.
  mist.sizeOverLifetime.enabled = true;
  mist.sizeOverLifetime.size.keys = {{0, 0.05f}, {1, 0.12f}};
  return world.MakeTemplate(root);
}

// Renders one clip for each variant the recipe asks for. A recipe that can't be read or parsed
// gives a warning and an empty list, so the scene still starts.
std::vector<AudioClip> LoadSplashSounds() {
  const std::string name = "water/splash";
  auto text = ReadFileText(AssetPath("sounds/" + name + ".sound"), 1 << 16);
  if (!text) {
    Log::Warning("Water: the splash sound recipe is missing; splashes are silent");
    return {};
  }
  Result<SoundRecipe> recipe = ParseSoundRecipe(text.Value(), name);
  if (!recipe) {
    Log::Warning("Water: " + recipe.ErrorMessage());
    return {};
  }
  std::vector<AudioClip> clips;
  for (int take = 0; take < recipe.Value().variants; take++)
    clips.push_back(RenderSoundRecipe(recipe.Value(), take));
  return clips;
}

void MakeWall(SceneStart& scene, float centreX) {
  Ref<SceneObject> wall = scene.Create("Glass Wall");
  wall->tag = Tag("Bound");
  // Half the height puts the wall's foot at y = 0, on the ground.
  wall->SetLocalPosition(Vec3(centreX, kWallHeight / 2, 0));
  auto& box = wall->Add<BoxCollider>();
  box.size = Vec2(kWallThickness, kWallHeight);
  box.material = kGlass;
  auto& picture = wall->Add<SpriteRenderer>();
  picture.sprite = GameSprite("water/glass");
  picture.drawMode = SpriteDrawMode::Tiled;
  // The glass is tiled over exactly the collider's size, so what is seen is what objects hit.
  picture.size = box.size;
  picture.orderInLayer = kWaterOrder;
}

void MakeTank(SceneStart& scene) {
  float innerLeft = kTankLeft + kWallThickness;
  float centreX = innerLeft + kTankInnerWidth / 2;
  MakeWall(scene, kTankLeft + kWallThickness / 2);
  MakeWall(scene, innerLeft + kTankInnerWidth + kWallThickness / 2);
  Ref<SceneObject> water = scene.Create("Water");
  water->SetLocalPosition(Vec3(centreX, kWaterDepth / 2, 0));
  MakeWaterBody(*water, Vec2(kTankInnerWidth, kWaterDepth));
}

}  // namespace

void MakeWaterBody(SceneObject& water, Vec2 size) {
  water.tag = Tag("Water");
  water.SetLayer(kWaterLayer);
  auto& volume = water.Add<BoxCollider>();
  // A trigger lets objects enter the volume instead of resting on top of it.
  volume.isTrigger = true;
  volume.size = size;
  auto& buoyancy = water.Add<BuoyancyEffector>();
  // Props on the sinking layer are left out of the mask, so they get no lift and fall to the
  // bottom.
  buoyancy.colliderMask = LayerBit(kFloatingLimbLayer) | LayerBit(kFloatingObjectLayer);
  // Measured from the centre of the water, not from the ground: the tank's 2.1 deep water has its
  // centre at y = 1.05 and its surface 1.05 above that.
  buoyancy.surfaceLevel = size.y / 2;
  buoyancy.density = kWaterDensity;
  auto& picture = water.Add<SpriteRenderer>();
  picture.sprite = GameSprite("water/water");
  picture.drawMode = SpriteDrawMode::Tiled;
  picture.size = volume.size;
  picture.orderInLayer = kWaterOrder;

  // As a child of the water, the foam follows it when it is moved.
  Ref<SceneObject> surface = World::Get().Create("Water Surface", water.Self());
  surface->SetLocalPosition(Vec3(0, size.y / 2, 0));
  auto& foam = surface->Add<SpriteRenderer>();
  foam.sprite = GameSprite("water/surface");
  foam.drawMode = SpriteDrawMode::Tiled;
  foam.size = Vec2(size.x, kSurfaceStripHeight);
  foam.orderInLayer = kWaterOrder;
}

// Sinking props get the splash component as well; the flag changes just the layer, which replaces
// the one the prop had.
void AddWaterSensor(SceneObject& prop, bool floats) {
  prop.Add<Splash>();
  prop.SetLayer(floats ? kFloatingObjectLayer : kSinkingLayer);
}

// A puff of steam over the water where a hot object went in: soft white clouds that rise, spread
// and thin out, then remove their object.
Template MakeSteamEffect(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Steam");
  auto& steam = root->Add<ParticleSystem>();
  steam.main.looping = false;
  steam.main.duration = 0.6f;
  steam.main.startLifetime = {1.2f, 2.2f};
  steam.main.startSpeed = {0.1f, 0.4f};
  steam.main.startSize = {0.4f, 0.7f};
  steam.main.startRotation = {0, 360};
  steam.main.simulationSpace = SimulationSpace::World;
  steam.main.stopAction = StopAction::Destroy;
  // Leaves room for the whole puff: 14 clouds at once and 30 per second for 0.6 seconds make about
  // 32.
  steam.main.maxParticles = 40;
  steam.emission.rateOverTime = 30;
  steam.emission.bursts = {{.time = 0, .count = 14}};
  steam.shape.type = ShapeType::Circle;
  steam.shape.radius = 0.35f;
  steam.velocityOverLifetime.enabled = true;
  steam.velocityOverLifetime.space = SimulationSpace::World;
  steam.velocityOverLifetime.x = {-0.25f, 0.25f};
  steam.velocityOverLifetime.y = {0.9f, 1.5f};  // world units per second, rising
  steam.velocityOverLifetime.drag = 0.5f;
  steam.colorOverLifetime.enabled = true;
  // Opacity rises from zero over the first tenth of a cloud's life, so clouds don't pop into view.
  steam.colorOverLifetime.color.keys = {{0, Color(0.95f, 0.97f, 1, 0)},
                                        {0.1f, Color(0.95f, 0.97f, 1, 0.7f)},
                                        {1, Color(0.85f, 0.88f, 0.9f, 0)}};
  steam.sizeOverLifetime.enabled = true;
  // These factors multiply the start size, so a cloud that starts from 0.7 grows from 0.42 to 1.68
  // units.
  steam.sizeOverLifetime.size.keys = {{0, 0.6f}, {1, 2.4f}};
  steam.rotationOverLifetime.enabled = true;
  steam.rotationOverLifetime.angularVelocity = {-40, 40};
  steam.renderer.sprite = GameSprite("thermal/smoke");
  steam.sortingLayer = "Foreground";
  return world.MakeTemplate(root);
}

void AddWaterServices(SceneStart& scene) {
  // Built once; tests that reset the world get them built again.
  static Template splashEffect, steamEffect;
  static std::vector<AudioClip> splashSounds;
  if (!splashEffect) splashEffect = MakeSplashEffect(World::Get());
  if (!steamEffect) steamEffect = MakeSteamEffect(World::Get());
  // The hub belongs to the scene while the statics outlast it, so the hub is filled on each call,
  // even when nothing had to be built.
  scene.hub().steamEffectPublic = steamEffect;
  // Clips are kept once rendered. After a failed load the list is still empty, so the next call
  // tries again.
  if (splashSounds.empty()) splashSounds = LoadSplashSounds();
  scene.hub().splashEffectPublic = splashEffect;
  scene.hub().splashSoundsPublic = splashSounds;
}

void BuildWater(SceneStart& scene) {
  AddWaterServices(scene);
  MakeTank(scene);
}

}  // namespace kb
