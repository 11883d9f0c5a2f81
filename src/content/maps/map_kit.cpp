/*
 * Builds the parts of a map as scene objects under a common root. MapRoot comes first, because
 * Ground looks up the root's MapController and registers itself there; Wall and Ceiling merely
 * hang static boxes under the same root. The parts share one friction material and the "Bound"
 * tag. MakeWorldBody is separate: it creates its object through the scene, not under a map.
 */
#include "content/maps/map_kit.h"

#include "content/scene_start.h"
#include "core/behaviours/bound_scaler.h"
#include "platform/physics/body.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/shape_renderer.h"
#include "shell/map_controller.h"

namespace kb {

namespace {

constexpr float kWallHeight = 120;  // the bounds reach well above anything thrown
constexpr float kWallThickness = 2;
constexpr float kGroundFriction = 0.6f;
const Tag kBoundTag("Bound");

PhysicsMaterial GroundMaterial() {
  return {"Ground", kGroundFriction, 0};
}

}  // namespace

Ref<SceneObject> MapRoot(std::string name, LevelNameType type) {
  Ref<SceneObject> root = World::Get().CreateDormant(std::move(name));
  root->tag = kBoundTag;
  root->Add<MapController>().levelNameType = type;
  return root;
}

Ref<SceneObject> Ground(Ref<SceneObject> map, std::vector<Vec2> profile, const GroundLook& look,
                        const char* name) {
  Ref<SceneObject> ground = World::Get().Create(name, map);
  ground->tag = kBoundTag;
  auto& outline = ground->Add<GroundOutlineCollider>();
  // A copy, since the shape below takes the profile by move. Both get the same points, so the
  // drawn surface matches the solid one.
  outline.points = profile;
  outline.material = GroundMaterial();
  auto& shape = ground->Add<ShapeRenderer>();
  shape.points = std::move(profile);
  shape.bottom = kGroundFoot;
  shape.fillColor = look.soil;
  shape.edgeColor = look.surface;
  shape.edgeWidth = look.surfaceWidth;
  shape.stones = look.stones;
  shape.sortingLayer = "Background";
  // Dereferenced unchecked: `map` must be a root that carries a MapController, as MapRoot makes
  // it.
  MapController& controller = *map->Get<MapController>();
  controller.curvesToRepaint.push_back(ground);
  // Pairs the map's own colours with the dust colours for the same shape, so the ground can be
  // shown either way.
  controller.bareCurves.push_back({&shape,
                                   {look.soil, look.surface, look.stones},
                                   {kDustLook.soil, kDustLook.surface, kDustLook.stones}});
  return ground;
}

void Wall(Ref<SceneObject> map, const char* name, float innerX, float outwards, float floorY) {
  Ref<SceneObject> wall = World::Get().Create(name, map);
  wall->tag = kBoundTag;
  wall->SetLayer(kBoundsLayer);
  // The position is the box's centre: innerX 200 with outwards 1 gives x = 201, so the box spans
  // 200 to 202 before BoundScaler trims it.
  wall->SetLocalPosition(Vec3(innerX + outwards * kWallThickness / 2, floorY + kWallHeight / 2, 0));
  wall->Add<Body>().SetType(BodyType::Static);
  auto& box = wall->Add<BoxCollider>();
  box.size = Vec2(kWallThickness, kWallHeight);
  box.material = GroundMaterial();
  wall->Add<BoundScaler>();  // a thin skin off, so that what rests against it does not jitter
}

void Ceiling(Ref<SceneObject> map, float x0, float x1, float underY) {
  Ref<SceneObject> ceiling = World::Get().Create("Ceiling", map);
  ceiling->tag = kBoundTag;
  ceiling->SetLayer(kBoundsLayer);
  ceiling->SetLocalPosition(Vec3((x0 + x1) / 2, underY + kWallThickness / 2, 0));
  ceiling->Add<Body>().SetType(BodyType::Static);
  auto& box = ceiling->Add<BoxCollider>();
  // One wall thickness is added at each end to close the corners: 0 to 30 becomes 34 wide, from -2
  // to 32.
  box.size = Vec2(x1 - x0 + 2 * kWallThickness, kWallThickness);
  box.material = GroundMaterial();
  ceiling->Add<BoundScaler>();
}

Ref<SceneObject> MakeWorldBody(SceneStart& scene) {
  Ref<SceneObject> world = scene.Create("World body");
  world->tag = kBoundTag;
  world->Add<Body>().SetType(BodyType::Static);
  return world;
}

}  // namespace kb
