#include "minigames/messages/Stage13_Mini1.h"

#include "core/GameController.h"

namespace soramine {

void Stage13_Mini1::Describe(eng::ClassBuilder<Stage13_Mini1>& c) {
    c.Inherit<MessageExchangeGame>()
        .Field("SendBtn", &Stage13_Mini1::SendBtn)
        .Op("SendSerifEnd", &Stage13_Mini1::SendSerifEnd);
}

// After the last send the phone goes on chiming until the clock scene takes over.
Stage13_Mini1::Stage13_Mini1()
    : MessageExchangeGame(ExchangeShape{.game = MiniGameShape{.music = "stage_sub2", .viewSeven = false},
                                        .sendsAfterClear = 0}) {
    OnTrigger(TriggerAt::BlockEnd, isSendCountStart, [this] {
        isCountStart = true;
        if (SendBtn) SendBtn->SetActive(true);
        SendCnt = 0;
    });
}

void Stage13_Mini1::Update(float dt) {
    MessageExchangeGame::Update(dt);
    if (isFirestSerif || !gamecontroller || !gamecontroller->isSerifLoad) return;
    isFirestSerif = true;
    gamecontroller->SerifShow("ミニスタートノベル1");
}

void Stage13_Mini1::OnFirstMessageSettled() {
    menSend();
}

void Stage13_Mini1::OnAnswerSettled() {
    // Until the block has ended the exchange goes on by itself.
    if (!isCountStart) menSend();
}

void Stage13_Mini1::OnSent() {
    if (!isCountStart || SendCnt < SendClearCnt) return;
    HandOver("Stage13_Mini2");
    StopExchange();
}

}  // namespace soramine
