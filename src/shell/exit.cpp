#include "shell/exit.h"

#include "platform/scene/log.h"
#include "platform/services/application.h"

namespace kb {

void Exit::GameExit() {
  Log::Info("Exit");
  Application::Quit();
}

}  // namespace kb
