#pragma once

#include <functional>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}

namespace soramine {

// The panel of the local store review: a dimmed screen, the request, "レビューする" and "あとで".
class ReviewPromptPanel : public eng::Component {
    ENG_COMPONENT(ReviewPromptPanel)
public:
    static void Describe(eng::ClassBuilder<ReviewPromptPanel>& c) {
        c.Op("Review", &ReviewPromptPanel::Review).Op("Later", &ReviewPromptPanel::Later);
    }

    static constexpr const char* kTitle = "レビューのお願い";
    static constexpr const char* kMessage =
        "ソラミネを遊んでいただきありがとうございます。\nよろしければストアでレビューをお願いします。";

    // Builds the panel as a new root object of the active scene.
    static ReviewPromptPanel& Build(eng::World& world, std::function<void()> onClosed);

    // Opens the store page, then closes.
    void Review();
    // Closes.
    void Later();

    bool isClosed() const { return closed_; }

private:
    void Close();

    std::function<void()> onClosed_;
    bool closed_ = false;
};

}  // namespace soramine
