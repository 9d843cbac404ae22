#pragma once

#include <array>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class QueryManager;

// The stage select: one button per chapter with its number and title. Cleared chapters and the
// first uncleared one can be started; from the fourth uncleared chapter on the title is hidden
// behind "???" and a lock. Also the ways to the opening, the ending (once seen) and the title.
class StageSelect : public eng::Component {
    ENG_COMPONENT(StageSelect)
public:
    static void Describe(eng::ClassBuilder<StageSelect>& c);

    static constexpr int kStageCount = 23;
    static constexpr float kButtonX = 271;
    static constexpr float kFirstButtonY = -175;
    static constexpr float kButtonStep = 100;
    // Chapters that start in their mini-game scene.
    static constexpr std::array<int, 5> kMiniStartStages = {3, 4, 6, 22, 23};

    eng::Ref<QueryManager> querymanager;  // the single instance when empty
    eng::Ref<eng::GameObject> Contents;   // the scrolling list
    eng::Ref<eng::GameObject> Stage1;     // not used
    eng::Ref<eng::GameObject> Blocker;
    eng::Ref<eng::GameObject> EndingBtn;
    std::array<int, kStageCount> clearflgs{};

    void Start() override;

    void GoStage(int StageNum);
    void GoTitle();
    void GoOpening();
    void GoEnding();

    // The scene a chapter starts in: "Stage5", or "Stage4_Mini1" for those that open in a mini-game.
    static std::string FirstSceneOf(int stage);

private:
    void MakeButton(int stage, int value, int& uncleared);
    void Go(const std::string& scene);
    // The change found no scene: the screen takes taps again.
    void OnSceneMissing(const std::string& scene);
};

}  // namespace soramine
