#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Singleton.h"
#include "flow/AppConstants.h"

namespace eng {
class AssetPack;
}

namespace soramine {

// The app-wide constants (AppConstants) and the asset pack, one per run. The constants marked as
// settings come from the configuration "config/app" of the asset pack (data/config/app.json); a
// non-empty stored setting of the same key overrides it (docs/app-config.md lists the keys).
class MainController : public eng::Singleton<MainController>, public AppConstants {
    ENG_COMPONENT(MainController)
public:
    static void Describe(eng::ClassBuilder<MainController>&) {}

    // The loaded asset pack, shared by everyone; null until ready. The platform owns it and lends
    // it to the world, so it is read from there rather than kept.
    eng::AssetPack* myresources() const;
    bool isReady = false;

    std::string BUNDLE;
    std::string DOMAIN;
    std::string MAIL_ADDRESS;
    std::string iOS_STORE_URL;
    std::string ANDROID_STORE_URL;
    std::string LINE_URL;
    std::string TWITTER_URL;
    std::string PRIVASY_URL;
    std::string iOS_REWARDED_ID, iOS_INTERSTITIAL_ID, iOS_BANNER_ID, iOS_RECTBANNER_ID;
    std::string ANDROID_REWARDED_ID, ANDROID_INTERSTITIAL_ID, ANDROID_BANNER_ID, ANDROID_RECTBANNER_ID;
    std::string SHEET_ID;
    // The server's review flag: banners and the in-house promotion stay hidden while set.
    bool APPLY_CHECK = false;

    // The install-attribution key; kept out of every log line.
    std::string AttributionApiKey() const;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    // Its Update only waits for the asset pack.
    bool IsIdle() const override { return !initialised_ || isReady; }

    // Reads every setting again (after the stored settings or the pack changed).
    void LoadSettings();

private:
    void TakeAssetPack();

    bool initialised_ = false;
    bool waitLogged_ = false;
};

}  // namespace soramine
