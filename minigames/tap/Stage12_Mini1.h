#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// Chapter 12 ends at her bed table with the sushi he brought: each tap eats one piece, which
// fades away; when the last of the six has gone the result comes up.
class Stage12_Mini1 : public MiniGameScript {
    ENG_COMPONENT(Stage12_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage12_Mini1>& c);

    static constexpr int kSushiCount = 6;
    static constexpr float kFadeSpeed = 0.06f;

    Stage12_Mini1();

    int SuhiCnt = 0;
    bool isClear = false;

    // Bound to each piece's button, with the button's object.
    void SushiTap(eng::GameObject* button);
    eng::Routine Minigame1Clear();

private:
    void OnSushiGone();
};

}  // namespace soramine
