#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Singleton.h"
#include "engine/time/Routine.h"

namespace soramine {

// Asks the store's in-app review service for its prompt. Found in the scene or made on first use;
// lives for the whole run.
class ReviewManager : public eng::Singleton<ReviewManager> {
    ENG_COMPONENT(ReviewManager)
public:
    static void Describe(eng::ClassBuilder<ReviewManager>& c) {
        c.Op("RequestReview", &ReviewManager::RequestReview);
    }

    void RequestReview();
    // A flow is being asked for or shown.
    bool isRequesting() const { return requesting_; }

    void Awake() override;

private:
    eng::Routine RequestReviewFlow();

    bool registered_ = false;
    bool requesting_ = false;
};

}  // namespace soramine
