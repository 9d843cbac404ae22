#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/drag/WipeGame.h"

namespace soramine {

// Chapter 16, the sea photo on her wall: wipe the dust off the glass, side to side, until the sea
// shows clear again; that clears the chapter. A dialogue block ending at row 12 clears it too, at
// once and with the music lowered, though the scene starts no block of its own.
class Stage16_Mini1 : public WipeGame {
    ENG_COMPONENT(Stage16_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage16_Mini1>& c);

    static WipeDesign Design();
    static constexpr int kClearRow = 12;

    Stage16_Mini1() : WipeGame(Design()) {}

    void SerifShowFinishrow(int row) override;

    bool cleared() const { return isCleared_; }

protected:
    void OnWin() override;

private:
    // One result per scene, whichever way comes first.
    bool isCleared_ = false;
};

}  // namespace soramine
