#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/drag/TyreGame.h"

namespace eng {
class Image;
}

namespace soramine {

// Chapter 21 ends in the courtyard: he pushes her wheelchair, one earphone each, and the song she
// chose plays. Each turn of the handle is a push; from the first one the wheel rolls at an even
// pace, the garden goes by and her hair lifts in the wind. A full bar is the chapter's result.
class Stage21_Mini1 : public TyreGame {
    ENG_COMPONENT(Stage21_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage21_Mini1>& c);

    static constexpr float kHairSeconds = 0.15f;

    Stage21_Mini1();

    eng::Ref<eng::Image> Hair;
    std::vector<std::string> hairsprites;  // the four pictures of her hair in the wind
    int cnt = 0;

    // The next picture of her hair every 0.15 s, for as long as the scene lasts.
    eng::Routine HairAnimation();
    eng::Routine Minigame1Clear();
    void SerifShowFinishrow(int row) override;

protected:
    void OnGameStart() override;
    void OnProgressStep() override;
    void OnWin() override { StartRoutine("Minigame1Clear", Minigame1Clear()); }
};

}  // namespace soramine
