#include "content/scenes.h"

#include "platform/scene/world.h"

namespace kb {

void RegisterScenes() {
  // The game starts here; an empty stand-in until the menu exists.
  World::Get().RegisterScene("MainMenu", [](World&) {});
}

}  // namespace kb
