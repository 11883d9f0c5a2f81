// The menu's exit button and its web links.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace kb {

class Exit : public Component {
 public:
  // Logs "Exit" and quits the application.
  void GameExit();
};

}  // namespace kb
