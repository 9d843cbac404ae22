#include "minigames/messages/Stage2_Mini1.h"

#include "core/GameController.h"

namespace soramine {

void Stage2_Mini1::Describe(eng::ClassBuilder<Stage2_Mini1>& c) {
    c.Inherit<MessageExchangeGame>();
}

Stage2_Mini1::Stage2_Mini1()
    : MessageExchangeGame(ExchangeShape{.game = MiniGameShape{.music = "stage_sub2"}, .sendsAfterClear = 8}) {
}

void Stage2_Mini1::OnSent() {
    if (SendCnt < SendClearCnt) return;
    // The chapter clears with the send itself: no result sound, the phone's chimes go on.
    if (gamecontroller) gamecontroller->OnStageClearEvent();
    StopExchange();
}

}  // namespace soramine
