#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/object/Ref.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsSettings.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace soramine {

class AdsPlaceholderView;

// The ads SDK of this build: no network, no real advertiser. A full-screen ad is a placeholder
// panel drawn in the game window ("広告（サンプル）", a countdown, then a close button); banners
// are placeholder strips at the bottom of the canvas. Like the real SDK it raises every listener
// on its own thread. The stored setting "ADS_MODE" (see AdsSettings.h) is read at each load and
// show, so no fill and failures to show can be produced at will. Each job is background work of
// the world's dispatcher, so a headless frame waits for it and its listeners land on the same
// frame, however busy the machine is.
class AdsLocalSdk final : public AdsSdk {
public:
    enum class Format { Rewarded, Interstitial, Banner, RectBanner };
    static constexpr int kFormatCount = 4;

    // Seconds before the close button appears; a rewarded video grants its reward then.
    static constexpr float kInterstitialCountdown = 3;
    static constexpr float kRewardedCountdown = 5;

    // Canvas geometry of the placeholders.
    static constexpr float kBannerWidth = 640, kBannerHeight = 80, kBannerY = -520;
    static constexpr float kRectWidth = 534, kRectHeight = 444, kRectY = -560 + 444 / 2.0f;

    explicit AdsLocalSdk(eng::World& world);
    ~AdsLocalSdk() override;
    AdsLocalSdk(const AdsLocalSdk&) = delete;
    AdsLocalSdk& operator=(const AdsLocalSdk&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<FullScreenAd> CreateRewardedAd(std::string unitId,
                                                   FullScreenAdListener listener) override;
    std::unique_ptr<FullScreenAd> CreateInterstitial(std::string unitId,
                                                     FullScreenAdListener listener) override;
    std::unique_ptr<BannerAd> CreateBanner(std::string unitId, BannerSize size, AdPosition position,
                                           BannerListener listener) override;

    // --- for tests and tools (main thread) ---
    // Loads asked for since the start, per format.
    int loadRequests(Format format) const { return loads_[static_cast<int>(format)]; }
    // The placeholder of the full-screen ad on screen now, or null.
    AdsPlaceholderView* fullScreenView() const;
    bool IsShowingFullScreen() const { return fullScreenView() != nullptr; }
    // What the close button does (or, before the countdown ends, the skip button of a rewarded
    // video: closed without its reward). Nothing on screen: nothing happens.
    void CloseFullScreen();
    std::thread::id threadId() const { return thread_.get_id(); }

    // Shared with the ads' handles and views; internal.
    struct FullScreenState;
    struct BannerState;

private:
    friend class LocalFullScreenAd;
    friend class LocalBannerAd;
    friend class AdsPlaceholderView;

    struct Job {
        std::function<void()> run;
        eng::MainThreadDispatcher::Work work;  // out until the job's listeners have run
    };
    static constexpr std::chrono::milliseconds kJobLimit{10'000};

    // Runs job on the SDK's thread.
    void Post(std::function<void()> job);
    void Run();

    void LoadFullScreen(const std::shared_ptr<FullScreenState>& state);
    void ShowFullScreen(const std::shared_ptr<FullScreenState>& state);
    void LoadBanner(const std::shared_ptr<BannerState>& state);
    void Release(const std::shared_ptr<FullScreenState>& state);
    void Release(const std::shared_ptr<BannerState>& state);
    // From the placeholder view (main thread).
    void OnRewardEarned(const std::shared_ptr<FullScreenState>& state);
    void OnViewClosed(const std::shared_ptr<FullScreenState>& state);

    eng::World& world_;
    std::array<int, kFormatCount> loads_{};
    eng::Ref<eng::GameObject> fullScreen_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // none without threads: the jobs are the dispatcher's background steps
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by those steps
};

}  // namespace soramine
