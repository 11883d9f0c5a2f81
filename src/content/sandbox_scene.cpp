// A temporary scene: flat ground and the misc props to knock about and break with the fingers.
// It stands in for the game scene until the real map, spawn menu and touch controller exist.
#include "content/sandbox_scene.h"

#include "content/decals/decals.h"
#include "content/impacts/impact_sounds.h"
#include "content/interaction/touch_controls.h"
#include "content/kit/ui_kit.h"
#include "content/misc/misc_props.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "content/thermal/fire_effect.h"
#include "content/water/water.h"
#include "content/weather/weather_content.h"
#include "core/audio_pitch.h"
#include "core/slow_motion.h"
#include "platform/audio/audio_source.h"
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
  static Template soundEmitter;
  if (!soundEmitter) soundEmitter = MakeSoundEmitter(world);

  SceneStart scene(world);
  scene.hub().mainCameraPublic = MakeCamera(scene);
  scene.hub().soundEmmiterPublic = soundEmitter;
  AddImpactSounds(scene, *scene.hub().mainCameraPublic);
  AddWeather(scene, scene.hub().mainCameraPublic->ObjectRef());
  SetThermalTemplates(world, scene.hub());
  ui::AddUiKit(scene, scene.hub().mainCameraPublic->ObjectRef());
  MakeGround(scene);
  AddDecalManager(scene);
  BuildWater(scene);
  PlaceMiscProps(scene);
  scene.Instantiate(SnowPile(world), Vec3(24, 0.3f, 0));
  scene.Finish();
}

}  // namespace

void RegisterSandboxScene(World& world, const std::string& name) {
  world.RegisterScene(name, BuildSandbox);
}

}  // namespace kb
