#include "lib/shared_window.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "platform/render/window.h"

namespace kb {
namespace {

constexpr int kMaxSide = 16384;  // the window's own limit

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

Window* SharedWindow(glm::ivec2 size, std::string* error) {
  if (size.x < 1 || size.y < 1 || size.x > kMaxSide || size.y > kMaxSide) {
    SetError(error, fmt::format("window size {}x{} is out of range", size.x, size.y));
    return nullptr;
  }
  // Destroyed at exit, after every test; the window another part of the process opened is used as is.
  static std::unique_ptr<Window> owned;
  Window* window = Window::Current();
  if (!window) {
    // Off screen with no display at all: the same pixels, no X or Wayland needed.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    owned = Window::Open({.width = size.x, .height = size.y, .visible = false, .title = "Knockabout tools"},
                         error);
    return owned.get();
  }
  if (window->Size() != size) {
    SDL_SetWindowSize(static_cast<SDL_Window*>(window->NativeHandle()), size.x, size.y);
    window->HandleResize();
  }
  if (window->Size() != size) {
    SetError(error, fmt::format("the window stayed at {}x{}, not {}x{}", window->Size().x, window->Size().y,
                                size.x, size.y));
    return nullptr;
  }
  return window;
}

}  // namespace kb
