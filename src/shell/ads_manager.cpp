#include "shell/ads_manager.h"

#include "core/global_setting.h"
#include "core/slow_motion.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/services/ad_service.h"

namespace kb {

namespace {

SlowMotion* MainSlowMotion() {
  Camera* camera = GlobalSetting::mainCamera.Get();
  return camera ? camera->Get<SlowMotion>() : nullptr;
}

}  // namespace

void AdsManager::OnCreate() {
  AdService& ads = AdService::Get();
  Ref<Component> self(this);
  ads.OnDismissed.Subscribe(self, [this](const std::string& unit) {
    if (unit == adUnitId) Release();
  });
  ads.OnDisplayFailed.Subscribe(self, [this](const std::string& unit, const std::string&) {
    if (unit == adUnitId) Release();
  });
}

void AdsManager::OnFrame() {
  if (!showing_ && ticker > 0) ticker -= World::Get().time.unscaledDeltaTime;
}

void AdsManager::ShowAd() {
  AdService& ads = AdService::Get();
  if (ticker > 0 || showing_ || !ads.IsInterstitialReady(adUnitId)) return;
  if (SlowMotion* slowMotion = MainSlowMotion()) slowMotion->stopTime = true;
  showing_ = true;
  ticker = kCoolDownSeconds;
  ads.ShowInterstitial(adUnitId);
}

void AdsManager::Release() {
  if (!showing_) return;
  showing_ = false;
  if (SlowMotion* slowMotion = MainSlowMotion()) slowMotion->stopTime = false;
}

}  // namespace kb
