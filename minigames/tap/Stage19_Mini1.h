#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/time/Routine.h"
#include "minigames/tap/SearchGame.h"

namespace soramine {

// Chapter 19 ends at the open cardboard box from her chest: her childhood things lie over the
// blue album; he moves them aside and taps the album. The box is covered until the opening
// block has been read.
class Stage19_Mini1 : public SearchGame {
    ENG_COMPONENT(Stage19_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage19_Mini1>& c);

    Stage19_Mini1();

    bool isSendCall = false;   // story-trigger flag of "SendCall"
    bool isSendClear = false;  // story-trigger flag of "SendClear"; the game needs nothing from it

    // Sheet events (block end).
    void SendCall() { isSendCall = true; }
    void SendClear() { isSendClear = true; }
    // Bound to the album's button.
    void AlbumGet() { Found(); }

    eng::Routine SerifStart();

protected:
    void OnGameStart() override;
};

}  // namespace soramine
