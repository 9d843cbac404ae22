/*
 * Acts as an ads SDK built on placeholder objects. The ad handles forward to it, and each outcome
 * becomes a job that raises the caller's listeners through a state shared with the handle. Post
 * chooses the route: a queue drained by Run on a separate thread, or the dispatcher's background
 * steps when there are no threads. World objects are created and destroyed by the calling methods,
 * not by the jobs. Handles keep a plain reference to the SDK, so it must outlive them.
 */
#include "services/ads/AdsLocalSdk.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "services/ads/AdsPlaceholderBanner.h"
#include "services/ads/AdsPlaceholderView.h"

namespace soramine {

// The SDK's thread raises listeners under the ad's own lock, so once a handle is dropped (which
// takes that lock) none of its listeners runs again.
struct AdsLocalSdk::FullScreenState {
    Format format = Format::Rewarded;
    std::string unitId;
    FullScreenAdListener listener;
    std::mutex mutex;
    bool released = false;
    // Atomic because a job writes it while IsLoaded and ShowFullScreen read it without the mutex.
    std::atomic<bool> loaded{false};
};

struct AdsLocalSdk::BannerState {
    Format format = Format::Banner;
    std::string unitId;
    BannerListener listener;
    std::mutex mutex;
    bool released = false;
    // The same atomic as the placeholder component's, so a job's write here is what its
    // isVisible() reads.
    std::shared_ptr<std::atomic<bool>> loaded;
    eng::Ref<eng::GameObject> view;  // main thread
};

namespace {

template <class State, class Fn>
void Raise(const std::shared_ptr<State>& state, Fn&& fn) {
    // Held for the whole listener call, so Release waits for a running listener to return. A
    // listener must not drop its own handle: Release would lock this non-recursive mutex again on
    // the same thread.
    std::lock_guard lock(state->mutex);
    if (state->released) return;
    fn(state->listener);
}

const AdError kNoFill{3, "No fill."};
const AdError kInternalError{0, "Internal error."};
const AdError kNotReady{1, "The ad has not loaded."};
const AdError kAlreadyShowing{2, "Another ad is on screen."};

}  // namespace

class LocalFullScreenAd final : public FullScreenAd {
public:
    LocalFullScreenAd(AdsLocalSdk& sdk, std::shared_ptr<AdsLocalSdk::FullScreenState> state)
        : sdk_(sdk), state_(std::move(state)) {}
    // Ends the listeners but not the state, which queued jobs and an open view may still share.
    ~LocalFullScreenAd() override { sdk_.Release(state_); }

    void Load() override { sdk_.LoadFullScreen(state_); }
    bool IsLoaded() const override { return state_->loaded; }
    void Show() override { sdk_.ShowFullScreen(state_); }

private:
    AdsLocalSdk& sdk_;
    std::shared_ptr<AdsLocalSdk::FullScreenState> state_;
};

class LocalBannerAd final : public BannerAd {
public:
    LocalBannerAd(AdsLocalSdk& sdk, std::shared_ptr<AdsLocalSdk::BannerState> state)
        : sdk_(sdk), state_(std::move(state)) {}
    ~LocalBannerAd() override { sdk_.Release(state_); }

    void Load() override { sdk_.LoadBanner(state_); }
    void Show() override { SetWanted(true); }
    void Hide() override { SetWanted(false); }
    bool IsLoaded() const override { return *state_->loaded; }
    bool IsVisible() const override {
        AdsPlaceholderBanner* banner = View();
        return banner && banner->isVisible();
    }

private:
    AdsPlaceholderBanner* View() const {
        eng::GameObject* view = state_->view.get();
        return view ? view->GetComponent<AdsPlaceholderBanner>() : nullptr;
    }
    void SetWanted(bool on) {
        // Null once the placeholder object is gone; the request is then ignored.
        if (AdsPlaceholderBanner* banner = View()) {
            banner->wantVisible = on;
            banner->Sync();
        }
    }

    AdsLocalSdk& sdk_;
    std::shared_ptr<AdsLocalSdk::BannerState> state_;
};

AdsLocalSdk::AdsLocalSdk(eng::World& world) : world_(world) {
    // Started in the body, when the queue, mutex and stop flag that Run uses have all been
    // constructed.
    if (world_.dispatcher().threaded()) thread_ = std::thread([this] { Run(); });
}

AdsLocalSdk::~AdsLocalSdk() {
    *alive_ = false;
    {
        // Changing the flag under the mutex keeps Run from missing the wake-up between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for the job in progress, which may still use members of this object.
    if (thread_.joinable()) thread_.join();
}

void AdsLocalSdk::Post(std::function<void()> job) {
    if (!world_.dispatcher().threaded()) {
        // The jobs run in order as the main thread's background steps; like the thread's queue,
        // those still waiting when the SDK goes are dropped.
        auto work = std::make_shared<eng::MainThreadDispatcher::Work>(
            world_.dispatcher().Begin("the ads SDK", kJobLimit));
        world_.dispatcher().Background([job = std::move(job), work, alive = alive_] {
            // The flag is shared, so it can be read after the SDK is gone. The work is finished
            // even when the job is skipped, so that nothing goes on waiting for it.
            if (*alive) job();
            work->Finish();
        });
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Begin is called while posting, so the work already counts as open when Post returns,
        // before the thread has picked up the job.
        jobs_.push_back(Job{std::move(job), world_.dispatcher().Begin("the ads SDK", kJobLimit)});
    }
    wake_.notify_one();
}

void AdsLocalSdk::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping wins over a queue that still has jobs.
        if (stopping_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so other threads, or a listener called by this very job,
        // can post without blocking.
        lock.unlock();
        job.run();
        // What the listeners posted is queued now; the frame waiting for this may go on.
        job.work.Finish();
        lock.lock();
    }
    // Whatever was still queued is dropped: nobody is left to hear it.
    jobs_.clear();
}

void AdsLocalSdk::Initialize(std::function<void()> onComplete) {
    // There is nothing to set up; the callback still goes through a job so that it arrives by the
    // same route as the other results.
    Post([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

std::unique_ptr<FullScreenAd> AdsLocalSdk::CreateRewardedAd(std::string unitId,
                                                            FullScreenAdListener listener) {
    auto state = std::make_shared<FullScreenState>();
    state->format = Format::Rewarded;
    state->unitId = std::move(unitId);
    state->listener = std::move(listener);
    return std::make_unique<LocalFullScreenAd>(*this, std::move(state));
}

std::unique_ptr<FullScreenAd> AdsLocalSdk::CreateInterstitial(std::string unitId,
                                                              FullScreenAdListener listener) {
    auto state = std::make_shared<FullScreenState>();
    state->format = Format::Interstitial;
    state->unitId = std::move(unitId);
    state->listener = std::move(listener);
    return std::make_unique<LocalFullScreenAd>(*this, std::move(state));
}

std::unique_ptr<BannerAd> AdsLocalSdk::CreateBanner(std::string unitId, BannerSize size,
                                                    AdPosition /*position*/, BannerListener listener) {
    auto state = std::make_shared<BannerState>();
    bool rect = size == BannerSize::MediumRectangle;
    state->format = rect ? Format::RectBanner : Format::Banner;
    state->unitId = std::move(unitId);
    state->listener = std::move(listener);

    eng::GameObject& root = world_.CreateObject(rect ? "__AdRectBanner" : "__AdBanner");
    // The object outlasts scene changes, so its end is tied to the ad handle: Release destroys it.
    world_.DontDestroyOnLoad(&root);
    // Bottom of the canvas is the only position the game asks for.
    eng::Vec2 centre = rect ? eng::Vec2{0, kRectY} : eng::Vec2{0, kBannerY};
    // Both shapes rest on y = -560: the strip is 80 high around -520, and the rectangle is 444
    // high around -338.
    eng::Vec2 extent = rect ? eng::Vec2{kRectWidth, kRectHeight} : eng::Vec2{kBannerWidth, kBannerHeight};
    AdsPlaceholderBanner& banner = AdsPlaceholderBanner::Build(root, centre, extent, rect);
    state->loaded = banner.loaded;
    state->view = &root;
    return std::make_unique<LocalBannerAd>(*this, std::move(state));
}

void AdsLocalSdk::LoadFullScreen(const std::shared_ptr<FullScreenState>& state) {
    ++loads_[static_cast<int>(state->format)];
    // Read at the call and copied into the job, so a later change of the setting does not affect a
    // load already asked for.
    AdsMode mode = ads_settings::Mode(world_);
    state->loaded = false;
    Post([state, mode] {
        Raise(state, [&](FullScreenAdListener& listener) {
            // Only NoFill fails a full-screen load. Under Fail the ad loads normally and the error
            // comes from ShowFullScreen.
            if (mode == AdsMode::NoFill) {
                if (listener.onFailedToLoad) listener.onFailedToLoad(kNoFill);
                return;
            }
            // Set before onLoaded, so a listener that asks IsLoaded gets true.
            state->loaded = true;
            if (listener.onLoaded) listener.onLoaded();
        });
    });
}

void AdsLocalSdk::ShowFullScreen(const std::shared_ptr<FullScreenState>& state) {
    // Failures are posted, so onFailedToShow is not raised from inside the caller's Show().
    auto failToShow = [this, state](AdError error) {
        Post([state, error] {
            Raise(state, [&](FullScreenAdListener& listener) {
                if (listener.onFailedToShow) listener.onFailedToShow(error);
            });
        });
    };
    if (!state->loaded) return failToShow(kNotReady);
    // Tested before loaded is cleared, so an ad refused here remains loaded and can be shown
    // later.
    if (IsShowingFullScreen()) return failToShow(kAlreadyShowing);
    // An ad is shown once; a new one has to be loaded after it.
    state->loaded = false;
    // Comes after loaded is cleared, so this failure uses the ad up and another load is needed.
    if (ads_settings::Mode(world_) == AdsMode::Fail) return failToShow(kInternalError);

    bool rewarded = state->format == Format::Rewarded;
    eng::GameObject& root = world_.CreateObject("__AdPlaceholder");
    world_.DontDestroyOnLoad(&root);
    AdsPlaceholderView& view =
        AdsPlaceholderView::Build(root, rewarded, rewarded ? kRewardedCountdown : kInterstitialCountdown);
    // The callbacks share the state, which therefore survives a handle dropped while the ad is on
    // screen; Raise then discards the events.
    view.onRewardEarned = [this, state] { OnRewardEarned(state); };
    view.onClosed = [this, state] { OnViewClosed(state); };
    fullScreen_ = &root;
    // Jobs run in posting order, so onOpening comes ahead of the reward and close events that the
    // view causes later.
    Post([state] {
        Raise(state, [](FullScreenAdListener& listener) {
            if (listener.onOpening) listener.onOpening();
        });
    });
}

void AdsLocalSdk::LoadBanner(const std::shared_ptr<BannerState>& state) {
    ++loads_[static_cast<int>(state->format)];
    AdsMode mode = ads_settings::Mode(world_);
    Post([state, mode] {
        Raise(state, [&](BannerListener& listener) {
            // A banner's Show reports no errors, so Fail takes effect at the load: NoFill gives
            // kNoFill and Fail gives kInternalError. A failed reload also hides a banner that had
            // loaded earlier, whereas merely asking for the reload leaves it visible.
            if (mode != AdsMode::Fill) {
                *state->loaded = false;
                if (listener.onFailedToLoad)
                    listener.onFailedToLoad(mode == AdsMode::NoFill ? kNoFill : kInternalError);
                return;
            }
            *state->loaded = true;
            if (listener.onLoaded) listener.onLoaded();
        });
    });
}

void AdsLocalSdk::Release(const std::shared_ptr<FullScreenState>& state) {
    std::lock_guard lock(state->mutex);
    // The panel itself is left alone; if it is on screen, closing it still goes through
    // OnViewClosed.
    state->released = true;
}

void AdsLocalSdk::Release(const std::shared_ptr<BannerState>& state) {
    {
        // The lock ends with this block, so it is not held while the world destroys the view.
        std::lock_guard lock(state->mutex);
        state->released = true;
    }
    if (eng::GameObject* view = state->view.get()) world_.Destroy(view);
}

void AdsLocalSdk::OnRewardEarned(const std::shared_ptr<FullScreenState>& state) {
    Post([state] {
        Raise(state, [](FullScreenAdListener& listener) {
            if (listener.onEarnedReward) listener.onEarnedReward();
        });
    });
}

void AdsLocalSdk::OnViewClosed(const std::shared_ptr<FullScreenState>& state) {
    if (eng::GameObject* view = fullScreen_.get()) world_.Destroy(view);
    // Cleared so that the next ShowFullScreen is not refused with kAlreadyShowing.
    fullScreen_.reset();
    Post([state] {
        Raise(state, [](FullScreenAdListener& listener) {
            if (listener.onClosed) listener.onClosed();
        });
    });
}

AdsPlaceholderView* AdsLocalSdk::fullScreenView() const {
    eng::GameObject* view = fullScreen_.get();
    // A view waiting for destruction counts as gone, so another ad can be shown before it is
    // actually removed.
    if (!view || view->destroyPending()) return nullptr;
    return view->GetComponent<AdsPlaceholderView>();
}

void AdsLocalSdk::CloseFullScreen() {
    AdsPlaceholderView* view = fullScreenView();
    // An interstitial closes only once canClose() holds; a rewarded ad may be closed earlier.
    if (view && (view->canClose() || view->rewarded)) view->Close();
}

}  // namespace soramine
