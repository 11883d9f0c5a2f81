// The one off-screen window a tool or test process draws into. A process can hold one window at a
// time (Window::Open refuses a second), so suites that draw and the game driver share this one and
// size it to what each needs, rather than each opening its own and skipping when another is open.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace kb {

class Window;

// Opens the process's window off screen on first use (SDL_VIDEODRIVER=offscreen unless the
// environment names another driver), or resizes the open one, so that its drawable size is `size`
// in pixels. Returns the window, or nullptr with a human message in *error (which may be null) when
// no GL context can be made here or the size is out of range. The window lives until the process ends.
Window* SharedWindow(glm::ivec2 size, std::string* error);

}  // namespace kb
