#pragma once

#include <string_view>

#include "engine/object/Ref.h"
#include "services/ads/VideoAds.h"

namespace eng {
class GameObject;
}

namespace soramine {

class GameController;

// The bodies of the after-story offer on the result window and of the rewarded video it asks for:
// a plain helper of GameController, which keeps the named operations (AfterStoryShow, RewardCall,
// RewardHandler, Rewardok, Rewardng, ...) and calls into this.
class AfterStoryOffer {
public:
    explicit AfterStoryOffer(GameController& controller) : controller_(controller) {}

    // Ties the result window's movie button to AfterStoryShow.
    void Wire();
    // Enables or disables the offer's buttons and hides the result window's blocker when enabling.
    void SetEnabled(bool on);

    // The movie button: the blocker up, the offer's buttons off, a click.
    void Ask();
    // Shows a rewarded video and listens for its result; false when none is ready.
    bool RequestVideo();
    void TakeResult(VideoAds::REWARD_RESULT result);
    // No video, or it failed: the error window, and the offer stays available.
    void ShowError();
    void CloseError();
    // The video was watched: no interstitial on the way, the rectangle banner hidden.
    void Accept();
    // After the short pause: the after story recorded as seen and its scene loaded.
    void Enter();
    // The player declines the offer.
    void Decline();

private:
    eng::GameObject* ResultWindowChild(std::string_view path) const;
    eng::GameObject* ErrorWindow() const;

    GameController& controller_;
    // The error window's close button already wired, so each failed video does not add another
    // listener.
    eng::Ref<eng::GameObject> errorCloseWired_;
};

}  // namespace soramine
