// AdsManager: the interstitial ads, on the main camera of the game scene. An ad shows at natural
// breaks (pause, every third spawn, clearing the world) only once the cool-down in real time has
// run out: none in a game scene's first 300 s, then at most one per 180 s. While an ad is on screen
// the world is stopped through the main camera's SlowMotion and the cool-down stands still.
//
// The ad service is initialised once per process, by the first game scene. A load that fails is
// tried again after 2, 4, 8, ... up to 64 s of game time. The ad key and the ad unit ids are build
// settings; without them no ad is ever ready and the loads keep failing quietly.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/component.h"

namespace kb {

class AdsManager : public Component {
 public:
  static constexpr float kFirstCoolDownSeconds = 300;  // real seconds before a scene's first ad
  static constexpr float kCoolDownSeconds = 180;       // real seconds between two ads
  static constexpr int kMaxRetryDoublings = 6;         // the retry wait stops growing at 2^6 = 64 s
  static constexpr const char* kUserId = "USER_ID";

  float ticker = kFirstCoolDownSeconds;  // cool-down left; at or below 0 an ad may show
  bool isStopped = false;                // an ad is on screen
  std::string adUnitInterId;             // the build settings replace these three at start, when set
  std::string adUnitRewardId;            // stored for the other ad kinds, which the game does not show
  std::string adUnitBannerId;
  int32_t retryInterAttempt = 0;  // load failures since the last successful load

  static void DeclareMessages(Messages<AdsManager>& m);

  void OnStart() override;  // Initialized()
  void OnFrame() override;

  // Shows an interstitial when the cool-down has run out; otherwise nothing.
  void ShowAd();
  // Whether an interstitial is loaded.
  bool isInterVideoAvailable() const;

  // The start: the ad unit ids from the build settings, then the ad service started or joined.
  void Initialized();
  void InitializeInterstitialAds();
  void LoadInterstitial();
  void ShowInterstitial();

  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& error);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const std::string& error);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnInterstitialClickedEvent(const std::string& adUnitId);

  // Seconds before the next try after `failures` load failures in a row.
  static float RetryDelay(int32_t failures);

 private:
  void ResumeWorld();
  bool subscribed_ = false;
};

}  // namespace kb
