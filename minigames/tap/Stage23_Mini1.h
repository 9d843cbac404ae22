#pragma once

#include <array>
#include <functional>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// Chapter 23, their wedding in her room: after the vows of the night, their joined fingertips
// draw a shooting star's trail across the fogged window, a step with each tap. The twenty-fifth
// tap fades the scene into the ending. Nothing is recorded here: the ending is the chapter's end.
class Stage23_Mini1 : public MiniGameScript {
    ENG_COMPONENT(Stage23_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage23_Mini1>& c);

    static constexpr int kSteps = 25;
    static constexpr float kFadeSpeed = 0.01f;
    // Where each tap (counted from 0) puts his hand and hers.
    static constexpr std::array<float, kSteps> kHand02Posx{
        -245, -237, -232, -224, -218, -214, -209, -204, -200, -196, -192, -188, -184,
        -180, -176, -171, -166, -162, -158, -154, -150, -148, -144, -140, -136};
    static constexpr std::array<float, kSteps> kHand02Posy{
        -212, -206, -201, -197, -193, -191, -187, -183, -180, -177, -176, -173, -172,
        -171, -168, -165, -166, -164, -162, -160, -158, -156, -154, -152, -150};
    static constexpr std::array<float, kSteps> kHand04Posx{
        -244, -236, -231, -223, -217, -213, -208, -203, -199, -195, -191, -187, -183,
        -179, -175, -170, -165, -161, -157, -153, -149, -147, -143, -139, -135};
    static constexpr std::array<float, kSteps> kHand04Posy{
        -215, -209, -204, -200, -196, -194, -190, -186, -183, -180, -179, -176, -175,
        -174, -171, -168, -166, -164, -162, -160, -158, -156, -154, -152, -150};

    Stage23_Mini1();

    eng::Ref<eng::GameObject> Hand02, Hand04;    // his hand and hers
    eng::Ref<eng::GameObject> FadeImage;         // the dark the scene opens and closes in
    eng::Ref<eng::GameObject> Image01, Image02;  // the room in the dark; her at the window
    eng::Ref<eng::GameObject> Block;             // over the window once the last tap is in
    bool isSend02 = false;
    int TapCount = 0;

    // Sheet event: her picture at the window comes in at the next row.
    void Send02() { isSend02 = true; }
    // A tap on the window.
    void TapEvent();
    void SerifShowFinishrow(int row) override;

    eng::Routine StartGame();

private:
    // Fades `object`'s picture in or out at `speed`; `then` runs once it is done.
    void Fade(const eng::Ref<eng::GameObject>& object, bool in, std::function<void()> then = {});

    bool started_ = false;
};

}  // namespace soramine
