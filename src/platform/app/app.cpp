/*
 * Runs the program from command line to exit code. Options, data folder, scene name and display
 * are checked before SDL starts, so those early returns have no window or SDL to shut down. The
 * loop then pumps SDL events into the input, gives the world the real seconds passed, presents the
 * window and sleeps up to the frame limit, until the window is closed or a quit is requested.
 */
#include "platform/app/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/app/options.h"
#include "platform/audio/mixer.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/application.h"
#include "platform/storage/paths.h"

namespace kb {

namespace {

using Clock = std::chrono::steady_clock;

// A variable set to nothing counts as unset: an empty DISPLAY names no display.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "knockabout: %s\n", message.c_str());
  return App::kExitFailure;
}

// The input's screen: the window's pixels, and how many of them a mouse point covers.
void UpdateScreen(Window& window) {
  glm::ivec2 pixels = window.Size();
  int points[2] = {0, 0};
  SDL_GetWindowSize(static_cast<SDL_Window*>(window.NativeHandle()), &points[0], &points[1]);
  Vec2 scale(1);
  // With 2560 pixels across 1280 points the scale is 2. A window that reports no points keeps 1
  // instead of dividing by zero.
  if (points[0] > 0 && points[1] > 0) scale = Vec2(pixels) / Vec2(points[0], points[1]);
  Input::Get().SetScreenSize(pixels, scale);
}

// Pumps SDL's queue into the input and the window; false once the window was closed.
bool PumpEvents(Window& window) {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      window.HandleResize();
      UpdateScreen(window);
      continue;
    }
    Input::Get().HandleSdlEvent(event);
  }
  return open;
}

}  // namespace

void App::SetInputHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::string App::CheckDisplay() {
  const char* driver = Env("SDL_VIDEODRIVER");
  // A driver chosen in SDL_VIDEODRIVER passes without a display, as some drivers need none.
  if (!driver && !Env("DISPLAY") && !Env("WAYLAND_DISPLAY"))
    return "No display found: neither DISPLAY nor WAYLAND_DISPLAY is set. Start the game from a desktop "
           "session (build/playtest runs the game without one).";
  return {};
}

int App::Run(int argc, char** argv, const std::function<void()>& registerScenes) {
  std::string program = argc > 0 ? argv[0] : "knockabout";
  // argc may be 0; then nothing is skipped and the list is empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  AppOptions options;
  OptionSet set;
  std::string error;
  if (!ParseOptions(args, set, &options, &error)) {
    std::fprintf(stderr, "knockabout: %s\n\n%s", error.c_str(), Usage(program, set).c_str());
    return kExitBadOption;
  }
  if (options.help) {
    std::fputs(Usage(program, set).c_str(), stdout);
    return kExitOk;
  }
  if (!SetDataDir(options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir),
                  &error))
    return Fail(error);

  World& world = World::Get();
  world.Reset(options.seed);
  registerScenes();
  // Asked after registerScenes and before the display check, so a mistyped scene name gets the
  // usage text even where there is no display.
  if (!world.HasScene(options.scene)) {
    std::fprintf(stderr, "knockabout: no scene named \"%s\"\n\n%s", options.scene.c_str(),
                 Usage(program, set).c_str());
    return kExitBadOption;
  }

  if (std::string noDisplay = CheckDisplay(); !noDisplay.empty()) return Fail(noDisplay);
  SetInputHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return Fail(std::string("No display found: the video system did not start (") + SDL_GetError() + ")");
  WindowOptions windowOptions;
  windowOptions.width = options.size.x;
  windowOptions.height = options.size.y;
  std::unique_ptr<Window> window = Window::Open(windowOptions, &error);
  if (!window) {
    SDL_Quit();
    return Fail("cannot open the window: " + error);
  }
  if (options.fullscreen && SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window->NativeHandle()),
                                                    SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warningf("Cannot go full screen: {}", SDL_GetError());
  // The switch to full screen may have changed the size, and its event has not been pumped yet.
  window->HandleResize();
  UpdateScreen(*window);
  if (!Mixer::Get().OpenDevice()) Log::Info("No sound device: the game plays silently");
  Renderer::Get().SetDrawEachFrame(true);
  world.LoadScene(options.scene);

  // The clock is real: each frame is given the seconds since the previous one (the world caps catch-up).
  Clock::time_point last = Clock::now();
  const auto minFrame = std::chrono::duration<double>(kMinFrameSeconds);
  // A request left standing from before would end the loop before its first frame.
  Application::ClearQuitRequest();
  while (PumpEvents(*window) && !Application::QuitRequested()) {
    Clock::time_point now = Clock::now();
    world.Frame(std::chrono::duration<float>(now - last).count());
    last = now;
    window->Present();
    // The limit counts from the start of the frame: after 10 ms of work it sleeps about 6.7 ms,
    // and a frame longer than 16.7 ms does not sleep.
    Clock::time_point frameEnd = now + std::chrono::duration_cast<Clock::duration>(minFrame);
    if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
  }
  // The window goes before SDL_Quit, which shuts down the video system it stands on.
  window.reset();
  world.Reset();
  Mixer::Get().CloseDevice();
  SDL_Quit();
  return kExitOk;
}

}  // namespace kb
