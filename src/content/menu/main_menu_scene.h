// The "MainMenu" scene: the scrolling backdrop of the maps, the game's title, the play, settings,
// mods, files and exit buttons, and the map list that slides in on "Play".
#pragma once

namespace kb {

class World;

void BuildMainMenu(World& world);

}  // namespace kb
