// AdsManager: the interstitial ads, on the main camera. This much serves the time buttons: an ad
// is shown on request once the cool-down has run out and one is ready, freezing the world while it
// is on screen. Starting the ad service and loading ads with their retries belong to the app
// shell's start-up and are not here yet, so until then no ad is ever ready.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace kb {

class AdsManager : public Component {
 public:
  static constexpr float kCoolDownSeconds = 180;  // unscaled seconds between two ads

  std::string adUnitId = "interstitial";
  float ticker = 0;  // seconds of cool-down left, counted down on unscaled time while no ad shows

  void OnCreate() override;
  void OnFrame() override;

  // Shows an ad when the cool-down is over and one is ready: the main camera's SlowMotion gets
  // stopTime until the ad is dismissed or fails to show. Otherwise nothing.
  void ShowAd();

 private:
  void Release();
  bool showing_ = false;
};

}  // namespace kb
