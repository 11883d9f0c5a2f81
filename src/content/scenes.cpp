#include "content/scenes.h"

#include "content/sandbox_scene.h"
#include "platform/scene/world.h"

namespace kb {

void RegisterScenes() {
  World& world = World::Get();
  // Until the menu and the game's maps exist, both start the sandbox.
  RegisterSandboxScene(world, "MainMenu");
  RegisterSandboxScene(world, "Game");
}

}  // namespace kb
