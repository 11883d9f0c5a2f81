/*
 * Shows a see-through copy of a saved object under the finger while it is dragged out of the spawn
 * menu. OnDrag loads the save, flattens its sprites into lists, builds the ghost from them and
 * then lets the loaded container go. Ghost moves the holder each frame, its pieces following as
 * children, until EndDrag destroys it.
 */
#include "interaction/spawn/ghost_renderer.h"

#include <filesystem>

#include "core/global_setting.h"
#include "interaction/spawn/spawn_containers.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "interaction/spawn/spawner.h"
#include "persistence/save_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/paths.h"

namespace kb {

void Ghost::OnFrame() {
  Object().SetPosition(SpawnFingerPoint());
}

void GhostRenderer::OnStart() {
  SceneObject* menu = &Object();
  // Stops early at the top of the tree; without a sorting the ghost is not mirrored.
  for (int i = 0; i < kMenuLevelsUp && menu; i++) menu = menu->ParentPtr();
  if (menu)
    if (auto* found = menu->Get<SpawnMenuSorting>()) sorting = Ref<SpawnMenuSorting>(found);
}

void GhostRenderer::OnDrag() {
  // The four lists run in parallel, index i being one sprite, so they are cleared and filled
  // together.
  sprites.clear();
  localPositions.clear();
  worldScales.clear();
  localRotation.clear();
  if (!root) {
    // No file (the copy buffer before the first Copy, a save deleted outside the game): no
    // preview, and nothing to report as broken.
    if (!SaveFileExists(path) || !GlobalSetting::saveSystem) return;
    auto* spawner = Object().ChildCount() > 1 ? Object().Child(1).Get<Spawner>() : nullptr;
    bool mirrored = spawner && spawner->IsMirrored();
    root = GlobalSetting::saveSystem->Load(path, true, Vec3(0), mirrored, true);
    if (!root) return;  // the file has gone or does not parse: no preview
  }
  GetAllChildren();
  CreateGhost();
  // Comes last because CreateGhost still reads the pictures and colours through references to the
  // loaded sprites.
  if (auto* container = root->Get<SelfDestroyOnEnable>()) container->SelfDestroy();
}

void GhostRenderer::EndDrag() {
  if (lastGhost) World::Get().Destroy(lastGhost);
}

void GhostRenderer::GetAllChildren() {
  Vec3 rootPosition = root->Position();
  if (auto* own = root->Get<SpriteRenderer>()) {
    sprites.emplace_back(own);
    localPositions.push_back(Vec3(0));
    worldScales.push_back(root->WorldScale());
    localRotation.push_back(root->Rotation());
  }
  for (const Ref<SceneObject>& child : root->Children())
    if (child) Collect(*child, rootPosition);
}

// Walks the whole subtree, measuring from the root and not the parent: with the root at x 1, a
// grandchild at x 3 gets offset 2. The pieces can then all hang directly under the holder.
void GhostRenderer::Collect(SceneObject& object, Vec3 rootPosition) {
  if (auto* renderer = object.Get<SpriteRenderer>()) {
    sprites.emplace_back(renderer);
    localPositions.push_back(object.Position() - rootPosition);
    worldScales.push_back(object.WorldScale());
    localRotation.push_back(object.Rotation());
  }
  for (const Ref<SceneObject>& child : object.Children())
    if (child) Collect(*child, rootPosition);
}

void GhostRenderer::CreateGhost() {
  if (!ghostTemplate) return;
  World& world = World::Get();
  Vec3 finger = SpawnFingerPoint();
  lastGhost = world.Instantiate(ghostTemplate, finger);
  lastGhost->Add<Ghost>();
  // The holder shows nothing of its own; its pieces show the object.
  if (auto* own = lastGhost->Get<SpriteRenderer>()) own->sprite = Sprite();
  for (size_t i = 0; i < sprites.size(); i++) {
    if (!sprites[i]) continue;
    Ref<SceneObject> piece = world.Instantiate(ghostTemplate.Root(), lastGhost);
    piece->SetPosition(finger + localPositions[i]);
    piece->SetRotation(localRotation[i]);
    if (auto* renderer = piece->Get<SpriteRenderer>()) {
      renderer->sprite = sprites[i]->sprite;
      Color c = sprites[i]->color;
      // Scales the sprite's own alpha, so a part that was fainter than the rest stays so.
      renderer->color = Color(c.r, c.g, c.b, c.a * kGhostAlpha);
      renderer->orderInLayer = sprites[i]->orderInLayer;
      renderer->sortingLayer = sprites[i]->sortingLayer;
    }
    piece->SetLocalScale(worldScales[i]);
  }
  float mirror = sorting ? sorting->targetScale : 1;
  Vec3 scale = lastGhost->LocalScale();
  // Flipped only after the pieces are placed in world space, so the holder carries them along: a
  // scale of -1 takes a piece from x offset 2 to -2.
  lastGhost->SetLocalScale(Vec3(scale.x * mirror, scale.y, scale.z));
}

}  // namespace kb
