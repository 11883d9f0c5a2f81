// Requests to the application as a whole. The app loop polls QuitRequested() once a frame and ends
// after finishing that frame, so a Quit() from a button's callback never tears the world down
// under the component that called it.
#pragma once

#include "platform/scene/event.h"

namespace kb {

class Application {
 public:
  // Asks the app loop to end after the current frame. Repeated calls are one request.
  static void Quit();
  static bool QuitRequested();
  // The app loop clears the request when it starts, and tests between cases.
  static void ClearQuitRequest();
  // Raised once per request, at the first Quit() (for a sink that flushes, a driver that reports).
  static Event<>& OnQuitRequested();
};

}  // namespace kb
