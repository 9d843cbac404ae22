/*
 * Keeps one review service per world, and supplies a local one that always offers a flow and shows
 * its own panel as the prompt.
 */
#include "services/review/StoreReview.h"

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/World.h"
#include "services/review/ReviewPromptPanel.h"

namespace soramine {

namespace {

struct StoreReviewSlot {
    std::unique_ptr<StoreReview> review;
};

}  // namespace

StoreReview& StoreReview::Of(eng::World& world) {
    StoreReviewSlot& slot = world.Extension<StoreReviewSlot>();
    if (!slot.review) slot.review = std::make_unique<LocalStoreReview>(world);
    return *slot.review;
}

void StoreReview::Install(eng::World& world, std::unique_ptr<StoreReview> review) {
    // Destroys the service held before, so references from Of end here.
    world.Extension<StoreReviewSlot>().review = std::move(review);
}

void LocalStoreReview::RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) {
    // Like the store, the answer comes later, never inside the call.
    ReviewInfo info{nextFlow_++};
    // The task carries its own data and touches no member, so it can still run after this object
    // is replaced.
    world_.dispatcher().Post([done = std::move(done), info] {
        if (done) done(true, info);
    });
}

void LocalStoreReview::LaunchReviewFlow(const ReviewInfo& /*info*/, std::function<void()> done) {
    // Either button of the panel leads to done.
    ReviewPromptPanel::Build(world_, std::move(done));
}

}  // namespace soramine
