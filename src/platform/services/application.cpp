#include "platform/services/application.h"

#include "platform/scene/log.h"

namespace kb {

namespace {
// Main thread only, like the rest of the engine.
bool quitRequested = false;
}  // namespace

void Application::Quit() {
  if (quitRequested) return;
  quitRequested = true;
  Log::Info("Quit requested");
  OnQuitRequested().Raise();
}

bool Application::QuitRequested() {
  return quitRequested;
}

void Application::ClearQuitRequest() {
  quitRequested = false;
}

Event<>& Application::OnQuitRequested() {
  static Event<> event;
  return event;
}

}  // namespace kb
