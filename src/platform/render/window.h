// The game's window and its OpenGL ES 3 context. One window at a time: the renderer draws into the
// window that is open (Window::Current()). Off screen (visible = false, or SDL_VIDEODRIVER=offscreen
// with no display at all) it draws the same pixels, which is how tests and the playtest driver run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace kb {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool visible = true;
  std::string title = "Knockabout";
};

class Window {
 public:
  // Opens a resizable window with a GLES 3 context. On failure returns nullptr and a human message
  // in *error (which may be null).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  // The open window, or nullptr.
  static Window* Current();
  // Counts GL contexts made in this process: GPU objects made under an older one are gone.
  static uint64_t ContextGeneration();

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 Size() const;                        // drawable size in pixels
  void HandleResize();                            // the app calls it on SDL_WINDOWEVENT_SIZE_CHANGED
  void Present();                                 // swap buffers
  void* NativeHandle() const { return window_; }  // the SDL_Window*

 private:
  Window() = default;
  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  glm::ivec2 size_{0};
};

}  // namespace kb
