#pragma once

#include <algorithm>
#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Singleton.h"
#include "engine/time/Routine.h"

namespace soramine {

class AdBanner;
class AppEventsManager;
class AppInit;
class AppTracking;
class AttributionManager;
class JishaAds;
class VideoAds;

// The ad start-up of the title scene: a cover over the title, the tracking step, the start-up
// request and a bounded wait for its reply, the in-house promotion and attribution decisions, the
// ads SDK's initialisation, and the cover's removal. Outside the title scene (and for every later
// title scene) it only initialises the ads once.
class AdManager : public eng::Singleton<AdManager> {
    ENG_COMPONENT(AdManager)
public:
    static void Describe(eng::ClassBuilder<AdManager>& c) {
        c.Field("TimeoutSec", &AdManager::TimeoutSec).Field("maxcnt", &AdManager::maxcnt);
    }

    static constexpr const char* kCoverTemplate = "AppInitBg";
    static constexpr float kCoverFadeSpeed = 0.03f;
    static constexpr float kPageCheckSeconds = 0.1f;

    eng::Ref<eng::GameObject> AppInitBgObj;
    eng::Ref<AppTracking> apptracking;
    eng::Ref<AttributionManager> attribution;
    eng::Ref<AppEventsManager> appevents;
    eng::Ref<JishaAds> jishaads;
    eng::Ref<VideoAds> videoads;
    eng::Ref<AdBanner> adbanner;
    bool isAppInit_complete = false;  // the wait for the server was given up
    bool isWebviewComplete = false;   // the promotion decision is done
    bool isadtime = false;
    float addTime = 0;
    float TimeoutSec = 3;
    int retrycnt = 0;
    int maxcnt = 2;
    // The SDK reported its initialisation and the banner and video managers exist.
    bool isAdsReady = false;

    void Awake() override;
    void Update(float dt) override;
    // Its Update only counts the web check's time-out while it runs.
    bool IsIdle() const override { return !timeoutRunning_; }
    // While the time-out counts, only its end changes anything.
    double NextChangeIn() const override {
        return timeoutRunning_ ? std::max(0.0, static_cast<double>(TimeoutSec - addTime))
                               : Component::NextChangeIn();
    }

private:
    AppInit* Init() const;
    eng::Routine TrackingWait();
    eng::Routine ServerWait();
    eng::Routine WebCheck();
    eng::Routine DestroyInitBg();
    void GetJishaWebview();
    void InitializeAds();

    bool registered_ = false;
    bool adsInitialised_ = false;
    bool timeoutRunning_ = false;
};

}  // namespace soramine
