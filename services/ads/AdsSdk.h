#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace soramine {

// The mobile ads SDK as the game uses it. Every listener below is called on the SDK's own
// thread, never on the main thread: game code must only post work to world.dispatcher() from
// them. Listeners are fixed when an ad is created, so nothing is ever subscribed twice.

struct AdError {
    int code = 0;
    std::string message;
};

enum class BannerSize { Banner, MediumRectangle };
enum class AdPosition { Bottom };

// Rewarded videos and interstitials. onEarnedReward is only raised for rewarded videos.
struct FullScreenAdListener {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onEarnedReward;
    std::function<void()> onClosed;
};

struct BannerListener {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
};

// One rewarded video or interstitial. Shown once; load a new one after it closes. Dropping the
// handle releases the ad: no listener of it is called from then on. Main thread only.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// A banner view. Shown only while loaded and not hidden. Main thread only.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsLoaded() const = 0;
    // On screen now: loaded, shown and not hidden.
    virtual bool IsVisible() const = 0;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // onComplete is called once, on the SDK's thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateRewardedAd(std::string unitId,
                                                           FullScreenAdListener listener) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateInterstitial(std::string unitId,
                                                             FullScreenAdListener listener) = 0;
    virtual std::unique_ptr<BannerAd> CreateBanner(std::string unitId, BannerSize size, AdPosition position,
                                                   BannerListener listener) = 0;

    // The world's SDK: the one installed, else a AdsLocalSdk made on first use.
    static AdsSdk& Of(eng::World& world);
    // Replaces the world's SDK; only before any ad was created.
    static void Install(eng::World& world, std::unique_ptr<AdsSdk> sdk);
};

}  // namespace soramine
