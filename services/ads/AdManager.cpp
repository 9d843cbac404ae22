/*
 * Carries the title scene from a cover, through tracking and the server's reply, to running ads
 * and a fading cover; in another scene it goes straight to InitializeAds. The steps are routines
 * that poll flags: TrackingWait starts ServerWait and DestroyInitBg, and ServerWait settles the
 * promotion and starts the ads. Update runs a separate clock that ends the wait for the promotion.
 */
#include "services/ads/AdManager.h"

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/World.h"
#include "flow/AppInit.h"
#include "services/ads/AdBanner.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/JishaAds.h"
#include "services/ads/VideoAds.h"
#include "services/analytics/AppEventsManager.h"
#include "services/analytics/AppTracking.h"
#include "services/analytics/AttributionManager.h"
#include "ui/myFade.h"

namespace soramine {

void AdManager::Awake() {
    if (registered_) return;
    registered_ = KeepSingleInstance();
    if (!registered_) return;
    eng::World& w = world();
    if (w.activeSceneName() != "TitleScene") {
        InitializeAds();
        return;
    }

    eng::GameObject* ui = w.Find("UI");
    try {
        eng::GameObject& cover = w.Instantiate(kCoverTemplate, ui);
        cover.transform().localPosition = {0, 0, 0};
        AppInitBgObj = &cover;
        log().Write("AppInitBg を貼り付け");
    } catch (const std::exception& e) {
        // A failure here does not stop the start-up: AppInitBgObj stays empty and DestroyInitBg
        // later finds nothing to fade.
        log().Line("AppInitBg を作れません: ", e.what());
    }

    apptracking = gameObject().AddComponent<AppTracking>();
    // The clock starts with the tracking wait, not with WebCheck, so seconds spent on tracking and
    // on the server count towards TimeoutSec too.
    timeoutRunning_ = true;
    StartRoutine("TrackingWait", TrackingWait());
}

AppInit* AdManager::Init() const {
    return GetComponent<AppInit>();
}

eng::Routine AdManager::TrackingWait() {
    while (!apptracking || !apptracking->isComplete) {
        log().Write("AppTracking Complete === false");
        co_await eng::WaitSeconds(1);
    }
    log().Write("AppTracking Complete === true");
    // ServerWait is started only together with a newly added AppInit, so one component is not
    // polled by two routines.
    if (!Init()) {
        gameObject().AddComponent<AppInit>();
        StartRoutine("ServerWait", ServerWait());
    }
    StartRoutine("DestroyInitBg", DestroyInitBg());
}

eng::Routine AdManager::ServerWait() {
    for (;;) {
        if (AppInit* init = Init(); init && init->isComplete) {
            log().Write("******サーバーへの接続SUCESS******");
            GetJishaWebview();
            if (init->is_tenjin) attribution = &AttributionManager::Instance(world());
            InitializeAds();
            co_return;
        }
        co_await eng::WaitSeconds(1);
        log().Write("サーバーからのレスポンス待機中");
        // Tested before the increment: with maxcnt at 2, retrycnt is 0, 1, 2 and 3 at the
        // successive tests, so the wait is given up after the fourth one-second pause.
        if (retrycnt > maxcnt) {
            log().Write("******サーバーへの接続不可******");
            log().Write("リトライが2回超えたから通信停止 広告作成");
            // This flag alone releases the cover; DestroyInitBg then asks neither for the reply
            // nor for isWebviewComplete.
            isAppInit_complete = true;
            InitializeAds();
            co_return;
        }
        ++retrycnt;
    }
}

void AdManager::GetJishaWebview() {
    log().Write("GetJishaWebview");
    AppInit* init = Init();
    if (!init || !init->is_jisha_webview) {
        log().Write("自社広告表示しません");
        isWebviewComplete = true;
    } else if (ads_settings::ApplyCheck(world())) {
        log().Write("自社表示しません **訳あり APPLY_CHECK");
        isWebviewComplete = true;
    } else {
        log().Write("自社広告表示します");
        jishaads = &JishaAds::Instance(world());
        StartRoutine("WebCheck", WebCheck());
    }
}

eng::Routine AdManager::WebCheck() {
    // The promotion removes itself once its page is in; an empty reference means it is done.
    while (jishaads && !jishaads->is_Check_load) {
        log().Write("Webcheck 未完了");
        co_await eng::WaitSeconds(kPageCheckSeconds);
    }
    log().Write("Webcheck = ロード完了");
    isWebviewComplete = true;
}

void AdManager::InitializeAds() {
    if (adsInitialised_) return;
    // Set before the SDK answers, so a second call made in the meantime does not initialise it
    // again.
    adsInitialised_ = true;
    eng::World& w = world();
    eng::MainThreadDispatcher* dispatcher = &w.dispatcher();
    eng::Ref<AdManager> self(this);
    AdsSdk::Of(w).Initialize([dispatcher, self] {
        // On the SDK's thread: the managers are made on the main loop.
        dispatcher->Post([self] {
            AdManager* manager = self.get();
            // The manager may have been destroyed between the SDK's callback and this step, which
            // is why a reference is carried and not a bare pointer.
            if (!manager) return;
            manager->adbanner = &AdBanner::Instance(manager->world());
            manager->videoads = &VideoAds::Instance(manager->world());
            // Set last, so whoever sees isAdsReady finds both managers already assigned.
            manager->isAdsReady = true;
            manager->log().Write("広告SDK初期化完了");
        });
    });
    log().Write("メディエーション初期化");
    appevents = &AppEventsManager::Instance(w);
}

void AdManager::Update(float dt) {
    if (!timeoutRunning_) return;
    addTime += dt;
    if (addTime < TimeoutSec) return;
    timeoutRunning_ = false;
    isadtime = true;
    log().Write("タイムアウト Webview チェック終了");
    // Ends only the promotion's part of the wait; the cover still stays until the reply arrives or
    // ServerWait gives up.
    isWebviewComplete = true;
    StopRoutine("WebCheck");
}

eng::Routine AdManager::DestroyInitBg() {
    for (;;) {
        log().Write("DestroyInitBgDestroyInitBgDestroyInitBg");
        AppInit* init = Init();
        const bool appInitDone = init && init->isComplete;
        log().Line("isAppInit_completee == ", isAppInit_complete ? "True" : "False");
        log().Line("AppInitAppInitAppInit == ", appInitDone ? "True" : "False");
        if (isAppInit_complete || (appInitDone && isWebviewComplete)) break;
        co_await eng::WaitSeconds(1);
    }
    log().Write("削除開始");
    if (eng::GameObject* cover = AppInitBgObj.get()) {
        myFade* fade = cover->AddComponent<myFade>();
        fade->isFadeOut = true;
        fade->speed = kCoverFadeSpeed;
        fade->isFinishDestroy = true;
    }
}

}  // namespace soramine
