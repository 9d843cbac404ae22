#pragma once

#include <string>

namespace eng {
class World;
}

namespace soramine {

// How the local ads stand-in behaves, from the stored setting "ADS_MODE":
//   "fill"   (default) every ad loads and shows;
//   "nofill" no ad ever loads (banners, rewarded videos and interstitials report no fill);
//   "fail"   ads load, but full-screen ads fail to show and banners fail to load.
enum class AdsMode { Fill, NoFill, Fail };

// The four ad units of this platform (Android): rewarded video, interstitial, banner, rectangle.
struct AdUnitIds {
    std::string rewarded;
    std::string interstitial;
    std::string banner;
    std::string rectBanner;
};

// Where the ads code reads its configuration: the unit ids and the review flag belong to the app
// constants (MainController: the app configuration, overridable by stored settings).
namespace ads_settings {

inline constexpr const char* kModeKey = "ADS_MODE";

// Stored-setting keys of the eight ad-unit ids (iOS and Android, four formats each).
inline constexpr const char* kIosRewardedKey = "AD_UNIT_IOS_REWARDED";
inline constexpr const char* kIosInterstitialKey = "AD_UNIT_IOS_INTERSTITIAL";
inline constexpr const char* kIosBannerKey = "AD_UNIT_IOS_BANNER";
inline constexpr const char* kIosRectBannerKey = "AD_UNIT_IOS_RECTBANNER";
inline constexpr const char* kAndroidRewardedKey = "AD_UNIT_ANDROID_REWARDED";
inline constexpr const char* kAndroidInterstitialKey = "AD_UNIT_ANDROID_INTERSTITIAL";
inline constexpr const char* kAndroidBannerKey = "AD_UNIT_ANDROID_BANNER";
inline constexpr const char* kAndroidRectBannerKey = "AD_UNIT_ANDROID_RECTBANNER";

// Unknown or absent values read as Fill.
AdsMode Mode(eng::World& world);
AdsMode ParseMode(const std::string& text);

// The Android four (the ones the game uses), each from the app's setting of that key (stored
// setting, else the packed configuration) or, when it has none, its shipped default.
AdUnitIds UnitIds(eng::World& world);
AdUnitIds DefaultUnitIds();

// The server's review flag (MainController.APPLY_CHECK): while set, banners stay hidden.
bool ApplyCheck(eng::World& world);
void SetApplyCheck(eng::World& world, bool on);

}  // namespace ads_settings

}  // namespace soramine
