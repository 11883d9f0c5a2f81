#include "content/maps/default_map.h"

#include "content/scene_start.h"
#include "content/sprites.h"
#include "platform/physics/body.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr float kGroundDepth = 1;  // one tile: the tiling repeats the grass too
constexpr float kWallHeight = 60;  // the bounds reach well above anything thrown
constexpr float kWallThickness = 2;
constexpr int kBoundsLayer = 7;
const Tag kBoundTag("Bound");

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
  picture.size = Vec2(kDefaultGroundLength, kGroundDepth);
  picture.sortingLayer = "Background";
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
  MakeGround(scene);
  MakeWall(scene, "Left bound", 0, -1);
  MakeWall(scene, "Right bound", kDefaultGroundLength, 1);
  scene.hub().defaultConstraintBodyPublic = MakeWorldBody(scene);
  // The view's bottom edge meets the ground's; the camera may look along the whole ground and
  // up into the sky.
  return {.cameraMax = {kDefaultGroundLength, 40}, .cameraStart = {12, 5, -10}, .cameraSize = 6};
}

}  // namespace kb
