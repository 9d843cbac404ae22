#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Event.h"
#include "engine/object/Singleton.h"
#include "engine/time/Routine.h"
#include "services/ads/AdsSdk.h"

namespace soramine {

// The rewarded video (hints, after stories) and the interstitial (between scenes). Results are
// always raised on the main thread. Subscribe right after asking for a show, unsubscribe in the
// handler; remove before adding so a handler is never subscribed twice.
class VideoAds : public eng::Singleton<VideoAds> {
    ENG_COMPONENT(VideoAds)
public:
    enum class REWARD_RESULT { SUCESS = 0, STOP = 1, FAILED = 2 };
    enum class INTERSTITIAL_RESULT { CLOSE = 0, FAILED = 1 };

    struct RewardState {
        bool reward = false;  // earned
        bool close = false;   // closed
        bool failed = false;  // failed to show
    };

    // Five quick load retries, then a pause before the next round.
    static constexpr int kQuickRetries = 5;
    static constexpr float kRetryPause = 10;
    // A reward may be reported just after the close; a close without one is a STOP only once
    // this much time has passed without it.
    static constexpr float kLateRewardWait = 1;

    static void Describe(eng::ClassBuilder<VideoAds>& c) {
        c.Op("RewardShow", &VideoAds::RewardShow).Op("InterstitialShow", &VideoAds::InterstitialShow);
    }

    std::unique_ptr<FullScreenAd> rewardedAd;
    std::unique_ptr<FullScreenAd> interstitial;
    REWARD_RESULT isRewardComplete = REWARD_RESULT::FAILED;
    eng::Event<REWARD_RESULT> onRewardHandler;
    INTERSTITIAL_RESULT isInterstitialComplete = INTERSTITIAL_RESULT::FAILED;
    eng::Event<INTERSTITIAL_RESULT> onInterstitialHandler;
    RewardState rewardState;
    int retrycnt = 0;       // rewarded load retries
    int interretrycnt = 0;  // interstitial load retries

    bool isAvailable_Reward();
    void RewardShow();
    bool isAvailable_Interstitial();
    void InterstitialShow();

    void Awake() override;

    static std::string_view Name(REWARD_RESULT result);
    static std::string_view Name(INTERSTITIAL_RESULT result);

private:
    enum class Kind { Rewarded, Interstitial };

    void LoadRewardedAd();
    void LoadInterstitial();
    // Listeners for a new ad; each event is handed to the main thread with the ad's generation.
    FullScreenAdListener MakeListener(Kind kind, std::uint64_t generation);

    void RewardLoaded(std::uint64_t generation);
    void RewardFailedToLoad(std::uint64_t generation, const AdError& error);
    void RewardOpening(std::uint64_t generation);
    void RewardEarned(std::uint64_t generation);
    void RewardClosed(std::uint64_t generation);
    void RewardFailedToShow(std::uint64_t generation, const AdError& error);
    void ReportReward(REWARD_RESULT result);
    eng::Routine WaitForLateReward();

    void InterstitialLoaded(std::uint64_t generation);
    void InterstitialFailedToLoad(std::uint64_t generation, const AdError& error);
    void InterstitialOpened(std::uint64_t generation);
    void InterstitialClosed(std::uint64_t generation);
    void InterstitialFailedToShow(std::uint64_t generation, const AdError& error);
    // No ad to show at all: the result a failed show would give, on a later frame, so that a
    // subscriber added right after the call still hears it.
    void PostNoAd(Kind kind);

    void Retry(Kind kind);
    eng::Routine RetryAfterPause(Kind kind);

    void PauseAudio();
    void ResumeAudio();

    bool initialised_ = false;
    std::uint64_t nextGeneration_ = 0;
    std::uint64_t rewardGeneration_ = 0;
    std::uint64_t interstitialGeneration_ = 0;
    // The ad on screen (or being asked to show) lives on until its result is known, so a reward
    // reported after the close still arrives; a new ad loads meanwhile.
    std::unique_ptr<FullScreenAd> shownReward_;
    std::unique_ptr<FullScreenAd> shownInterstitial_;
    std::uint64_t shownRewardGeneration_ = 0;
    std::uint64_t shownInterstitialGeneration_ = 0;
    // Audio paused by an ad (not by the player's sound button), to be resumed when it closes.
    bool audioPausedByAd_ = false;
};

}  // namespace soramine
