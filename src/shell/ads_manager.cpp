#include "shell/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/slow_motion.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/services/ad_service.h"
#include "platform/services/build_settings.h"

namespace kb {

namespace {

SlowMotion* MainSlowMotion() {
  Camera* camera = GlobalSetting::mainCamera.Get();
  return camera ? camera->Get<SlowMotion>() : nullptr;
}

void SetWorldStopped(bool stopped) {
  if (SlowMotion* slowMotion = MainSlowMotion()) slowMotion->stopTime = stopped;
}

// A build setting left empty keeps the value the scene gave (tests give their own unit).
void AssignSetting(std::string& field, std::string_view setting) {
  if (!setting.empty()) field = setting;
}

}  // namespace

void AdsManager::DeclareMessages(Messages<AdsManager>& m) {
  m.On("LoadInterstitial", &AdsManager::LoadInterstitial);
}

void AdsManager::OnStart() {
  Initialized();
}

void AdsManager::Initialized() {
  AssignSetting(adUnitInterId, BuildSettings::InterstitialAdUnit());
  AssignSetting(adUnitRewardId, BuildSettings::RewardedAdUnit());
  AssignSetting(adUnitBannerId, BuildSettings::BannerAdUnit());
  AdService& ads = AdService::Get();
  if (ads.IsInitialized()) {
    // A later game scene: the service is running. An ad loaded for the earlier scene is still
    // there; when there is none (its retries died with that scene) this scene asks for one, or
    // it would never see an ad.
    InitializeInterstitialAds();
    if (!ads.IsInterstitialReady(adUnitInterId)) LoadInterstitial();
    return;
  }
  Ref<AdsManager> self = this;
  ads.OnInitialized.Subscribe(self, [self] {
    self->InitializeInterstitialAds();
    self->LoadInterstitial();
  });
  ads.Initialize({.key = std::string(BuildSettings::AdKey()), .userId = kUserId});
}

// The subscriptions end with this component: the service's events drop dead subscribers.
void AdsManager::InitializeInterstitialAds() {
  if (subscribed_) return;
  subscribed_ = true;
  AdService& ads = AdService::Get();
  Ref<AdsManager> self = this;
  ads.OnLoaded.Subscribe(self, [self](const std::string& unit) { self->OnInterstitialLoadedEvent(unit); });
  ads.OnLoadFailed.Subscribe(self, [self](const std::string& unit, const std::string& error) {
    self->OnInterstitialFailedEvent(unit, error);
  });
  ads.OnDisplayFailed.Subscribe(self, [self](const std::string& unit, const std::string& error) {
    self->InterstitialFailedToDisplayEvent(unit, error);
  });
  ads.OnDismissed.Subscribe(self,
                            [self](const std::string& unit) { self->OnInterstitialDismissedEvent(unit); });
  ads.OnClicked.Subscribe(self, [self](const std::string& unit) { self->OnInterstitialClickedEvent(unit); });
}

void AdsManager::OnFrame() {
  if (ticker > 0 && !isStopped) ticker -= World::Get().time.unscaledDeltaTime;
}

void AdsManager::ShowAd() {
  if (ticker <= 0) ShowInterstitial();
}

bool AdsManager::isInterVideoAvailable() const {
  return AdService::Get().IsInterstitialReady(adUnitInterId);
}

void AdsManager::LoadInterstitial() {
  AdService::Get().LoadInterstitial(adUnitInterId);
}

void AdsManager::ShowInterstitial() {
  // None ready: the cool-down stays run out, so the next request tries again.
  if (isStopped || !isInterVideoAvailable()) return;
  SetWorldStopped(true);
  isStopped = true;
  AdService::Get().ShowInterstitial(adUnitInterId);
  ticker = kCoolDownSeconds;
}

float AdsManager::RetryDelay(int32_t failures) {
  return std::exp2(float(std::clamp(failures, 0, kMaxRetryDoublings)));
}

void AdsManager::OnInterstitialLoadedEvent(const std::string& adUnitId) {
  if (adUnitId == adUnitInterId) retryInterAttempt = 0;
}

void AdsManager::OnInterstitialFailedEvent(const std::string& adUnitId, const std::string&) {
  if (adUnitId != adUnitInterId) return;
  retryInterAttempt++;
  Invoke("LoadInterstitial", RetryDelay(retryInterAttempt));  // game time: waits while paused
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string& adUnitId, const std::string&) {
  if (adUnitId != adUnitInterId || !isStopped) return;
  ResumeWorld();
  LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string& adUnitId) {
  if (adUnitId != adUnitInterId || !isStopped) return;
  Log::Info("OnInterstitialDismissedEvent");
  ResumeWorld();
  LoadInterstitial();
}

void AdsManager::OnInterstitialClickedEvent(const std::string&) {}

void AdsManager::ResumeWorld() {
  isStopped = false;
  SetWorldStopped(false);  // the time-scale controller eases back to its own target
}

}  // namespace kb
