#pragma once

#include <memory>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Event.h"
#include "engine/object/Singleton.h"
#include "services/ads/AdsSdk.h"

namespace soramine {

// The bottom banner (every stage scene) and the bottom rectangle banner (the result window).
// Both are loaded when the manager is created and stay hidden until shown; while the server's
// review flag is set they are never shown.
class AdBanner : public eng::Singleton<AdBanner> {
    ENG_COMPONENT(AdBanner)
public:
    enum class BANNER_RESULT { SUCESS = 0, STOP = 1, FAILED = 2 };
    enum class RECT_BANNER_RESULT { SUCESS = 0, STOP = 1, FAILED = 2 };

    static void Describe(eng::ClassBuilder<AdBanner>& c) {
        c.Op("BannerShow", &AdBanner::BannerShow)
            .Op("BannerHide", &AdBanner::BannerHide)
            .Op("RectBannerShow", &AdBanner::RectBannerShow)
            .Op("RectBannerHide", &AdBanner::RectBannerHide);
    }

    std::unique_ptr<BannerAd> bannerView;
    std::unique_ptr<BannerAd> rectbannerView;
    BANNER_RESULT isBannerComplete = BANNER_RESULT::STOP;
    RECT_BANNER_RESULT isRectBannerComplete = RECT_BANNER_RESULT::STOP;
    eng::Event<BANNER_RESULT> onBannerHandler;
    eng::Event<RECT_BANNER_RESULT> onRectBannerHandler;

    void BannerShow();
    void BannerHide();
    void RectBannerShow();
    void RectBannerHide();

    void Awake() override;

private:
    bool initialised_ = false;
};

}  // namespace soramine
