/*
 * Opens the single SDL window with its OpenGL ES 3 context and records which context is current.
 * Open refuses a second window, and each failed step undoes the ones before it. Opening and
 * closing both advance a generation counter, which owners of GL objects compare with their stored
 * value to learn whether their names still hold. The drawable size is cached by HandleResize, so
 * Size is only as fresh as the last call to it.
 */
#include "platform/render/window.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/render/gl.h"
#include "platform/scene/log.h"

namespace kb {
namespace {

constexpr int kMinSide = 1;
constexpr int kMaxSide = 16384;

// Not owning: the caller holds the window through the unique_ptr from Open, and the destructor
// clears this.
Window* gCurrent = nullptr;
// Never reset: the first window runs under 1, closing it makes 2, and the next opens under 3. A
// stored 0 therefore matches no open context.
uint64_t gContextGeneration = 0;

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// SDL's video drivers that need a display server to talk to.
bool NeedsDisplay(const char* driver) {
  // An unset variable counts as needing a display, because SDL then picks the driver itself.
  // Naming another driver, such as "dummy", skips the display check in Open.
  std::string_view d = driver ? driver : "";
  return d.empty() || d == "x11" || d == "wayland";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (gCurrent) {
    SetError(error, "A window is already open: close it before opening another");
    return nullptr;
  }
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (NeedsDisplay(driver) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    SetError(error, "No display found: set DISPLAY or run under a desktop session");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("Could not start video: ") + SDL_GetError());
    return nullptr;
  }
  int width = options.width, height = options.height;
  // One bad side replaces both: 0x600 becomes 1280x720, not 1280x600.
  if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide) {
    Log::Warningf("Window size {}x{} is out of range: using 1280x720", width, height);
    width = 1280;
    height = 720;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
  if (!window) {
    SetError(error, std::string("Could not open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    SetError(error, std::string("Could not make an OpenGL ES 3 context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // Applies to the current context, so it follows MakeCurrent. A hidden window does not wait for
  // the display's refresh.
  SDL_GL_SetSwapInterval(options.visible ? 1 : 0);

  std::unique_ptr<Window> w(new Window());
  w->window_ = window;
  w->context_ = context;
  gContextGeneration++;
  gCurrent = w.get();
  w->HandleResize();
  Log::Infof("Window {}x{}: {} ({})", w->size_.x, w->size_.y,
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

Window* Window::Current() {
  return gCurrent;
}

uint64_t Window::ContextGeneration() {
  return gContextGeneration;
}

Window::~Window() {
  if (gCurrent == this) gCurrent = nullptr;
  // GPU objects of this context die with it; a later context starts a new generation.
  gContextGeneration++;
  // Undoes Open in reverse: the context goes before its window, and the video subsystem last.
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
  return size_;
}

void Window::HandleResize() {
  int w = 0, h = 0;
  // Asks for pixels, not window units, which differ on high-DPI displays: an 800x600 window at
  // double scale reports 1600x1200.
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  // A minimised window reports zero: keep drawing into a 1x1 target rather than a degenerate one.
  size_ = {std::max(w, kMinSide), std::max(h, kMinSide)};
}

void Window::Present() {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace kb
