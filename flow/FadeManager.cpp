/*
 * Changes scenes under a full-screen coloured overlay and fades single images out. The routines
 * move fadeAlpha frame by frame, and the drawer registered in Awake paints it while isFading is
 * set. LoadScene goes through FadeOutAndLoad to OnSceneLoaded, which either fades in at once or
 * first shows an interstitial and fades in when its result arrives. MiniLoadScene keeps both fades
 * in one routine, and its load handler only slides the screen up. A scene without a usable layout
 * is not loaded; the current one is uncovered and SceneMissingHandler is raised.
 */
#include "flow/FadeManager.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/OverlayLayer.h"
#include "engine/scene/LayoutSource.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "services/ads/AdBanner.h"
#include "services/analytics/AnalyticsEvents.h"

namespace soramine {

bool FadeManager::IsFrameScene(const std::string& scene) {
    return scene == "StageSelectScene" || scene == "TitleScene" || scene == "OpeningScene" ||
           scene == "EndingScene";
}

void FadeManager::Awake() {
    // An instance that is not the one kept must not register a drawer, or the overlay would be
    // painted twice.
    if (initialised_ || !KeepSingleInstance()) return;
    initialised_ = true;
    eng::OverlayLayer::Of(world()).Add(*this, [this](std::vector<eng::OverlayDraw>& out) {
        // While the interstitial is up it covers the screen itself; the overlay stays set
        // underneath it and is drawn again once the advertisement has gone.
        if (!isFading || waitingForInterstitial_) return;
        eng::Color color = fadeColor;
        color.a = std::clamp(fadeAlpha, 0.0f, 1.0f);
        out.push_back(eng::OverlayDraw{color});
    });
}

bool FadeManager::SceneExists(const std::string& scene) {
    const eng::LayoutSource* layouts = world().layoutSource();
    // With no layout source there is nothing to check against, so the scene is taken to exist.
    // Damage below only chooses the log line; a broken layout and an absent one both give false.
    if (!layouts || layouts->Read(eng::LayoutSource::Kind::Scene, scene)) return true;
    if (auto damage = layouts->Damage(eng::LayoutSource::Kind::Scene, scene))
        log().Line("シーンが壊れています: ", scene, " (", *damage, ")");
    else
        log().Line("シーンがありません: ", scene);
    return false;
}

// ---------------------------------------------------------------- fade to black and load

void FadeManager::LoadScene(const std::string& scene, float interval) {
    OldScene = world().activeSceneName();
    if (AdBanner* banner = AdBanner::Registered(world())) banner->BannerHide();
    StartRoutine("FadeOutAndLoad", FadeOutAndLoad(scene, interval));
}

eng::Routine FadeManager::FadeOutAndLoad(std::string scene, float interval) {
    isFading = true;
    // t is tested before each step, so the last alpha can fall short of 1: with interval 1 and
    // frames of 0.3 s it runs 0, 0.3, 0.6, 0.9, and then t = 1.2 ends the loop. An interval of 0
    // still enters once, with alpha 1 and no division by zero.
    for (float t = 0; t <= interval;) {
        fadeAlpha = interval > 0 ? t / interval : 1;
        t += world().clock().deltaTime();
        co_await eng::NextFrame();
    }
    if (!SceneExists(scene)) {
        // Stay where we are rather than fail the load: uncover the current scene again.
        StartFadeIn(scene);
        co_return;
    }
    // Removing first keeps a single subscription even if an earlier change left one behind;
    // otherwise the after-load step would run twice for one load.
    world().sceneLoaded.Remove(this, &FadeManager::OnSceneLoaded);
    world().sceneLoaded.Add(this, &FadeManager::OnSceneLoaded);
    world().LoadScene(scene);
}

void FadeManager::OnSceneLoaded(const std::string& /*scene*/) {
    world().sceneLoaded.Remove(this, &FadeManager::OnSceneLoaded);
    log().Write("OnSceneLoadedOnSceneLoaded");
    NowScene = world().activeSceneName();
    if (IsFrameScene(NowScene)) {
        // Drops a request made by the scene being left, so it does not carry over to a later
        // chapter.
        isInterstitial = false;
    } else if (isInterstitial) {
        VideoAds& ads = VideoAds::Instance(world());
        if (ads.isAvailable_Interstitial()) {
            // The screen stays covered until the advertisement reports back.
            waitingForInterstitial_ = true;
            ads.InterstitialShow();
            ads.onInterstitialHandler.Remove(this, &FadeManager::OnInterstitialResult);
            ads.onInterstitialHandler.Add(this, &FadeManager::OnInterstitialResult);
            return;
        }
        log().Write("インタースティシャル動画在庫なし");
        // isInterstitial stays set here, so the request is still open at the next arrival.
        StartFadeIn();
        return;
    }
    log().Write("インステ動画再生しません。");
    StartFadeIn();
}

void FadeManager::OnInterstitialResult(VideoAds::INTERSTITIAL_RESULT result) {
    if (VideoAds* ads = VideoAds::Registered(world())) {
        ads->onInterstitialHandler.Remove(this, &FadeManager::OnInterstitialResult);
    }
    log().Line("INTERSTITIAL_RESULT === ", VideoAds::Name(result));
    waitingForInterstitial_ = false;
    // The request is spent whatever the result. CLOSE alone is also reported to analytics; both
    // branches uncover the screen, without which the player would be left looking at the overlay.
    isInterstitial = false;
    if (result == VideoAds::INTERSTITIAL_RESULT::CLOSE) {
        log().Write("Interstitial動画再生 Close。");
        StartFadeIn();
        analytics::FireDesignEvent(world(), "InterstitiailCall");
    } else {
        log().Write("Interstitial動画再生できません。");
        StartFadeIn();
    }
}

void FadeManager::StartFadeIn(std::string missingScene) {
    StartRoutine("FadeIn", FadeIn(std::move(missingScene)));
}

eng::Routine FadeManager::FadeIn(std::string missingScene) {
    for (float t = 0; t <= kFadeInSeconds;) {
        // There is no division by the duration because kFadeInSeconds is 1. With 2, the alpha
        // would reach 0 halfway and the drawer would clamp the rest.
        fadeAlpha = 1 - t;
        t += world().clock().deltaTime();
        co_await eng::NextFrame();
    }
    // Cleared before the handlers run, so one that starts a new change has its isFading left set.
    isFading = false;
    if (!missingScene.empty()) SceneMissingHandler.Raise(missingScene);
}

// ---------------------------------------------------------------- mini-game change

void FadeManager::MiniLoadScene(const std::string& scene, float interval) {
    log().Write("MiniLoadScene");
    StartRoutine("MiniLoadScene", MiniFadeAndLoad(scene, interval));
}

eng::Routine FadeManager::MiniFadeAndLoad(std::string scene, float interval) {
    log().Write("TransSceneMiniTransSceneMini");
    fadeColor = eng::kWhite;
    isFading = true;
    for (float t = 0; t <= interval;) {
        fadeAlpha = interval > 0 ? t / interval : 1;
        t += world().clock().deltaTime();
        co_await eng::NextFrame();
    }
    // Kept for the end of the routine: the white is faded away again whether or not the scene was
    // found, and the missing name is raised only after that.
    const bool exists = SceneExists(scene);
    if (exists) {
        world().sceneLoaded.Remove(this, &FadeManager::OnMinigameSceneLoaded);
        world().sceneLoaded.Add(this, &FadeManager::OnMinigameSceneLoaded);
        world().LoadScene(scene);
    }
    for (float t = 0; t <= interval;) {
        fadeAlpha = interval > 0 ? 1 - t / interval : 0;
        t += world().clock().deltaTime();
        co_await eng::NextFrame();
    }
    isFading = false;
    // The colour is shared with LoadScene, which does not set it and relies on finding black here.
    fadeColor = eng::kBlack;
    if (!exists) SceneMissingHandler.Raise(scene);
}

void FadeManager::OnMinigameSceneLoaded(const std::string& /*scene*/) {
    world().sceneLoaded.Remove(this, &FadeManager::OnMinigameSceneLoaded);
    log().Write("OnMinigameSceneLoadedOnMinigameSceneLoadedOnMinigameSceneLoaded");
    eng::GameObject* ui = world().Find("UI");
    eng::GameObject* screen = ui ? ui->Find("Screen") : nullptr;
    if (!screen) {
        log().Write("UI/Screen がないのでスライドしません");
        return;
    }
    // Moved below its resting place before the tween starts, so the slide runs from y = -1000 up
    // to 0. Without UI/Screen the scene simply appears in place.
    screen->transform().localPosition = {0, kMiniScreenStartY, 0};
    world().tweens().MoveLocal(screen, {0, 0, 10}, 1);
    log().Write("ミニゲームシーン遷移完了");
}

// ---------------------------------------------------------------- image fade-out

void FadeManager::FadeOutImage(eng::Image* image, float interval) {
    StartRoutine("FadeOutImage", FadeImage(eng::Ref<eng::Image>(image), interval));
}

eng::Routine FadeManager::FadeImage(eng::Ref<eng::Image> image, float interval) {
    isFading = true;
    for (float t = 0; t <= interval;) {
        // The image is fetched from its Ref at each step because it may go away during the fade.
        // The loop runs on regardless, so CompleteFadeOutHandler is still raised for those waiting
        // on it.
        if (eng::Image* target = image.get()) target->SetAlpha(interval > 0 ? 1 - t / interval : 0);
        t += world().clock().deltaTime();
        co_await eng::NextFrame();
    }
    // The steps stop just short of the end; finish fully transparent.
    if (eng::Image* target = image.get()) target->SetAlpha(0);
    isFading = false;
    CompleteFadeOutHandler.Raise();
}

}  // namespace soramine
