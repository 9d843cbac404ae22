#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace soramine {

// The title screen: the heroine's animated picture (a second set once the ending has been
// seen), the title music, and the start button, which leads to the opening on the very first
// play and to the stage select afterwards.
class Title : public eng::Component {
    ENG_COMPONENT(Title)
public:
    static void Describe(eng::ClassBuilder<Title>& c);

    static constexpr float kFrameSeconds = 0.15f;
    static constexpr float kStartButtonDelay = 1;

    eng::Ref<eng::GameObject> She;          // the picture before the ending has been seen
    eng::Ref<eng::GameObject> SheClearObj;  // and after
    std::vector<std::string> Shes;          // four frames each
    std::vector<std::string> ShesClear;
    eng::Ref<eng::GameObject> StartBtn;
    eng::Ref<eng::GameObject> PrivacyBtn;
    eng::Ref<eng::GameObject> LineBtn;
    eng::Ref<eng::GameObject> TwitterBtn;
    std::string ShareSprite;
    bool isEnding = false;
    int cnt = 0;

    void Start() override;

    // The start button.
    void GameStart();
    // The privacy button.
    void PrivacyShow();

private:
    eng::Routine MusicStart();
    eng::Routine SheAnimation();
    eng::Routine ShowStartButton();
    // The change found no scene: the start button works again.
    void OnSceneMissing(const std::string& scene);

    bool starting_ = false;
};

}  // namespace soramine
