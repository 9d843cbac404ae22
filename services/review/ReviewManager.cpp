/*
 * Runs the store review as one routine with two waits: for the store's answer, then for the player
 * to finish with the prompt. The requesting_ flag covers both waits and is cleared on each way
 * out.
 */
#include "services/review/ReviewManager.h"

#include <memory>

#include "engine/scene/World.h"
#include "services/review/StoreReview.h"

namespace soramine {

void ReviewManager::Awake() {
    if (registered_) return;
    registered_ = KeepSingleInstance();
}

void ReviewManager::RequestReview() {
    // One prompt at a time.
    if (requesting_) return;
    StartRoutine("RequestReview", RequestReviewFlow());
}

eng::Routine ReviewManager::RequestReviewFlow() {
    struct State {
        bool answered = false;
        bool ok = false;
        StoreReview::ReviewInfo info;
        bool finished = false;
    };
    requesting_ = true;
    // Callbacks and routine share ownership, so a late callback still writes to live memory even
    // if the routine has gone.
    auto state = std::make_shared<State>();
    StoreReview& store = StoreReview::Of(world());
    store.RequestReviewFlow([state](bool ok, StoreReview::ReviewInfo info) {
        state->answered = true;
        state->ok = ok;
        state->info = info;
    });
    auto answered = [state] { return state->answered; };
    co_await eng::WaitUntil(answered);
    // A refusal ends quietly.
    if (!state->ok) {
        requesting_ = false;
        co_return;
    }
    store.LaunchReviewFlow(state->info, [state] { state->finished = true; });
    auto finished = [state] { return state->finished; };
    co_await eng::WaitUntil(finished);
    requesting_ = false;
}

}  // namespace soramine
