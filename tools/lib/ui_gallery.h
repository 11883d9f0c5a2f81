// A screen that shows every interface builder and opens the pickers, for reviewing the theme on
// screenshots at several screen sizes. A development aid, not part of the game's flow.
#pragma once

namespace kb {
class World;
}

namespace kb::ui {

void BuildUiGallery(World& world);

}  // namespace kb::ui
