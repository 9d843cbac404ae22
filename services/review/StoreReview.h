#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace soramine {

// The store's in-app review service: ask for a review flow, then launch it with what came back.
// Callbacks come on the main thread.
class StoreReview {
public:
    struct ReviewInfo {
        int flow = 0;
    };

    virtual ~StoreReview() = default;
    // done(ok, info): ok is false when the store cannot offer a review now.
    virtual void RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) = 0;
    // done() once the player has finished with the prompt.
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;

    // The world's service: the one installed, else a LocalStoreReview made on first use.
    static StoreReview& Of(eng::World& world);
    static void Install(eng::World& world, std::unique_ptr<StoreReview> review);
};

// This build's review prompt: a small "レビューのお願い" panel over the scene. "レビューする" opens the
// store page in the player's browser; "あとで" just closes it.
class LocalStoreReview final : public StoreReview {
public:
    explicit LocalStoreReview(eng::World& world) : world_(world) {}
    void RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;

    static constexpr const char* kPanelName = "ReviewPrompt";

private:
    eng::World& world_;
    int nextFlow_ = 1;
};

}  // namespace soramine
