/*
 * Sets up the scene's decal manager with the decal template and the pictures for each kind.
 * AddDecalManager makes the template when none is alive, then creates the manager object and fills
 * it kind by kind from kKinds. It publishes the manager on the scene's hub last, once it is
 * complete.
 */
#include "content/decals/decals.h"

#include <string>

#include "content/scene_start.h"
#include "content/sprites.h"
#include "core/decal_destroyer.h"
#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr const char* kDecalShader = "decal";

struct KindSpec {
  const char* name;
  const char* picture;  // "decals/<picture><variant>"
  int variants;
};
// In kind order: 0 blood, 1 paint, 2 scorch, 3 hazard.
constexpr KindSpec kKinds[] = {
    {"Blood", "blood", 3},
    {"Paint", "paint", 2},
    {"Scorch", "scorch", 2},
    {"Hazard", "hazard", 2},
};

Decal MakeKind(const KindSpec& spec) {
  Decal kind{.name = spec.name, .sprites = {}};
  // Variants count from 0 with no gaps, so Blood asks for decals/blood0, blood1 and blood2;
  // raising the count needs a picture to match.
  for (int i = 0; i < spec.variants; i++)
    kind.sprites.push_back(GameSprite(std::string("decals/") + spec.picture + std::to_string(i)));
  return kind;
}

}  // namespace

Template DecalTemplate(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Decal");
  root->tag = DecalManager::DecalTag();
  auto& renderer = root->Add<SpriteRenderer>();
  // Clips the decal to sprite masks, so it shows only where a mask covers it.
  renderer.maskInteraction = MaskInteraction::VisibleInsideMask;
  renderer.material = Material(kDecalShader);
  renderer.material.SetFloat(DecalDestroyer::kAppearScale, 0);  // appears over its first frames
  root->Add<DecalDestroyer>();
  return world.MakeTemplate(root);
}

void AddDecalManager(SceneStart& scene) {
  // Built once per world; a reset world gets it built again.
  static Template decal;
  if (!decal) decal = DecalTemplate(World::Get());
  Ref<SceneObject> object = scene.Create("Decal Manager");
  DecalManager& manager = object->Add<DecalManager>();
  manager.defaultObject = decal;
  // A kind's number is its index in this list, so the rows of kKinds must keep their order.
  for (const KindSpec& spec : kKinds) manager.decals.push_back(MakeKind(spec));
  scene.hub().decalManagerPublic = manager;
}

}  // namespace kb
