#pragma once

#include <string>

#include "tests/flow/AppFlowWorld.h"

namespace soramine {
class AfterStory;
class GameController;
}  // namespace soramine

namespace soramine::appflowtest {

// A chapter's room scene whose result window offers its after story, and the shared after-story
// scene with its memory card, over the shared stage templates; chapter sheets with an after-story
// block; a fresh progress table; the scenes the routes lead to.
class AfterStoryWorld {
public:
    AfterStoryWorld(const std::filesystem::path& folder, int chapter);

    // Builds the chapter's room scene now and starts it.
    void OpenStage();
    // The way into the after story without the offer: what the offer's last step does.
    void GoToAfterStory();

    GameController& controller();
    AfterStory* story();
    std::string Line();
    bool WindowOpen();
    // Taps the text window and lets the line type.
    void Advance();

    AppFlowWorld w;
    int chapter;
};

}  // namespace soramine::appflowtest
