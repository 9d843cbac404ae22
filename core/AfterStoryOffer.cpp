/*
 * Carries the after-story offer from the movie button to the story's scene. Ask locks the result
 * window, and RequestVideo starts a rewarded video with the controller's RewardHandler listening.
 * TakeResult then sends the outcome back through the controller: a failure to Rewardng, a finished
 * video to Rewardok, while a video closed early just unlocks the offer. Accept and Enter prepare
 * and start the scene change. Objects are looked up by name on each call, so missing pieces are
 * mostly skipped quietly.
 */
#include "core/AfterStoryOffer.h"

#include "core/GameController.h"
#include "core/ResultWindow.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "flow/AfterStory.h"
#include "flow/FadeManager.h"
#include "progress/QueryManager.h"
#include "services/Utilitie.h"
#include "services/ads/AdBanner.h"

namespace soramine {

namespace {

// Depth first: a child's whole subtree is searched before its next sibling, so with duplicate
// names a deep match under an earlier child wins over a later direct child. The root itself is not
// tested.
eng::GameObject* FindDescendant(eng::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (eng::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Accepts null and objects without a Button, so lookups can be passed in unchecked.
void SetButtonEnabled(eng::GameObject* object, bool on) {
    if (eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr) button->SetEnabled(on);
}

ResultWindow* ResultWindowOf(const eng::Ref<eng::GameObject>& window) {
    return window ? window->GetComponent<ResultWindow>() : nullptr;
}

}  // namespace

eng::GameObject* AfterStoryOffer::ResultWindowChild(std::string_view path) const {
    if (!controller_.ResultWindow) return nullptr;
    // The offer's pieces may sit inside one of the result window's parts.
    const std::size_t slash = path.find('/');
    // Only the first part is searched at any depth; the rest is resolved from there.
    // "AfterStoryWindow/miru" finds "AfterStoryWindow" anywhere and then "miru" below it. Without
    // a slash, substr(0, npos) is the whole name.
    eng::GameObject* first = FindDescendant(*controller_.ResultWindow, path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->Find(path.substr(slash + 1));
}

eng::GameObject* AfterStoryOffer::ErrorWindow() const {
    eng::GameObject* ui = controller_.world().Find("UI");
    return ui ? ui->FindChild("HintErrWindow") : nullptr;
}

// Each call adds a listener, so call it once per button; a second call would make one click run
// AfterStoryShow twice.
void AfterStoryOffer::Wire() {
    eng::GameObject* movie = ResultWindowChild("UI_MovieBtn");
    eng::Button* button = movie ? movie->GetComponent<eng::Button>() : nullptr;
    if (!button) {
        controller_.log().Line("UI_MovieBtn がないので思い出の案内はつながりません");
        return;
    }
    // The listener holds a Ref and not a plain pointer, so a click after the controller is gone
    // does nothing.
    eng::Ref<GameController> self(&controller_);
    button->AddListener([self] {
        if (GameController* controller = self.get()) controller->AfterStoryShow();
    });
}

void AfterStoryOffer::SetEnabled(bool on) {
    SetButtonEnabled(ResultWindowChild("UI_MovieBtn"), on);
    SetButtonEnabled(ResultWindowChild("AfterStoryWindow/miru"), on);
    SetButtonEnabled(ResultWindowChild("AfterStoryWindow/minai"), on);
    // Not symmetrical: switching off leaves the blocker alone, and Ask raises it separately.
    if (on) {
        if (ResultWindow* window = ResultWindowOf(controller_.ResultWindow)) window->ResultBlockerHide();
    }
}

void AfterStoryOffer::Ask() {
    if (ResultWindow* window = ResultWindowOf(controller_.ResultWindow)) window->ResultBlockerShow();
    controller_.log().Write("AfterStoryShow");
    SetEnabled(false);
    controller_.PlaySe("keyboard1");
}

bool AfterStoryOffer::RequestVideo() {
    VideoAds& ads = VideoAds::Instance(controller_.world());
    // Returns before anything is shown or subscribed, so the caller has nothing to undo.
    if (!ads.isAvailable_Reward()) return false;
    ads.RewardShow();
    // Removing first keeps a single subscription when an earlier request is still registered;
    // otherwise one result would be handled twice.
    ads.onRewardHandler.Remove(&controller_, &GameController::RewardHandler);
    ads.onRewardHandler.Add(&controller_, &GameController::RewardHandler);
    return true;
}

void AfterStoryOffer::TakeResult(VideoAds::REWARD_RESULT result) {
    // Unsubscribes before acting on the result, so that a new request starts clean. Registered may
    // give null, and then there is nothing to remove.
    if (VideoAds* ads = VideoAds::Registered(controller_.world()))
        ads->onRewardHandler.Remove(&controller_, &GameController::RewardHandler);
    controller_.log().Line("REWARD_RESULT === ", VideoAds::Name(result));
    switch (result) {
        case VideoAds::REWARD_RESULT::FAILED:
            controller_.Rewardng();
            break;
        case VideoAds::REWARD_RESULT::STOP:
            // Closed before the reward: not an error, but the offer must not stay behind its
            // blocker for ever.
            SetEnabled(true);
            break;
        case VideoAds::REWARD_RESULT::SUCESS:
            controller_.Rewardok();
            Utilitie::Instance(controller_.world()).FireLog("RewardCall");
            break;
    }
}

void AfterStoryOffer::ShowError() {
    controller_.log().Write("Rewardng");
    eng::GameObject* error = ErrorWindow();
    if (error) error->SetActive(true);
    // Done even when the error window is missing, so the player is not left with dead buttons
    // behind the blocker.
    SetEnabled(true);
    eng::GameObject* close = error ? error->FindChild("closebtn") : nullptr;
    eng::Button* button = close ? close->GetComponent<eng::Button>() : nullptr;
    // Compares the button object itself: the same button is wired once, while a new one, as after
    // a scene reload, gets its own listener.
    if (!button || errorCloseWired_.get() == close) return;
    errorCloseWired_ = close;
    eng::Ref<GameController> self(&controller_);
    button->AddListener([self] {
        if (GameController* controller = self.get()) controller->HintErrWindowClose();
    });
}

void AfterStoryOffer::CloseError() {
    if (eng::GameObject* error = ErrorWindow()) error->SetActive(false);
    controller_.PlaySe("keyboard1");
}

void AfterStoryOffer::Accept() {
    GameController& c = controller_;
    c.log().Write("Rewardok");
    // No interstitial on the way to the after story.
    c.exits_.Fade().isInterstitial = false;
    AdBanner::Instance(c.world()).RectBannerHide();
}

void AfterStoryOffer::Enter() {
    GameController& c = controller_;
    c.exits_.Progress().SetshortStoryFlg(c.StageNo);
    if (AfterStory* story = c.afterstory.get()) {
        // Subscribed before the load is requested, so the story hears of the new scene. Remove
        // before Add avoids a double call if Enter runs again. Without a story object the scene is
        // still loaded.
        c.world().sceneLoaded.Remove(story, &AfterStory::SceneLoaded);
        c.world().sceneLoaded.Add(story, &AfterStory::SceneLoaded);
    }
    c.exits_.LoadWithFade(AfterStory::kSceneName);
    AdBanner::Instance(c.world()).BannerHide();
}

void AfterStoryOffer::Decline() {
    GameController& c = controller_;
    c.PlaySe("keyboard1");
    // Index 7 needs at least eight parts, and the slot itself may be empty.
    if (c.ResultWindowParts.size() > 7 && c.ResultWindowParts[7]) c.ResultWindowParts[7]->SetActive(false);
}

}  // namespace soramine
