#pragma once

#include <functional>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace soramine {

// The placeholder of a full-screen advertisement: a card in the game's own style over a dimmed
// canvas that says plainly this is where an ad would play, with its countdown and, when that has
// run out, a close button. A rewarded video also offers a skip button during the countdown
// (closing without the reward). It reads the pointer
// and the back key itself, so it works while the scene's own input is switched off, and its
// panel swallows every tap meant for the scene below.
class AdsPlaceholderView : public eng::Component {
    ENG_COMPONENT(AdsPlaceholderView)
public:
    static void Describe(eng::ClassBuilder<AdsPlaceholderView>& c) {
        c.Field("rewarded", &AdsPlaceholderView::rewarded).Field("countdown", &AdsPlaceholderView::countdown);
    }

    // Builds the panel under `root` (the view's own object).
    static AdsPlaceholderView& Build(eng::GameObject& root, bool rewarded, float countdown);

    bool rewarded = false;
    float countdown = 3;

    // Called once each, on the main thread.
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;

    float remaining() const { return remaining_; }
    bool canClose() const { return remaining_ <= 0; }
    bool isClosed() const { return closed_; }

    // The close button (or the skip button while counting down). Once only.
    void Close();

    void Start() override;
    void Update(float dt) override;

private:
    void Refresh();
    bool IsButton(const eng::GameObject* hit) const;

    float remaining_ = 0;
    bool countdownDone_ = false;
    bool closed_ = false;
    eng::Ref<eng::GameObject> pressed_;
    eng::Ref<eng::GameObject> closeButton_;
    eng::Ref<eng::GameObject> skipButton_;
    eng::Ref<eng::GameObject> countdownLabel_;
    eng::Ref<eng::GameObject> secondsLabel_;
};

}  // namespace soramine
