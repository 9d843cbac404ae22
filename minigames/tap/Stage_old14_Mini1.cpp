#include "minigames/tap/Stage_old14_Mini1.h"

#include "engine/log/Log.h"

namespace soramine {

void Stage_old14_Mini1::Describe(eng::ClassBuilder<Stage_old14_Mini1>& c) {
    c.Inherit<MiniGameScript>().Op("AfterClearEvent", &Stage_old14_Mini1::AfterClearEvent);
}

Stage_old14_Mini1::Stage_old14_Mini1()
    : MiniGameScript(MiniGameShape{.music = "stage_sub2", .viewSeven = false}) {}

void Stage_old14_Mini1::AfterClearEvent() {
    log().Write("AfterClearEvent");
    // Loading "Stage2" here would drop a player of chapter 14 into chapter 2: the after story's
    // own handler decides where its end leads.
}

}  // namespace soramine
