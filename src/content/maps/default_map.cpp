#include "content/maps/default_map.h"

#include "content/eggs/eggs_content.h"
#include "content/maps/map_kit.h"
#include "content/maps/themes.h"
#include "content/scene_start.h"
#include "content/sprites.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "shell/map_controller.h"

namespace kb {

namespace {

constexpr float kGroundDepth = 1;  // one tile of grass over dirt
// The dirt under it, deep enough that the view never shows below: the camera may sink to minus its
// largest orthographic size (10), whose view then reaches twice that below the ground.
constexpr float kSoilDepth = 24;
// The ground's picture runs on past the bounds, so that a wide screen at either end shows land
// rather than the sky under it; objects stay inside the walls.
constexpr float kGroundPictureMargin = 40;

void MakeGround(Ref<SceneObject> map) {
  Ref<SceneObject> ground = World::Get().Create("Ground", map);
  ground->tag = Tag("Bound");
  ground->SetLocalPosition(Vec3(kDefaultGroundLength / 2, 0, 0));
  auto& outline = ground->Add<GroundOutlineCollider>();
  outline.points = {{-kDefaultGroundLength / 2, 0}, {kDefaultGroundLength / 2, 0}};
  outline.material = {"Ground", 0.6f, 0};
  auto& picture = ground->Add<SpriteRenderer>();
  picture.sprite = GameSprite("maps/ground");
  picture.drawMode = SpriteDrawMode::Tiled;
  picture.size = Vec2(kDefaultGroundLength + 2 * kGroundPictureMargin, kGroundDepth);
  picture.sortingLayer = "Background";
  map->Get<MapController>()->spritesToRepaint.push_back(&picture);
  map->Get<MapController>()->bareSprites.push_back(
      {&picture, picture.sprite, GameSprite("maps/moon_ground")});

  Ref<SceneObject> soil = World::Get().Create("Soil", map);
  soil->SetLocalPosition(Vec3(kDefaultGroundLength / 2, -kGroundDepth, 0));
  auto& dirt = soil->Add<SpriteRenderer>();
  dirt.sprite = GameSprite("maps/soil");
  dirt.drawMode = SpriteDrawMode::Tiled;
  dirt.size = Vec2(picture.size.x, kSoilDepth);
  dirt.sortingLayer = "Background";
  map->Get<MapController>()->spritesToRepaint.push_back(&dirt);
  map->Get<MapController>()->bareSprites.push_back({&dirt, dirt.sprite, GameSprite("maps/moon_soil")});
}

}  // namespace

Template DefaultMapTemplate() {
  static Template map;
  if (map) return map;
  Ref<SceneObject> root = MapRoot("Default", LevelNameType::Default);
  MakeGround(root);
  Wall(root, "Left bound", 0, -1, 0);
  Wall(root, "Right bound", kDefaultGroundLength, 1, 0);
  AddDefaultMapEggs(root);
  map = World::Get().MakeTemplate(root);
  return map;
}

MapLimits BuildDefaultMap(SceneStart& scene) {
  scene.Instantiate(DefaultMapTemplate(), Vec3(0));
  Ref<SceneObject> backdrop = scene.Instantiate(DefaultThemeTemplate(), Vec3(0));
  backdrop->SetLocalPosition(Vec3(kDefaultMapLimits.cameraStart.x, 0, 0));
  scene.hub().defaultConstraintBodyPublic = MakeWorldBody(scene);
  return kDefaultMapLimits;
}

}  // namespace kb
