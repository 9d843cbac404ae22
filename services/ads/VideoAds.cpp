/*
 * Keeps rewarded videos and interstitials loaded, shows them, and reports how each show ended
 * through onRewardHandler and onInterstitialHandler. Each kind has two places: the ad waiting to
 * be shown and the one on show, each with the generation number it was created under. SDK events
 * come in on another thread, are posted to the main thread, and are dropped there if their
 * generation no longer matches. Failed loads go through Retry, and the sound is muted while an ad
 * is open.
 */
#include "services/ads/VideoAds.h"

#include "audio/SoundManager.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/World.h"
#include "services/ads/AdsSettings.h"

namespace soramine {

namespace {

// Routines are stopped and started by these names, so a new wait replaces a pending one. The two
// kinds have separate names and do not cancel each other's pause.
constexpr const char* kRewardRetryPause = "RewardRetryPause";
constexpr const char* kInterstitialRetryPause = "InterstitialRetryPause";
constexpr const char* kLateReward = "LateReward";

}  // namespace

std::string_view VideoAds::Name(REWARD_RESULT result) {
    switch (result) {
        case REWARD_RESULT::SUCESS:
            return "SUCESS";
        case REWARD_RESULT::STOP:
            return "STOP";
        case REWARD_RESULT::FAILED:
            return "FAILED";
    }
    return "?";
}

std::string_view VideoAds::Name(INTERSTITIAL_RESULT result) {
    switch (result) {
        case INTERSTITIAL_RESULT::CLOSE:
            return "CLOSE";
        case INTERSTITIAL_RESULT::FAILED:
            return "FAILED";
    }
    return "?";
}

void VideoAds::Awake() {
    // A repeated Awake, or one on a surplus instance, must not load a second pair of ads.
    if (initialised_ || !KeepSingleInstance()) return;
    initialised_ = true;
    log().Write("動画初期化");
    LoadRewardedAd();
    LoadInterstitial();
}

// Binds each event to the generation of the ad it is made for. The handlers compare that number
// with the current one, so an event still queued from a replaced ad cannot act on its successor.
FullScreenAdListener VideoAds::MakeListener(Kind kind, std::uint64_t generation) {
    // Called on the SDK's thread: nothing here touches the game, everything is posted.
    eng::MainThreadDispatcher* dispatcher = &world().dispatcher();
    std::shared_ptr<eng::LifeToken> life = lifeToken();
    // The token is captured by shared pointer, so it outlives the component and can be asked
    // before this is touched. That test runs on the main thread, inside the posted work, and also
    // turns away a component about to be destroyed.
    auto post = [dispatcher, life, this](std::function<void(VideoAds&)> fn) {
        dispatcher->Post([life, this, fn = std::move(fn)] {
            if (life->alive && !destroyPending()) fn(*this);
        });
    };
    FullScreenAdListener listener;
    if (kind == Kind::Rewarded) {
        listener.onLoaded = [post, generation] { post([=](VideoAds& v) { v.RewardLoaded(generation); }); };
        listener.onFailedToLoad = [post, generation](const AdError& error) {
            post([=](VideoAds& v) { v.RewardFailedToLoad(generation, error); });
        };
        listener.onOpening = [post, generation] { post([=](VideoAds& v) { v.RewardOpening(generation); }); };
        listener.onFailedToShow = [post, generation](const AdError& error) {
            post([=](VideoAds& v) { v.RewardFailedToShow(generation, error); });
        };
        listener.onEarnedReward = [post, generation] {
            post([=](VideoAds& v) { v.RewardEarned(generation); });
        };
        listener.onClosed = [post, generation] { post([=](VideoAds& v) { v.RewardClosed(generation); }); };
    } else {
        listener.onLoaded = [post, generation] {
            post([=](VideoAds& v) { v.InterstitialLoaded(generation); });
        };
        listener.onFailedToLoad = [post, generation](const AdError& error) {
            post([=](VideoAds& v) { v.InterstitialFailedToLoad(generation, error); });
        };
        listener.onOpening = [post, generation] {
            post([=](VideoAds& v) { v.InterstitialOpened(generation); });
        };
        listener.onFailedToShow = [post, generation](const AdError& error) {
            post([=](VideoAds& v) { v.InterstitialFailedToShow(generation, error); });
        };
        listener.onClosed = [post, generation] {
            post([=](VideoAds& v) { v.InterstitialClosed(generation); });
        };
    }
    return listener;
}

// ---------------------------------------------------------------- rewarded video

void VideoAds::LoadRewardedAd() {
    // Both kinds draw from one counter. If Awake gives the video 1 and the interstitial 2, the
    // video loaded after a close gets 3: load events carrying 1 are then stale, while
    // shownRewardGeneration_ is still 1 and lets a late reward through.
    rewardGeneration_ = ++nextGeneration_;
    rewardedAd = AdsSdk::Of(world()).CreateRewardedAd(ads_settings::UnitIds(world()).rewarded,
                                                      MakeListener(Kind::Rewarded, rewardGeneration_));
    rewardedAd->Load();
}

bool VideoAds::isAvailable_Reward() {
    bool ready = rewardedAd && rewardedAd->IsLoaded();
    if (ready) log().Write("リワード再生できます === isAvailable_Reward");
    return ready;
}

void VideoAds::RewardShow() {
    rewardState = RewardState{};
    // A wait left from the previous video would otherwise report STOP during this one.
    StopRoutine(kLateReward);
    // The failure is posted, so the handler runs after RewardShow has returned, as it does for a
    // real ad.
    if (!rewardedAd) return PostNoAd(Kind::Rewarded);
    // The handle moves to its own place because dropping it would silence its events. It has to
    // survive until the result is known, while rewardedAd is already taken by the next load.
    shownReward_ = std::move(rewardedAd);
    shownRewardGeneration_ = rewardGeneration_;
    shownReward_->Show();
}

void VideoAds::RewardLoaded(std::uint64_t generation) {
    // Load events are checked against the waiting ad's number, show events against the shown
    // one's.
    if (generation != rewardGeneration_) return;
    log().Write("リワード広告の読み込みが完了すると呼び出されます。");
    retrycnt = 0;
}

void VideoAds::RewardFailedToLoad(std::uint64_t generation, const AdError& error) {
    if (generation != rewardGeneration_) return;
    log().Line("リワード広告の読み込みに失敗しました。", error.message);
    Retry(Kind::Rewarded);
}

void VideoAds::RewardOpening(std::uint64_t generation) {
    if (generation != shownRewardGeneration_) return;
    log().Write("リワードビューが開いた");
    PauseAudio();
}

// The reward may come before or after the close. Before it, the reward is only noted and
// RewardClosed reports it; after it, the result is reported here and the pending STOP is
// cancelled.
void VideoAds::RewardEarned(std::uint64_t generation) {
    if (generation != shownRewardGeneration_) return;
    log().Write("***HandleUserEarnedReward***");
    log().Write("リワード報酬付与します。");
    rewardState.reward = true;
    if (rewardState.close && !rewardState.failed) {
        StopRoutine(kLateReward);
        ReportReward(REWARD_RESULT::SUCESS);
    }
}

void VideoAds::RewardClosed(std::uint64_t generation) {
    if (generation != shownRewardGeneration_) return;
    log().Write("リワード閉じます");
    ResumeAudio();
    // The next video starts loading before the result goes out. The shown ad is kept for now,
    // since its reward may still come in.
    LoadRewardedAd();
    rewardState.close = true;
    if (rewardState.reward && !rewardState.failed) {
        ReportReward(REWARD_RESULT::SUCESS);
    } else if (!rewardState.failed) {
        // Closed without the reward (so far): STOP, unless the reward still comes in.
        StopRoutine(kLateReward);
        StartRoutine(kLateReward, WaitForLateReward());
    }
}

eng::Routine VideoAds::WaitForLateReward() {
    co_await eng::WaitSeconds(kLateRewardWait);
    // Checked again after the wait, because the state may have changed meanwhile: a reported
    // result resets it, which makes close false and ends this quietly.
    if (rewardState.close && !rewardState.reward && !rewardState.failed) {
        log().Write("リワード報酬なしで閉じられました");
        ReportReward(REWARD_RESULT::STOP);
    }
}

void VideoAds::RewardFailedToShow(std::uint64_t generation, const AdError& error) {
    if (generation != shownRewardGeneration_) return;
    log().Line("リワード広告の表示に失敗しました。", error.message);
    // Marks the show as settled, so a close or reward event still to come does not report a second
    // result.
    rewardState.failed = true;
    isRewardComplete = REWARD_RESULT::FAILED;
    shownReward_.reset();
    LoadRewardedAd();
    onRewardHandler.Raise(REWARD_RESULT::FAILED);
}

void VideoAds::ReportReward(REWARD_RESULT result) {
    isRewardComplete = result;
    if (result == REWARD_RESULT::SUCESS) log().Write("dispatchRewardEvent 呼ばれた");
    // The state and the handle are cleared before the handler runs. A handler that calls
    // RewardShow straight away then starts clean, and its new ad is not the one dropped here.
    rewardState = RewardState{};
    // The result is known: nothing more is wanted from the ad that was shown.
    shownReward_.reset();
    onRewardHandler.Raise(result);
}

// ---------------------------------------------------------------- interstitial

void VideoAds::LoadInterstitial() {
    interstitialGeneration_ = ++nextGeneration_;
    // Releases the old handle before its replacement is created, so there are never two waiting
    // interstitials.
    interstitial.reset();
    interstitial =
        AdsSdk::Of(world()).CreateInterstitial(ads_settings::UnitIds(world()).interstitial,
                                               MakeListener(Kind::Interstitial, interstitialGeneration_));
    interstitial->Load();
}

bool VideoAds::isAvailable_Interstitial() {
    return interstitial && interstitial->IsLoaded();
}

void VideoAds::InterstitialShow() {
    log().Write("インタースティシャル動画再生します");
    if (!interstitial) return PostNoAd(Kind::Interstitial);
    shownInterstitial_ = std::move(interstitial);
    shownInterstitialGeneration_ = interstitialGeneration_;
    shownInterstitial_->Show();
    // Muted without waiting for the opening event, whose own PauseAudio then changes nothing. Ad
    // events are posted, so a failure to show is handled after this line and can undo the mute.
    PauseAudio();
}

void VideoAds::InterstitialLoaded(std::uint64_t generation) {
    if (generation != interstitialGeneration_) return;
    log().Write("インタースティシャル広告の読み込みが完了しました。");
}

// Unlike a video, an interstitial raises FAILED for a failed load too, even when nobody asked to
// show it, and again for each failed retry.
void VideoAds::InterstitialFailedToLoad(std::uint64_t generation, const AdError& error) {
    if (generation != interstitialGeneration_) return;
    log().Line("広告の読み込みに失敗すると呼び出されます ", error.message);
    isInterstitialComplete = INTERSTITIAL_RESULT::FAILED;
    ResumeAudio();
    Retry(Kind::Interstitial);
    onInterstitialHandler.Raise(INTERSTITIAL_RESULT::FAILED);
}

void VideoAds::InterstitialOpened(std::uint64_t generation) {
    if (generation != shownInterstitialGeneration_) return;
    log().Write("インタースティシャル表示しました。");
    PauseAudio();
    // This count goes back to 0 when an ad opens, whereas the rewarded one does so when a load
    // finishes.
    interretrycnt = 0;
}

void VideoAds::InterstitialClosed(std::uint64_t generation) {
    if (generation != shownInterstitialGeneration_) return;
    log().Write("インタースティシャル閉じました");
    ResumeAudio();
    isInterstitialComplete = INTERSTITIAL_RESULT::CLOSE;
    // The handle is dropped and the next load begun before the handler is raised, so the handler
    // finds the shown place free.
    shownInterstitial_.reset();
    LoadInterstitial();
    onInterstitialHandler.Raise(INTERSTITIAL_RESULT::CLOSE);
}

void VideoAds::InterstitialFailedToShow(std::uint64_t generation, const AdError& error) {
    if (generation != shownInterstitialGeneration_) return;
    log().Line("インタースティシャル広告の表示に失敗しました。", error.message);
    ResumeAudio();
    isInterstitialComplete = INTERSTITIAL_RESULT::FAILED;
    shownInterstitial_.reset();
    LoadInterstitial();
    onInterstitialHandler.Raise(INTERSTITIAL_RESULT::FAILED);
}

void VideoAds::PostNoAd(Kind kind) {
    std::shared_ptr<eng::LifeToken> life = lifeToken();
    // Posted so the caller's show method returns first. The token is tested before any member is
    // used, since the component may be gone when this runs.
    world().dispatcher().Post([this, life, kind] {
        if (!life->alive) return;
        if (kind == Kind::Rewarded) {
            log().Write("リワード広告の表示に失敗しました。");
            isRewardComplete = REWARD_RESULT::FAILED;
            onRewardHandler.Raise(REWARD_RESULT::FAILED);
        } else {
            log().Write("インタースティシャル広告の表示に失敗しました。");
            isInterstitialComplete = INTERSTITIAL_RESULT::FAILED;
            onInterstitialHandler.Raise(INTERSTITIAL_RESULT::FAILED);
        }
    });
}

// ---------------------------------------------------------------- load retries

void VideoAds::Retry(Kind kind) {
    bool rewarded = kind == Kind::Rewarded;
    int& count = rewarded ? retrycnt : interretrycnt;
    if (rewarded)
        log().Line("リワード広告の読み込みに失敗しているのでリトライ === 回数", count, "回目");
    else
        log().Line("インタースティシャル広告の読み込みに失敗しているのでリトライ === 回数", count, "回目");
    if (count < kQuickRetries) {
        if (rewarded)
            LoadRewardedAd();
        else
            LoadInterstitial();
        // Raised after the load call, yet in time for its outcome: a failure is posted and comes
        // back to Retry later, where it sees the new count.
        ++count;
        return;
    }
    if (rewarded)
        log().Write("リワード広告の読み込み　リトライが5回を超えたので読み込み停止します。");
    else
        log().Write("インタースティシャル広告の読み込み　リトライが5回を超えたので読み込み停止します。");
    const char* name = rewarded ? kRewardRetryPause : kInterstitialRetryPause;
    StopRoutine(name);
    StartRoutine(name, RetryAfterPause(kind));
}

eng::Routine VideoAds::RetryAfterPause(Kind kind) {
    co_await eng::WaitSeconds(kRetryPause);
    if (kind == Kind::Rewarded) {
        log().Write("リワード 読み込み停止から10秒経過したので再度リクエストします。");
        // The count must be 0 before Retry is called. Left at kQuickRetries, it would send Retry
        // straight into another pause without loading anything.
        retrycnt = 0;
    } else {
        log().Write("インタースティシャル読み込み停止から10秒経過したので再度リクエストします。");
        interretrycnt = 0;
    }
    Retry(kind);
}

// ---------------------------------------------------------------- audio

void VideoAds::PauseAudio() {
    // Show and opening events both call this; the flag makes the second call harmless.
    if (audioPausedByAd_) return;
    SoundManager& sound = SoundManager::Instance(world());
    // Already paused by the player's sound button: the ad leaves it so, and so does its close.
    if (sound.isPause) return;
    sound.MuteOn();
    audioPausedByAd_ = true;
}

void VideoAds::ResumeAudio() {
    // Only a mute made by PauseAudio is undone, so callers may use this whether or not an ad had
    // muted the sound.
    if (!audioPausedByAd_) return;
    audioPausedByAd_ = false;
    SoundManager::Instance(world()).MuteOff();
}

}  // namespace soramine
