/*
 * Lets loaded or spawned objects outlive their container by detaching them before it is destroyed.
 */
#include "interaction/spawn/spawn_containers.h"

#include "core/global_setting.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "platform/scene/world.h"

namespace kb {

void SelfDestroyOnEnable::SelfDestroy() {
  World& world = World::Get();
  // Detaching comes first, since destroying the container takes its remaining children along;
  // removeObjects may be loose by then, so they are destroyed one by one.
  if (!mustBeDestroyed)
    while (Object().ChildCount() > 0) Object().Child(0).SetParent({});
  for (const Ref<SceneObject>& part : removeObjects)
    if (part) world.Destroy(part);
  world.Destroy(ObjectRef());
}

void CopyContainerRemover::OnFrame() {
  // The template itself keeps its name and stays in the scene.
  if (Object().name != SpawnMenuSorting::kCopyContainerClone) return;
  if (GlobalSetting::spawnMenu) GlobalSetting::spawnMenu->Paste(ObjectRef());
}

}  // namespace kb
