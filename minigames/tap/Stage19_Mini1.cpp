/*
 * Opens a search game behind a cover: one second after the start it asks the controller for the
 * opening text, and the trigger set up in the constructor removes Bloker at a block's end. The win
 * itself goes from AlbumGet to the base class's Found.
 */
#include "minigames/tap/Stage19_Mini1.h"

#include "core/GameController.h"

namespace soramine {

void Stage19_Mini1::Describe(eng::ClassBuilder<Stage19_Mini1>& c) {
    c.Inherit<SearchGame>()
        .Field("isSendCall", &Stage19_Mini1::isSendCall)
        .Field("isSendClear", &Stage19_Mini1::isSendClear)
        .Op("SendCall", &Stage19_Mini1::SendCall)
        .Op("SendClear", &Stage19_Mini1::SendClear)
        .Op("AlbumGet", &Stage19_Mini1::AlbumGet)
        .RoutineOp("SerifStart", &Stage19_Mini1::SerifStart);
}

Stage19_Mini1::Stage19_Mini1() : SearchGame(MiniGameShape{.music = "stage_sub2", .viewSeven = false}) {
    // The room becomes playable once the opening block has ended.
    OnTrigger(TriggerAt::BlockEnd, isSendCall, [this] {
        // This waits for isSendCall, which SendCall raises, so a text without that event leaves
        // the cover in place.
        if (Bloker) Bloker->SetActive(false);
    });
}

void Stage19_Mini1::OnGameStart() {
    StartRoutine("SerifStart", SerifStart());
}

eng::Routine Stage19_Mini1::SerifStart() {
    co_await eng::WaitSeconds(1.0);
    if (gamecontroller) gamecontroller->SerifShow("ミニゲーム");
}

}  // namespace soramine
