/*
 * Tests full-screen ads from request to reported result, including the pause of the music and the
 * reload that follows. Most tests use the local SDK: a show puts up a placeholder, a countdown
 * runs, a button or key closes it, and the listener's events reach VideoAds on the main thread
 * some frames later. Results subscribes after each show, so these tests also require that results
 * are never delivered inside the show call. The retry tests count load requests over time. The
 * last group swaps in a scripted SDK, installed before VideoAds is created, to raise events in
 * orders the local one does not offer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AdsWorld.h"
#include "audio/SoundBank.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "services/ads/AdsPlaceholderView.h"
#include "services/ads/VideoAds.h"
#include "tests/audio/SoundWorld.h"

namespace soramine::adstest {
namespace {

using Format = AdsLocalSdk::Format;
using Reward = VideoAds::REWARD_RESULT;
using Interstitial = VideoAds::INTERSTITIAL_RESULT;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Subscribes the way the hint window does: right after asking for a show, off in the handler.
struct Results : eng::Tracked {
    std::vector<Reward> rewards;
    std::vector<Interstitial> interstitials;
    std::vector<std::thread::id> threads;
    VideoAds* ads = nullptr;

    void OnReward(Reward result) {
        // Unsubscribing first means one show records at most one result; the next show has to
        // subscribe again.
        ads->onRewardHandler.Remove(this, &Results::OnReward);
        rewards.push_back(result);
        // The thread is recorded so that a test can prove the handler ran on the main thread and
        // not on the SDK's.
        threads.push_back(std::this_thread::get_id());
    }
    void OnInterstitial(Interstitial result) {
        ads->onInterstitialHandler.Remove(this, &Results::OnInterstitial);
        interstitials.push_back(result);
        threads.push_back(std::this_thread::get_id());
    }
    void ShowReward() {
        ads->RewardShow();
        // Removing before adding keeps a single subscription even if an earlier show never
        // reported, so one result is not recorded twice.
        ads->onRewardHandler.Remove(this, &Results::OnReward);
        ads->onRewardHandler.Add(this, &Results::OnReward);
    }
    void ShowInterstitial() {
        ads->InterstitialShow();
        ads->onInterstitialHandler.Remove(this, &Results::OnInterstitial);
        ads->onInterstitialHandler.Add(this, &Results::OnInterstitial);
    }
};

// Music playing, the video ads made and loaded.
struct VideoWorld : AdsWorld {
    Results results;
    explicit VideoWorld(const std::string& mode = "fill") : AdsWorld(mode) {
        // The clip has to be in the bank before playBGM asks for it by name.
        SoundBank::Of(t.world()).AddPack("bgm", {audiotest::Clip("stage_sub", 2)});
        SoundManager::Instance(t.world());
        results.ads = &VideoAds::Instance(t.world());
        // These frames give the SDK time to initialise and answer the first loads, so tests start
        // with ads ready in the modes that fill.
        Frame(3);
        // The music has to be playing, or the checks that an ad pauses and resumes it would prove
        // nothing.
        sound().playBGM("stage_sub");
        Frame();
    }
    VideoAds& ads() { return *results.ads; }
    SoundManager& sound() { return SoundManager::Instance(t.world()); }
    eng::GameObject* placeholder() { return t->FindPath("__AdPlaceholder"); }
    bool Shows(const char* path) {
        eng::GameObject* object = t->FindPath(path);
        // False for a missing object as well as a hidden one; use placeholder() to tell whether
        // the view exists at all.
        return object && object->activeInHierarchy();
    }
};

TEST(AdsLocalSdkTest, ListenersRunOnTheSdksOwnThread) {
    AdsWorld w;
    AdsLocalSdk& sdk = *w.local();
    std::atomic<bool> loaded{false};
    std::thread::id where;
    FullScreenAdListener listener;
    listener.onLoaded = [&] {
        where = std::this_thread::get_id();
        loaded = true;
    };
    auto ad = sdk.CreateRewardedAd("unit", listener);
    ad->Load();
    // Blocks until the SDK's job has finished, so the checks that follow do not depend on thread
    // timing.
    EXPECT_THAT(w.t->dispatcher().AwaitWork(), ::testing::IsEmpty());
    ASSERT_TRUE(loaded);
    EXPECT_NE(where, std::this_thread::get_id());
    EXPECT_EQ(where, sdk.threadId());
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(sdk.loadRequests(Format::Rewarded), 1);
}

TEST(AdsLocalSdkTest, WithoutThreadsAJobLandsOnTheSameFrameAsWithIts) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "the SDK's thread" : "main-thread steps");
        AdsWorld w;
        // Each pass has a fresh world, and the mode is chosen before the SDK is first fetched from
        // it.
        w.t->dispatcher().SetThreaded(threaded);
        AdsLocalSdk& sdk = *w.local();
        std::atomic<int> loads{0};
        FullScreenAdListener listener;
        listener.onLoaded = [&] { ++loads; };
        auto ad = sdk.CreateRewardedAd("unit", listener);
        ad->Load();
        // The frame after the request has the answer, whoever ran the job.
        w.Frame();
        EXPECT_EQ(loads, 1);
        EXPECT_TRUE(ad->IsLoaded());
        // No job may remain outstanding after the frame, in either mode.
        EXPECT_EQ(w.t->dispatcher().WorkOut(), 0u);
    }
}

TEST(VideoAdsTest, ARewardedVideoWatchedToTheEndReportsSuccessOnceOnTheMainThread) {
    VideoWorld w;
    EXPECT_TRUE(w.ads().isAvailable_Reward());
    EXPECT_TRUE(w.t.Logged("動画初期化"));
    w.results.ShowReward();
    // The ad is used up by the show call itself, before a frame has run, so a second request
    // cannot reuse it.
    EXPECT_FALSE(w.ads().isAvailable_Reward());
    w.Frame();
    ASSERT_NE(w.placeholder(), nullptr);
    EXPECT_TRUE(w.Shows("__AdPlaceholder/SkipButton"));
    EXPECT_FALSE(w.Shows("__AdPlaceholder/CloseButton"));
    // The pause is checked both as the manager's flag and on the device's music channel, since
    // either could change without the other.
    EXPECT_TRUE(w.sound().isPause);
    EXPECT_TRUE(w.audio.IsPaused(eng::AudioDevice::kMusicChannel));

    // The extra 0.1 s, six frames, carries the test clearly past the end of the countdown.
    w.Seconds(AdsLocalSdk::kRewardedCountdown + 0.1);
    // The reward is earned at the end of the countdown but is held in rewardState; the result goes
    // out after the close.
    EXPECT_TRUE(w.ads().rewardState.reward);
    EXPECT_TRUE(w.Shows("__AdPlaceholder/CloseButton"));
    EXPECT_THAT(w.results.rewards, IsEmpty());  // not before the close

    w.t.Tap("__AdPlaceholder/CloseButton");
    w.Frame(3);
    EXPECT_EQ(w.placeholder(), nullptr);
    EXPECT_THAT(w.results.rewards, ElementsAre(Reward::SUCESS));
    EXPECT_THAT(w.results.threads, ElementsAre(std::this_thread::get_id()));
    EXPECT_EQ(w.ads().isRewardComplete, Reward::SUCESS);
    EXPECT_TRUE(w.t.Logged("dispatchRewardEvent 呼ばれた"));
    w.Frame();
    EXPECT_FALSE(w.sound().isPause);
    EXPECT_TRUE(w.audio.IsPlaying(eng::AudioDevice::kMusicChannel));
    // The next video is loaded and ready.
    EXPECT_EQ(w.local()->loadRequests(Format::Rewarded), 2);
    EXPECT_TRUE(w.ads().isAvailable_Reward());
    w.Seconds(3);
    EXPECT_EQ(w.results.rewards.size(), 1u);
}

TEST(VideoAdsTest, AVideoClosedBeforeItsRewardReportsStopOnce) {
    VideoWorld w;
    w.results.ShowReward();
    // Two seconds is short of the countdown, so no reward has been earned when the skip button is
    // tapped.
    w.Seconds(2);
    w.t.Tap("__AdPlaceholder/SkipButton");
    w.Frame(3);
    EXPECT_EQ(w.placeholder(), nullptr);
    // The music comes back on the close and does not wait for the result, which is still held back
    // at this point.
    EXPECT_FALSE(w.sound().isPause);
    EXPECT_THAT(w.results.rewards, IsEmpty());  // a late reward may still come
    // STOP is reported after the late-reward wait has run out, because a reward arriving in that
    // time would turn the result into a success.
    w.Seconds(VideoAds::kLateRewardWait);
    EXPECT_THAT(w.results.rewards, ElementsAre(Reward::STOP));
    EXPECT_EQ(w.ads().isRewardComplete, Reward::STOP);
    w.Seconds(3);
    EXPECT_EQ(w.results.rewards.size(), 1u);
    EXPECT_TRUE(w.ads().isAvailable_Reward());
}

TEST(VideoAdsTest, TheBackKeyClosesLikeTheButtons) {
    VideoWorld w;
    w.results.ShowInterstitial();
    w.Frame();
    w.t->input().PushKey({"Escape", true});  // too early: the countdown runs
    w.Frame(2);
    EXPECT_NE(w.placeholder(), nullptr);
    // Three frames have already run since the show, so waiting the bare countdown is enough to get
    // past its end.
    w.Seconds(AdsLocalSdk::kInterstitialCountdown);
    w.t->input().PushKey({"Escape", true});
    w.Frame(3);
    EXPECT_EQ(w.placeholder(), nullptr);
    EXPECT_THAT(w.results.interstitials, ElementsAre(Interstitial::CLOSE));
}

TEST(VideoAdsTest, AnInterstitialClosesAndTheNextOneLoads) {
    VideoWorld w;
    ASSERT_TRUE(w.ads().isAvailable_Interstitial());
    w.results.ShowInterstitial();
    // Checked before a frame has run: the show call itself silences the music, so it does not play
    // on under the opening ad.
    EXPECT_TRUE(w.sound().isPause);
    w.Frame();
    EXPECT_FALSE(w.Shows("__AdPlaceholder/CloseButton"));
    EXPECT_FALSE(w.Shows("__AdPlaceholder/SkipButton"));
    // Asks the SDK directly instead of tapping, to show that the countdown is enforced in the SDK
    // and not just by the hidden button.
    w.local()->CloseFullScreen();  // before the countdown: the button is not there yet
    w.Frame(2);
    EXPECT_NE(w.placeholder(), nullptr);
    EXPECT_THAT(w.results.interstitials, IsEmpty());

    w.Seconds(AdsLocalSdk::kInterstitialCountdown);
    EXPECT_TRUE(w.Shows("__AdPlaceholder/CloseButton"));
    w.t.Tap("__AdPlaceholder/CloseButton");
    w.Frame(3);
    EXPECT_THAT(w.results.interstitials, ElementsAre(Interstitial::CLOSE));
    EXPECT_EQ(w.ads().isInterstitialComplete, Interstitial::CLOSE);
    EXPECT_FALSE(w.sound().isPause);
    EXPECT_EQ(w.local()->loadRequests(Format::Interstitial), 2);
    EXPECT_TRUE(w.ads().isAvailable_Interstitial());
}

// In "fail" mode the load succeeds and the show is refused, so the ads are available first and
// fail later. The second load request shows that a refused ad is replaced.
TEST(VideoAdsTest, AdsThatFailToShowReportFailedAndLoadAgain) {
    VideoWorld w("fail");
    ASSERT_TRUE(w.ads().isAvailable_Reward());
    w.results.ShowReward();
    w.Frame(3);
    EXPECT_EQ(w.placeholder(), nullptr);
    EXPECT_THAT(w.results.rewards, ElementsAre(Reward::FAILED));
    EXPECT_EQ(w.local()->loadRequests(Format::Rewarded), 2);

    ASSERT_TRUE(w.ads().isAvailable_Interstitial());
    w.results.ShowInterstitial();
    w.Frame(3);
    // The transition waiting on it hears FAILED, and the sound comes back.
    EXPECT_THAT(w.results.interstitials, ElementsAre(Interstitial::FAILED));
    EXPECT_FALSE(w.sound().isPause);
    EXPECT_EQ(w.local()->loadRequests(Format::Interstitial), 2);
}

TEST(VideoAdsTest, ShowingWithNothingLoadedReportsFailedToALateSubscriber) {
    VideoWorld w("nofill");
    EXPECT_FALSE(w.ads().isAvailable_Reward());
    EXPECT_FALSE(w.ads().isAvailable_Interstitial());
    // Results subscribes after RewardShow returns. A failure reported inside the call would be
    // missed, so it has to be delivered on a later frame.
    w.results.ShowReward();
    // Asked for in the same frame as the rewarded video: both failures must arrive, each at its
    // own handler.
    w.results.ShowInterstitial();
    w.Frame(3);
    EXPECT_THAT(w.results.rewards, ElementsAre(Reward::FAILED));
    EXPECT_THAT(w.results.interstitials, ElementsAre(Interstitial::FAILED));
    EXPECT_FALSE(w.sound().isPause);
}

TEST(VideoAdsTest, TheAdsLeaveThePlayersMuteAlone) {
    VideoWorld w;
    // The player's mute and the ad's pause show up in the same isPause flag. Closing the ad must
    // therefore restore the earlier state and not simply resume, or the muted music would start
    // again.
    w.sound().MuteOn();  // the stage's sound button
    w.results.ShowInterstitial();
    w.Seconds(AdsLocalSdk::kInterstitialCountdown + 0.1);
    w.local()->CloseFullScreen();
    w.Frame(3);
    ASSERT_THAT(w.results.interstitials, ElementsAre(Interstitial::CLOSE));
    EXPECT_TRUE(w.sound().isPause);
    EXPECT_TRUE(w.audio.IsPaused(eng::AudioDevice::kMusicChannel));
}

// Five quick retries, then a 10 s pause, for as long as loads fail.
class LoadRetryTest : public ::testing::TestWithParam<Format> {};

TEST_P(LoadRetryTest, FiveQuickRetriesThenATenSecondPause) {
    VideoWorld w("nofill");
    Format format = GetParam();
    auto loads = [&] { return w.local()->loadRequests(format); };
    // Six requests are the first load plus five retries, and all must come within 60 frames, about
    // one second.
    ASSERT_TRUE(w.FrameUntil([&] { return loads() >= 6; }, 60));
    // A few more frames give a seventh request the chance to appear if the limit did not hold.
    w.Frame(5);
    EXPECT_EQ(loads(), 6);  // the first load and five retries
    EXPECT_TRUE(w.t.Logged("リトライが5回を超えたので読み込み停止します。"));
    // Stops half a second short of the pause; the one-second step after it crosses the end, and
    // five more loads make 6 + 5 = 11.
    w.Seconds(VideoAds::kRetryPause - 0.5);
    EXPECT_EQ(loads(), 6);
    w.Seconds(1);
    // Another round of five, then the next pause.
    EXPECT_EQ(loads(), 11);
    // The second pause began during the last second, so this wait still ends inside it.
    w.Seconds(VideoAds::kRetryPause - 2);
    EXPECT_EQ(loads(), 11);

    // Fill returns: the next load succeeds and the count starts again.
    w.SetMode("fill");
    // Crosses the end of the second pause. The load now succeeds, so a single request is added, 11
    // + 1 = 12, instead of another five.
    w.Seconds(2);
    EXPECT_EQ(loads(), 12);
    if (format == Format::Rewarded) {
        EXPECT_TRUE(w.ads().isAvailable_Reward());
        // A success resets the counter, so a later failure gets its full set of quick retries
        // again.
        EXPECT_EQ(w.ads().retrycnt, 0);
    } else {
        EXPECT_TRUE(w.ads().isAvailable_Interstitial());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadRetryTest, ::testing::Values(Format::Rewarded, Format::Interstitial));

// An SDK whose events the test raises itself, in any order.
class ScriptedSdk final : public AdsSdk {
public:
    struct Ad final : FullScreenAd {
        FullScreenAdListener listener;
        // Set by hand when a rewarded ad is made, because Load does nothing here and no loaded
        // event is raised.
        bool loaded = false;
        int shows = 0;
        void Load() override {}
        bool IsLoaded() const override { return loaded; }
        // Showing raises no event; the test has to send opening, earned, closed and failed itself.
        void Show() override { ++shows; }
    };
    // Copies of the listeners, so the test can still raise events for an ad after its owner has
    // dropped it.
    std::vector<FullScreenAdListener> rewarded;  // one per ad made, in order

    // Calls back at once on the caller's thread, so initialisation is over before Initialize
    // returns.
    void Initialize(std::function<void()> done) override { done(); }
    std::unique_ptr<FullScreenAd> CreateRewardedAd(std::string, FullScreenAdListener listener) override {
        rewarded.push_back(listener);
        auto ad = std::make_unique<Ad>();
        ad->loaded = true;
        return ad;
    }
    std::unique_ptr<FullScreenAd> CreateInterstitial(std::string, FullScreenAdListener) override {
        // The ad stays not loaded and its listener is dropped, so interstitials play no part in
        // these tests.
        return std::make_unique<Ad>();
    }
    std::unique_ptr<BannerAd> CreateBanner(std::string, BannerSize, AdPosition, BannerListener) override {
        return nullptr;
    }
};

struct OrderCase {
    const char* name;
    std::vector<std::string> events;  // "earned", "closed", "failed", or "wait" (0.5 s)
    std::vector<Reward> expected;
};

class RewardOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RewardOrderTest, EachShowReportsExactlyOneResult) {
    eng::TestWorld t;
    auto scripted = std::make_unique<ScriptedSdk>();
    ScriptedSdk& sdk = *scripted;
    // Must come before VideoAds::Instance, so that VideoAds makes its ads with this SDK and not
    // the local one.
    AdsSdk::Install(t.world(), std::move(scripted));
    Results results;
    results.ads = &VideoAds::Instance(t.world());
    t.Step();
    results.ShowReward();
    // Taken by value: a reload makes another ad and appends to the vector, which could move its
    // elements and leave a reference dangling.
    FullScreenAdListener shown = sdk.rewarded.front();
    shown.onOpening();
    for (const std::string& event : GetParam().events) {
        if (event == "earned") shown.onEarnedReward();
        if (event == "closed") shown.onClosed();
        if (event == "failed") shown.onFailedToShow(AdError{0, "test"});
        // Each event gets one frame to be handled before the next, while "wait" advances half a
        // second. In ClosedThenEarnedLate the reward thus comes just over 0.5 s after the close
        // and still has to count as a success.
        t.Run(event == "wait" ? 0.5 : 1.0 / 60);
    }
    // Long enough for the late-reward wait to run out; ClosedOnly gets its STOP during this time.
    t.Run(3);
    EXPECT_EQ(results.rewards, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RewardOrderTest,
    ::testing::Values(OrderCase{"EarnedThenClosed", {"earned", "closed"}, {Reward::SUCESS}},
                      OrderCase{"ClosedThenEarned", {"closed", "earned"}, {Reward::SUCESS}},
                      OrderCase{"ClosedThenEarnedLate", {"closed", "wait", "earned"}, {Reward::SUCESS}},
                      OrderCase{"ClosedOnly", {"closed"}, {Reward::STOP}},
                      OrderCase{"FailedToShow", {"failed"}, {Reward::FAILED}},
                      OrderCase{"EarnedTwiceClosedOnce", {"earned", "earned", "closed"}, {Reward::SUCESS}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace soramine::adstest
