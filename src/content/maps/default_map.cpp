#include "content/maps/default_map.h"

#include "content/maps/backdrop_art.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "core/backdrop/backdrop.h"
#include "platform/physics/body.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr float kGroundDepth = 1;  // one tile of grass over dirt
// The dirt under it, deep enough that the view never shows below: the camera may sink to minus its
// largest orthographic size (10), whose view then reaches twice that below the ground.
constexpr float kSoilDepth = 24;
// The ground's picture runs on past the bounds, so that a wide screen at either end shows land
// rather than the sky under it; objects stay inside the walls.
constexpr float kGroundPictureMargin = 40;
constexpr float kWallHeight = 60;  // the bounds reach well above anything thrown
constexpr float kWallThickness = 2;
constexpr int kBoundsLayer = 7;
const Tag kBoundTag("Bound");

// The backdrop: a sky and two bands of hills behind the ground, drifting by at a share of the
// camera's motion so that they seem far away. Wide enough for the camera's whole range of travel.
constexpr float kBackdropWidth = 320;      // world units, centred on the camera's start
constexpr float kSkyHeight = 64;           // world units above the ground's foot
constexpr int kSkyRows = 256;              // enough steps that the gradient shows no bands
constexpr float kSkyBottom = -1;           // the ground's foot
constexpr float kHillsFoot = -0.4f;        // under the grass, so no gap shows between them
constexpr float kFarHillsFollow = -0.85f;  // Paralax factor: moves 0.85 units per unit of camera
constexpr float kNearHillsFollow = -0.6f;
constexpr int kSkyOrder = -30, kFarHillsOrder = -20, kNearHillsOrder = -10;  // behind the ground (0)
const Color kHorizon = Color::FromHex("#b1c2c9");
const Color kZenith = Color::FromHex("#5f84a3");

void MakeGround(SceneStart& scene) {
  Ref<SceneObject> ground = scene.Create("Ground");
  ground->tag = kBoundTag;
  ground->SetLocalPosition(Vec3(kDefaultGroundLength / 2, 0, 0));
  auto& outline = ground->Add<GroundOutlineCollider>();
  outline.points = {{-kDefaultGroundLength / 2, 0}, {kDefaultGroundLength / 2, 0}};
  outline.material = {"Ground", 0.6f, 0};
  auto& picture = ground->Add<SpriteRenderer>();
  picture.sprite = GameSprite("maps/ground");
  picture.drawMode = SpriteDrawMode::Tiled;
  picture.size = Vec2(kDefaultGroundLength + 2 * kGroundPictureMargin, kGroundDepth);
  picture.sortingLayer = "Background";

  Ref<SceneObject> soil = scene.Create("Soil");
  soil->SetLocalPosition(Vec3(kDefaultGroundLength / 2, -kGroundDepth, 0));
  auto& dirt = soil->Add<SpriteRenderer>();
  dirt.sprite = GameSprite("maps/soil");
  dirt.drawMode = SpriteDrawMode::Tiled;
  dirt.size = Vec2(picture.size.x, kSoilDepth);
  dirt.sortingLayer = "Background";
}

SpriteRenderer& BackdropLayer(SceneStart& scene, const char* name, const Picture& picture, Vec2 pivot,
                              Vec3 at, int order) {
  Ref<SceneObject> layer = scene.Create(name);
  layer->SetLocalPosition(at);
  auto& renderer = layer->Add<SpriteRenderer>();
  renderer.sprite = Sprite::FromPicture(picture, pivot);
  renderer.sortingLayer = "Background";
  renderer.orderInLayer = order;
  return renderer;
}

void MakeSky(SceneStart& scene, float centreX) {
  const Picture sky = SkyPicture(kSkyRows, kHorizon, kZenith);
  SpriteRenderer& renderer =
      BackdropLayer(scene, "Sky", sky, {0.5f, 0}, Vec3(centreX, kSkyBottom, 0), kSkyOrder);
  // One pixel column stretched over the whole backdrop.
  renderer.drawMode = SpriteDrawMode::Sliced;
  renderer.size = Vec2(kBackdropWidth, kSkyHeight);
}

void MakeHills(SceneStart& scene, const char* name, const HillsLook& look, float follow, int order,
               float centreX) {
  SpriteRenderer& renderer =
      BackdropLayer(scene, name, HillsPicture(look), {0.5f, 0}, Vec3(centreX, kHillsFoot, 0), order);
  renderer.drawMode = SpriteDrawMode::Tiled;
  renderer.size = Vec2(kBackdropWidth, renderer.sprite.Size().y);
  renderer.Object().Add<Paralax>().paralaxEffect = follow;
}

void MakeBackdrop(SceneStart& scene, float centreX) {
  MakeSky(scene, centreX);
  // Far hills: tall, hazy, bluish, close to the sky's colour.
  MakeHills(scene, "Far hills",
            {.width = 1800,
             .height = 320,
             .meanHeight = 0.5f,
             .roughness = 0.3f,
             .ridges = 1,
             .top = Color::FromHex("#8fa5b3"),
             .bottom = Color::FromHex("#a2b3bb"),
             .rim = Color::FromHex("#a6b9c4"),
             .seed = 11},
            kFarHillsFollow, kFarHillsOrder, centreX);
  // Near hills: low, grey-green, speckled with far-off trees.
  MakeHills(scene, "Near hills",
            {.width = 1400,
             .height = 160,
             .meanHeight = 0.45f,
             .roughness = 0.25f,
             .ridges = 2,
             .top = Color::FromHex("#7b9184"),
             .bottom = Color::FromHex("#8a9c8f"),
             .rim = Color::FromHex("#91a797"),
             .speckle = 0.2f,
             .seed = 23},
            kNearHillsFollow, kNearHillsOrder, centreX);
}

// An invisible wall standing on the ground with its inner face at x = `innerX`.
void MakeWall(SceneStart& scene, const char* name, float innerX, float outwards) {
  Ref<SceneObject> wall = scene.Create(name);
  wall->tag = kBoundTag;
  wall->SetLayer(kBoundsLayer);
  wall->SetLocalPosition(Vec3(innerX + outwards * kWallThickness / 2, kWallHeight / 2, 0));
  wall->Add<Body>().SetType(BodyType::Static);
  auto& box = wall->Add<BoxCollider>();
  box.size = Vec2(kWallThickness, kWallHeight);
  box.material = {"Ground", 0.6f, 0};
}

// The static body at the origin, with no colliders, that one-ended joints hold to.
Ref<SceneObject> MakeWorldBody(SceneStart& scene) {
  Ref<SceneObject> world = scene.Create("World body");
  world->tag = kBoundTag;
  world->Add<Body>().SetType(BodyType::Static);
  return world;
}

}  // namespace

MapLimits BuildDefaultMap(SceneStart& scene) {
  const MapLimits limits{
      .cameraMax = {kDefaultGroundLength, 40}, .cameraStart = {12, 5, -10}, .cameraSize = 6};
  MakeBackdrop(scene, limits.cameraStart.x);
  MakeGround(scene);
  MakeWall(scene, "Left bound", 0, -1);
  MakeWall(scene, "Right bound", kDefaultGroundLength, 1);
  scene.hub().defaultConstraintBodyPublic = MakeWorldBody(scene);
  // The view's bottom edge meets the ground's; the camera may look along the whole ground and
  // up into the sky.
  return limits;
}

}  // namespace kb
