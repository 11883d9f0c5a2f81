// Scenes for development, registered by the driver only (tests, playtest, the benchmark), never by
// the game: "Sandbox", the Default map with props, water and snow laid out to knock about, and
// "UiGallery", every interface builder on one screen.
#pragma once

#include <string>

namespace kb {

class World;

void RegisterSandboxScene(World& world, const std::string& name);
// Both scenes under their own names.
void RegisterDevelopmentScenes(World& world);

}  // namespace kb
