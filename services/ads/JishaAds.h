#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Ref.h"
#include "engine/object/Singleton.h"
#include "engine/time/Routine.h"

namespace soramine {

class JishaAdsView;

// The in-house promotion, created by the ad start-up only when the server allows it: puts the
// promotion view over the title and reports once its page has loaded (or failed, or there is no
// network), then removes itself; the view stays on screen.
class JishaAds : public eng::Singleton<JishaAds> {
    ENG_COMPONENT(JishaAds)
public:
    static void Describe(eng::ClassBuilder<JishaAds>&) {}

    static constexpr float kPollSeconds = 0.1f;

    eng::Ref<JishaAdsView> jishaadsview;
    bool is_Check_load = false;

    void Awake() override;

private:
    eng::Routine CheckLoad();
    void Finish();

    bool started_ = false;
};

}  // namespace soramine
