// The game's process: options, the window, the start scene and the frame loop.
#pragma once

#include <functional>
#include <string>

namespace kb {

class App {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailure = 1;                // no display, no data folder, no window
  static constexpr int kExitBadOption = 2;              // the command line was wrong; the usage was printed
  static constexpr double kMinFrameSeconds = 1.0 / 60;  // at most 60 frames a second

  // Runs the game until its window closes and returns the exit code. `registerScenes` is the game's
  // list of scenes: the engine knows none of them.
  static int Run(int argc, char** argv, const std::function<void()>& registerScenes);

  // Prepares SDL's hints that every program opening a window shares: touches and the mouse each come
  // once, never also synthesised from the other.
  static void SetInputHints();
  // An empty string when a display can be reached; otherwise a message for the user. SDL falls back
  // to drawing off screen when there is none, which would look like a hang.
  static std::string CheckDisplay();
};

}  // namespace kb
