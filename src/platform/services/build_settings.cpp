// The only file compiled with the settings' definitions, so that changing one rebuilds one file.
#include "platform/services/build_settings.h"

#ifndef KB_AD_KEY
#define KB_AD_KEY ""
#endif
#ifndef KB_AD_INTERSTITIAL_UNIT
#define KB_AD_INTERSTITIAL_UNIT ""
#endif
#ifndef KB_AD_REWARDED_UNIT
#define KB_AD_REWARDED_UNIT ""
#endif
#ifndef KB_AD_BANNER_UNIT
#define KB_AD_BANNER_UNIT ""
#endif
#ifndef KB_PRIVACY_URL
#define KB_PRIVACY_URL ""
#endif

namespace kb {

std::string_view BuildSettings::AdKey() {
  return KB_AD_KEY;
}
std::string_view BuildSettings::InterstitialAdUnit() {
  return KB_AD_INTERSTITIAL_UNIT;
}
std::string_view BuildSettings::RewardedAdUnit() {
  return KB_AD_REWARDED_UNIT;
}
std::string_view BuildSettings::BannerAdUnit() {
  return KB_AD_BANNER_UNIT;
}
std::string_view BuildSettings::PrivacyPolicyAddress() {
  return KB_PRIVACY_URL;
}

}  // namespace kb
