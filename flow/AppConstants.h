#pragma once

#include <array>
#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace soramine {

// The app's constants and its settings, readable without the app controller (MainController, which
// carries them too): the folders that only need a constant or a setting depend on this alone.
struct AppConstants {
    // The project version of CMakeLists.txt, given to every target as SORAMINE_VERSION.
    static constexpr std::string_view VERSION = SORAMINE_VERSION;
    static constexpr std::string_view DB_VERSION = "1.0.0";
    static constexpr std::string_view APPNAME = "ソラミネ";
    static constexpr std::string_view APPNAMEEN = "kalvet";
    // The start of the share text; the store page follows it.
    static constexpr std::string_view SNSMESSAGE = "ノベル謎解き脱出ゲーム\nソラミネ\nアプリURL = ";

    // The chapter titles, index = stage number - 1.
    static constexpr std::array<std::string_view, 23> TITLES = {
        "彼女のいない朝", "彼女のお見舞い",   "彼女の欲しいもの", "病室での生活",     "体調の悪い日",
        "郵便物",         "普通の暮らし",     "二人の洗濯物",     "一人きりの部屋",   "病室での仕事",
        "たくさんの薬",   "かわいい洋服",     "彼女とのメール",   "パンクした自転車", "二人の写真",
        "彼女の病室",     "僕からの招待状",   "彼女への贈り物",   "彼女のアルバム",   "指輪",
        "好きな音楽",     "衣装屋からの電話", "二人だけの結婚式",
    };
    static constexpr int kStageCount = static_cast<int>(TITLES.size());
    // The title of chapter `stageNo` (1 to 23); empty for any other number.
    static constexpr std::string_view Title(int stageNo) {
        return stageNo >= 1 && stageNo <= kStageCount ? TITLES[static_cast<std::size_t>(stageNo - 1)]
                                                      : std::string_view{};
    }

    // The pack entry of the configuration.
    static constexpr std::string_view kConfigEntry = "config/app";
    // Setting keys.
    static constexpr std::string_view kBundleKey = "BUNDLE";
    static constexpr std::string_view kDomainKey = "DOMAIN";
    static constexpr std::string_view kMailKey = "MAIL_ADDRESS";
    static constexpr std::string_view kIosStoreKey = "iOS_STORE_URL";
    static constexpr std::string_view kAndroidStoreKey = "ANDROID_STORE_URL";
    static constexpr std::string_view kLineKey = "LINE_URL";
    static constexpr std::string_view kTwitterKey = "TWITTER_URL";
    static constexpr std::string_view kPrivacyKey = "PRIVASY_URL";
    static constexpr std::string_view kSheetIdKey = "SHEET_ID";
    static constexpr std::string_view kSheetHostKey = "SHEET_HOST";
    static constexpr std::string_view kAttributionKeyKey = "TENJIN_API_KEY";
    static constexpr std::string_view kCaFileKey = "CA_FILE";
    static constexpr std::array<std::string_view, 8> kAdUnitKeys = {
        "AD_UNIT_IOS_REWARDED",   "AD_UNIT_IOS_INTERSTITIAL",   "AD_UNIT_IOS_BANNER",
        "AD_UNIT_IOS_RECTBANNER", "AD_UNIT_ANDROID_REWARDED",   "AD_UNIT_ANDROID_INTERSTITIAL",
        "AD_UNIT_ANDROID_BANNER", "AD_UNIT_ANDROID_RECTBANNER",
    };

    // A setting: the stored setting when it is not empty, else the configuration's value, else
    // empty. Needs no MainController; reads the world's asset pack.
    static std::string Setting(eng::World& world, std::string_view key);
};

}  // namespace soramine
