// A temporary scene: flat ground, stacks of crates, planks and beams to knock about with the fingers.
// It stands in for the game scene until the real map, spawn menu and touch controller exist.
#include "content/sandbox_scene.h"

#include "content/decals/decals.h"
#include "content/impacts/impact_sounds.h"
#include "content/interaction/touch_controls.h"
#include "content/physics_materials.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "content/thermal/fire_effect.h"
#include "content/water/water.h"
#include "content/weather/weather_content.h"
#include "core/audio_pitch.h"
#include "core/auto_mass.h"
#include "core/properties.h"
#include "core/slow_motion.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "shell/ads_manager.h"

namespace kb {

namespace {

constexpr float kGroundLength = 200;  // the ground's top is y = 0 from x = 0 to here
constexpr float kGroundDepth = 1;     // one tile: the tiling repeats the grass too
// The camera's upper x and y: it may look along the whole ground and up into the sky.
constexpr Vec2 kCameraLimits{kGroundLength, 40};

// Physics materials: the first letter is the material (density, hits), the second the impact-sound
// pack (see core/material_code.h).
const PhysicsMaterial& kWood = GamePhysicsMaterial(GameMaterial::Wood);
const PhysicsMaterial& kMetal = GamePhysicsMaterial(GameMaterial::Metal);

struct PropSpec {
  const char* name;
  const char* sprite;
  Vec2 size;  // world units, the picture's outline; Properties keeps the collider inside it
  const PhysicsMaterial& material;  // its letter gives the mass, through AutoMass
  bool canBurn = true;              // metal glows when hot but never catches fire
};

const PropSpec kCrate{"Crate", "misc/crate", {1, 1}, kWood};
const PropSpec kPlank{"Plank", "misc/plank", {2, 0.24f}, kWood};
const PropSpec kSteelBeam{"Steel beam", "misc/steel_beam", {2, 0.3f}, kMetal, false};

Template MakeProp(World& world, const PropSpec& spec) {
  Ref<SceneObject> root = world.CreateDormant(spec.name);
  root->Add<SpriteRenderer>().sprite = GameSprite(spec.sprite);
  root->Add<Body>();
  BoxCollider& box = root->Add<BoxCollider>();
  box.size = spec.size;
  box.material = spec.material;
  root->Add<Properties>().canBurn = spec.canBurn;
  root->Add<AutoMass>();
  AddHitSounds(*root);
  AddWaterSensor(*root, &spec.material == &kWood);
  return world.MakeTemplate(root);
}

// The one-shot emitter of the hub's PlaySound: an effects sound that follows the time scale and
// removes itself when done.
Template MakeSoundEmitter(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Sound Emitter");
  root->Add<AudioSource>().output = MixerGroup::Effects;
  root->Add<DestroyAfterSound>();
  return world.MakeTemplate(root);
}

void MakeGround(SceneStart& scene) {
  Ref<SceneObject> ground = scene.Create("Ground");
  ground->tag = Tag("Bound");
  ground->SetLocalPosition(Vec3(kGroundLength / 2, 0, 0));
  auto& outline = ground->Add<GroundOutlineCollider>();
  outline.points = {{-kGroundLength / 2, 0}, {kGroundLength / 2, 0}};
  outline.material = {"Ground", 0.6f, 0};
  auto& picture = ground->Add<SpriteRenderer>();
  picture.sprite = GameSprite("maps/ground");
  picture.drawMode = SpriteDrawMode::Tiled;
  picture.size = Vec2(kGroundLength, kGroundDepth);
  picture.sortingLayer = "Background";
}

Camera& MakeCamera(SceneStart& scene) {
  Ref<SceneObject> cameraObject = scene.Create("Main Camera");
  cameraObject->SetLocalPosition(Vec3(12, 5, -10));  // the view's bottom edge meets the ground's
  Camera& camera = cameraObject->Add<Camera>();
  camera.orthographicSize = 6;
  camera.backgroundColor = Color(0.47f, 0.6f, 0.7f);
  cameraObject->Add<AudioListener>();
  AddTouchController(*cameraObject, kCameraLimits);
  cameraObject->Add<SlowMotion>();
  cameraObject->Add<AdsManager>();
  return camera;
}

void BuildSandbox(World& world) {
  // Templates are built once; tests that reset the world get them built again.
  static Template crate, plank, beam, soundEmitter;
  if (!crate) crate = MakeProp(world, kCrate);
  if (!plank) plank = MakeProp(world, kPlank);
  if (!beam) beam = MakeProp(world, kSteelBeam);
  if (!soundEmitter) soundEmitter = MakeSoundEmitter(world);

  SceneStart scene(world);
  scene.hub().mainCameraPublic = MakeCamera(scene);
  scene.hub().soundEmmiterPublic = soundEmitter;
  AddImpactSounds(scene, *scene.hub().mainCameraPublic);
  AddWeather(scene, scene.hub().mainCameraPublic->ObjectRef());
  SetThermalTemplates(world, scene.hub());
  MakeGround(scene);
  AddDecalManager(scene);
  BuildWater(scene);
  for (int column = 0; column < 3; column++)
    for (int row = 0; row <= 2 - column; row++)
      scene.Instantiate(crate, Vec3(6 + column * 1.05f, 0.5f + row * 1.02f, 0));
  scene.Instantiate(plank, Vec3(7, 4, 0));
  scene.Instantiate(beam, Vec3(13, 2, 0), RotationZ(30));
  scene.Instantiate(SnowPile(world), Vec3(3, 0.3f, 0));
  for (int i = 0; i < 4; i++)
    scene.Instantiate(crate, Vec3(15 + i * 0.3f, 5 + i * 1.5f, 0), RotationZ(i * 17.0f));
  scene.Finish();
}

}  // namespace

void RegisterSandboxScene(World& world, const std::string& name) {
  world.RegisterScene(name, BuildSandbox);
}

}  // namespace kb
