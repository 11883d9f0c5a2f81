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

namespace kb {

// A button's web page. The privacy policy's address is a build setting; a link without an
// address (or with one the browser would refuse) hides its button before the first frame.
class Link : public Component {
 public:
  std::string url;
  bool privacyPolicy = false;  // opens the privacy policy's address rather than `url`

  void OnStart() override;
  void Go();
  void GoPrivacy();
  // The address this link's button opens.
  std::string Address() const;
};

}  // namespace kb
