/*
 * Creates a strip banner and a rectangle banner once, starts both loads and keeps them hidden
 * until a caller shows them. Load results go from the SDK's listener through the dispatcher to the
 * main thread, where they set the result field and then raise the matching event. The show methods
 * do nothing but log while ApplyCheck holds; the hide methods have no such test.
 */
#include "services/ads/AdBanner.h"

#include <functional>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/World.h"
#include "services/ads/AdsSettings.h"

namespace soramine {

void AdBanner::Awake() {
    if (initialised_ || !KeepSingleInstance()) return;
    initialised_ = true;
    log().Write("バナー初期化");
    AdsSdk& sdk = AdsSdk::Of(world());
    AdUnitIds ids = ads_settings::UnitIds(world());
    eng::MainThreadDispatcher* dispatcher = &world().dispatcher();
    std::shared_ptr<eng::LifeToken> life = lifeToken();
    // Listeners run on the SDK's thread; the results are taken on the main thread.
    auto post = [dispatcher, life, this](std::function<void(AdBanner&)> fn) {
        dispatcher->Post([life, this, fn = std::move(fn)] {
            // The token is tested first, so destroyPending() is not called through a pointer to a
            // component that is already gone.
            if (life->alive && !destroyPending()) fn(*this);
        });
    };

    BannerListener banner;
    banner.onLoaded = [post] {
        post([](AdBanner& a) {
            a.log().Write("バナーの読み込みが完了しました。");
            // Set before the event is raised, so a handler that reads the field finds the new
            // result.
            a.isBannerComplete = BANNER_RESULT::SUCESS;
            a.onBannerHandler.Raise(BANNER_RESULT::SUCESS);
        });
    };
    banner.onFailedToLoad = [post](const AdError& error) {
        // The error is copied into the posted step, which runs after the listener has returned and
        // its reference may have ended.
        post([error](AdBanner& a) {
            a.log().Line("バナーの読み込みに失敗しました。", error.message);
            a.isBannerComplete = BANNER_RESULT::FAILED;
            a.onBannerHandler.Raise(BANNER_RESULT::FAILED);
        });
    };
    bannerView = sdk.CreateBanner(ids.banner, BannerSize::Banner, AdPosition::Bottom, std::move(banner));
    bannerView->Load();
    // Has to follow the assignment of bannerView: with a null handle BannerHide only logs.
    BannerHide();

    BannerListener rect;
    rect.onLoaded = [post] {
        post([](AdBanner& a) {
            a.log().Write("レクタングルバナーの読み込みが完了しました。");
            a.isRectBannerComplete = RECT_BANNER_RESULT::SUCESS;
            a.onRectBannerHandler.Raise(RECT_BANNER_RESULT::SUCESS);
        });
    };
    rect.onFailedToLoad = [post](const AdError& error) {
        post([error](AdBanner& a) {
            a.log().Line("レクタングルバナーの読み込みに失敗しました。", error.message);
            a.isRectBannerComplete = RECT_BANNER_RESULT::FAILED;
            a.onRectBannerHandler.Raise(RECT_BANNER_RESULT::FAILED);
        });
    };
    rectbannerView =
        sdk.CreateBanner(ids.rectBanner, BannerSize::MediumRectangle, AdPosition::Bottom, std::move(rect));
    rectbannerView->Load();
    RectBannerHide();
}

void AdBanner::BannerShow() {
    log().Write("バナー表示");
    if (ads_settings::ApplyCheck(world())) return;
    if (bannerView) bannerView->Show();
}

void AdBanner::BannerHide() {
    log().Write("バナー非表示");
    if (bannerView) bannerView->Hide();
}

void AdBanner::RectBannerShow() {
    log().Write("レクタングルバナー表示");
    if (ads_settings::ApplyCheck(world())) return;
    if (rectbannerView) rectbannerView->Show();
}

void AdBanner::RectBannerHide() {
    log().Write("レクタングルバナー非表示");
    if (rectbannerView) rectbannerView->Hide();
}

}  // namespace soramine
