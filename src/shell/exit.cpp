/*
 * Quits the application and opens web pages through the browser service; a link tests its address
 * once, at start, and deactivates its object when the test fails, so the button is not offered.
 */
#include "shell/exit.h"

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/services/browser.h"
#include "platform/services/build_settings.h"

namespace kb {

void Exit::GameExit() {
  Log::Info("Exit");
  Application::Quit();
}

}  // namespace kb

namespace kb {

std::string Link::Address() const {
  return privacyPolicy ? std::string(BuildSettings::PrivacyPolicyAddress()) : url;
}

void Link::OnStart() {
  if (!Browser::CheckUrl(Address())) Object().SetActive(false);
}

void Link::Go() {
  Browser::Open(url);
}

void Link::GoPrivacy() {
  Browser::Open(BuildSettings::PrivacyPolicyAddress());
}

}  // namespace kb
