#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace soramine {

class FadeManager;
class GameController;
class QueryManager;

// The bodies of the stage's clear and of its ways out (the result window, the next chapter, the
// menu's title and stage-select buttons): a plain helper of GameController, which keeps the named
// operations and the result window's routine.
class SceneExits {
public:
    explicit SceneExits(GameController& controller) : controller_(controller) {}

    // Records the clear; the opening goes on to chapter 1, any other scene shows its result window.
    void RecordClear();
    // Starts the result window's routine and hides the banner.
    void ShowResult();
    // The result window's first step: shown, its next button and the menu pieces hidden. Returns
    // its picture, which the routine fades in.
    eng::Image* OpenResultWindow();
    // The result window's last step: its parts shown, the after-story offer only while locked.
    void ShowResultParts();

    void ToEscapeStage();
    // The next chapter's room; from the after story never with an interstitial.
    void ToNextStage(bool fromAfterStory);
    void ToNextMiniGame();
    // A menu button's way out (the title, the stage select).
    void LeaveByMenu(const std::string& scene);

    void LoadWithFade(const std::string& scene);
    void HideBanners(bool rectangleToo);
    // The scene's managers: the ones taken at start, else the registered ones.
    FadeManager& Fade();
    QueryManager& Progress();

private:
    void DisableButtonOf(const eng::Ref<eng::GameObject>& window, std::string_view child);
    void RemoveAfterStoryObject();
    // The change found no scene: the buttons disabled for it work again.
    void OnSceneMissing(const std::string& scene);

    GameController& controller_;
    // Buttons disabled for the scene change under way.
    std::vector<eng::Ref<eng::GameObject>> heldForChange_;
};

}  // namespace soramine
