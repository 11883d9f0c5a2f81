// The decal side of Properties: masking the object for its decals, its own list and limit.
#include <algorithm>

#include "core/decal_destroyer.h"
#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

// Through the scene's service when there is one; a scene without it still loses the decal.
void RemoveDecalFromService(const Ref<SceneObject>& decal) {
  if (DecalManager* manager = GlobalSetting::decalManager.Get())
    manager->RemoveDecal(decal);
  else if (decal)
    World::Get().Destroy(decal);
}

}  // namespace

void Properties::Paint(Ref<SceneObject> localDecal) {
  // A missing renderer costs only the mask; the decal is still listed and counted below.
  if (!spriteRenderer) {
    Log::Warningf("{} has no sprite renderer to mask its decals with", Object().name);
  } else {
    PrepareForDecals(Object(), *spriteRenderer, decalMask ? decalMask : spriteRenderer->sprite);
    // Fetched after PrepareForDecals, which may have just added them.
    spriteMask = Get<SpriteMask>();
    sortingGroup = Get<SortingGroup>();
  }
  // An empty decal is allowed: the call then only prepares the mask.
  if (!localDecal) return;
  decalsCount++;
  decals.push_back(localDecal);
  CheckDecals();
}

void Properties::CheckDecals() {
  const Tag decalTag = DecalManager::DecalTag();
  // Counts actual children rather than trusting the running number. A decal being painted is not a
  // child yet, so with 10 children nothing fades, while 11 exceed the limit.
  decalsCount = int(std::count_if(Object().Children().begin(), Object().Children().end(),
                                  [&](const Ref<SceneObject>& c) { return c && c->tag == decalTag; }));
  if (decalsCount <= kMaxDecals) return;
  // Clears empty entries from the front, so that the entry taken below is a live decal.
  while (!decals.empty() && !decals.front()) {
    RemoveDecalFromService(decals.front());
    decals.erase(decals.begin());
    decalsCount--;
  }
  if (decals.empty()) return;
  // Copied before the erase, which destroys the list's own reference.
  Ref<SceneObject> oldest = decals.front();
  decals.erase(decals.begin());
  decalsCount--;
  RemoveDecalFromService(oldest);
  if (auto* destroyer = oldest->Get<DecalDestroyer>()) destroyer->DestroyDecal();  // idempotent
}

void Properties::CheckCloseDecals(Vec3 position) {
  DecalManager* manager = GlobalSetting::decalManager.Get();
  // Entries stay in the list, so the loop never edits what it walks. Once empty, they are dropped
  // by CheckDecals when they reach the front with the limit exceeded.
  for (const Ref<SceneObject>& decal : decals) {
    if (!decal || glm::distance(decal->Position(), position) >= DecalManager::kCloseDistance) continue;
    if (manager)
      manager->KillDecal(decal);
    else
      World::Get().Destroy(decal);
  }
}

void Properties::ClearDecals() {
  // The list is emptied only after the loop, which needs its references to hand each decal over.
  for (const Ref<SceneObject>& decal : decals) RemoveDecalFromService(decal);
  decals.clear();
}

}  // namespace kb
