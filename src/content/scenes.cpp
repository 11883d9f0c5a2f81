#include "content/scenes.h"

#include "content/game/game_scene.h"
#include "content/sandbox_scene.h"
#include "content/ui/ui_gallery.h"
#include "platform/scene/world.h"

namespace kb {

void RegisterScenes() {
  World& world = World::Get();
  // Until the main menu exists, the sandbox stands in for it.
  RegisterSandboxScene(world, "MainMenu");
  RegisterGameScene(world, "Game");
  // For development only: every interface builder on one screen, to review the theme on screenshots.
  world.RegisterScene("UiGallery", ui::BuildUiGallery);
}

}  // namespace kb
