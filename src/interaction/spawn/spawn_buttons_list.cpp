/*
 * Publishes the scene's pages as the shared catalogue and finds the saves category by its
 * position.
 */
#include "interaction/spawn/spawn_buttons_list.h"

#include "platform/scene/world.h"

namespace kb {

void SpawnButtonsList::OnCreate() {
  World& world = World::Get();
  SceneObject* holder = world.Find(kObjectName);
  if (holder != &Object()) world.Destroy(ObjectRef());
  world.KeepAcrossScenes(Object().Root());
  // Copies the page list, so entries added later do not land in spawnButtonListPublic; the
  // SpawnButton objects themselves stay shared.
  spawnButtonList = std::make_shared<SpawnPages>(spawnButtonListPublic);
}

Category* SpawnButtonsList::SavesCategory() {
  if (!spawnButtonList || spawnButtonList->empty() || spawnButtonList->back().category.empty())
    return nullptr;
  return &spawnButtonList->back().category.back();
}

void SpawnButtonsList::ResetStatics() {
  spawnButtonList = std::make_shared<SpawnPages>();
  localSpawnButtonList = std::make_shared<SpawnPages>();
  modedObjects.clear();
}

}  // namespace kb
