#include "content/scenes.h"

#include "content/sandbox_scene.h"
#include "content/ui/ui_gallery.h"
#include "platform/scene/world.h"

namespace kb {

void RegisterScenes() {
  World& world = World::Get();
  // Until the menu and the game's maps exist, both start the sandbox.
  RegisterSandboxScene(world, "MainMenu");
  RegisterSandboxScene(world, "Game");
  // For development only: every interface builder on one screen, to review the theme on screenshots.
  world.RegisterScene("UiGallery", ui::BuildUiGallery);
}

}  // namespace kb
