/*
 * Puts the promotion view under the "UI" object, polls it until its page has loaded or failed,
 * then sets is_Check_load and destroys its own object.
 */
#include "services/ads/JishaAds.h"

#include "engine/scene/World.h"
#include "services/PlatformHooks.h"
#include "services/ads/JishaAdsView.h"

namespace soramine {

void JishaAds::Awake() {
    if (started_) return;
    started_ = true;
    if (!PlatformHooks::Of(world()).networkAvailable) {
        // Offline there is nothing to load, so the check counts as done without making a view.
        is_Check_load = true;
        return;
    }
    eng::GameObject* ui = world().Find("UI");
    try {
        eng::GameObject& view = world().Instantiate("JishaAdsView", ui);
        jishaadsview = view.GetComponent<JishaAdsView>();
    } catch (const std::exception& e) {
        log().Line("JishaAdsView を作れません: ", e.what());
    }
    // Reached with no view both when Instantiate threw and when the template lacks the component;
    // either way the wait is ended.
    if (!jishaadsview) {
        Finish();
        return;
    }
    StartRoutine("CheckLoad", CheckLoad());
}

eng::Routine JishaAds::CheckLoad() {
    // A view gone with its scene has nothing more to load.
    while (jishaadsview && !jishaadsview->is_load_Complete) {
        log().Write("webload チェック load未完了 再度チェックします");
        co_await eng::WaitSeconds(kPollSeconds);
    }
    log().Write("webload チェック load完了");
    Finish();
}

void JishaAds::Finish() {
    is_Check_load = true;
    world().Destroy(&gameObject());
}

}  // namespace soramine
