// Values fixed when the game is built (CMake cache variables, empty by default): the ad key, the
// ad unit ids and web addresses. They are configuration, not code, and never logged.
#pragma once

#include <string_view>

namespace kb {

struct BuildSettings {
  static std::string_view AdKey();                 // KB_AD_KEY
  static std::string_view InterstitialAdUnit();    // KB_AD_INTERSTITIAL_UNIT
  static std::string_view RewardedAdUnit();        // KB_AD_REWARDED_UNIT
  static std::string_view BannerAdUnit();          // KB_AD_BANNER_UNIT
  static std::string_view PrivacyPolicyAddress();  // KB_PRIVACY_URL
};

}  // namespace kb
