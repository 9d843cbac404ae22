#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace soramine {

class GameController;
class SerifController;

// The ending scene's own part, on the object named by the scene's stage name so that it receives
// the script messages: the music, the "seen" mark, crossfades of the story pictures at the rows
// the sheet marks, the second block after the picture change, and the final board.
class Ending : public eng::Component {
    ENG_COMPONENT(Ending)
public:
    static void Describe(eng::ClassBuilder<Ending>& c);

    static constexpr float kCrossfadeSpeed = 0.01f;
    static constexpr float kKirikaeSpeed = 0.05f;
    static constexpr float kBoardDelay = 1;

    std::vector<std::string> Shes;
    eng::Ref<eng::GameObject> HomeBtton;
    eng::Ref<eng::GameObject> FadeBg;
    eng::Ref<eng::GameObject> BoardView;
    eng::Ref<eng::GameObject> SerifArea;
    eng::Ref<eng::GameObject> Image02;
    eng::Ref<eng::GameObject> Image03;
    eng::Ref<eng::GameObject> Image04;
    eng::Ref<SerifController> serifcontroller;
    eng::Ref<GameController> gamecontroller;
    bool isSend01 = false;       // crossfade at the next line
    bool isSendKirikae = false;  // change of picture and second block at the end of the block

    void Start() override;

    // Script messages.
    void SerifShowNowrow(int row);
    void SerifShowFinishrow(int row);
    void EscapeClearEvent();
    void Send01();
    void SendKirikae();

    // The final board's buttons.
    void HomeBtn();
    void ReviewBtn();

private:
    GameController* Controller();
    eng::Routine ShowBoard();

    bool secondBlockStarted_ = false;
    bool boardAsked_ = false;
    bool leaving_ = false;
};

}  // namespace soramine
