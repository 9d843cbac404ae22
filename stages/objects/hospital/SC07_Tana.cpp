/*
 * Answers a click on the shelf with a remark for the stage and, except in stage 22, opens its
 * close-up.
 */
#include "stages/objects/hospital/SC07_Tana.h"

namespace soramine {

void SC07_Tana::Describe(eng::ClassBuilder<SC07_Tana>& c) {
    c.Inherit<RoomObject>();
}

void SC07_Tana::OnClick() {
    BlockInput(&gameObject());
    if (IsStage(22)) {
        Remark("今はドレスのロックを解除しよう。");
        return;
    }
    OpenCloseUp(&gameObject());
    Remark(IsStage(21) ? "小さな頃に聞いていたCD順に並べよう。" : "物を置けるくぼみがある。");
    ShowCloseUp(OwnCloseUp());
}

}  // namespace soramine
