#include "content/scenes.h"

#include "content/eggs/eggs_content.h"
#include "content/game/game_scene.h"
#include "content/menu/main_menu_scene.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "persistence/files/files_manager.h"
#include "platform/scene/world.h"

namespace kb {

void RegisterScenes() {
  // The folders a player is told to put saves and mods in are there from the first start.
  FilesManager::EnsureGameFolders();
  World& world = World::Get();
  world.RegisterScene("MainMenu", BuildMainMenu);
  RegisterGameScene(world, "Game");
  RegisterLabScene(world);  // hidden: reached through a code field of the menu
  world.RegisterScene(kModBuilderScene, BuildModBuilder);
}

}  // namespace kb
