/*
 * Handles the two ends of the drawer puzzle, whose lock is worked elsewhere. ClearEvent comes
 * first and swaps in the close-up with the open drawer; ZasshiGet follows from that close-up,
 * closes it and blocks the screen.
 */
#include "stages/chapters/Stage12.h"

#include "core/ItemController.h"
#include "core/ScreenController.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;

}  // namespace

void Stage12::Describe(eng::ClassBuilder<Stage12>& c) {
    c.Inherit<StageScript>()
        .Field("Chest", &Stage12::Chest)
        .Field("ChestMask", &Stage12::ChestMask)
        .Op("ClearEvent", &Stage12::ClearEvent)
        .Op("ZasshiGet", &Stage12::ZasshiGet);
}

Stage12::Stage12()
    : StageScript(StageShape{.music = "stage_sub",
                             .clearScene = "Stage12_Mini1",
                             .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom},
                             .locationMoveAtStart = true}) {}

void Stage12::ClearEvent() {
    // The mask goes over the chest in the room even if the close-up cannot be opened, so the room
    // still shows the drawer as unlocked.
    if (ChestMask) ChestMask->SetActive(true);
    Serif("ロック解除");
    if (Chest && itemcontroller) itemcontroller->UpWindowOpen(Chest.get());
}

void Stage12::ZasshiGet() {
    PlaySe("decision28");
    if (itemcontroller) itemcontroller->UpWindowClose();
    Serif("雑誌入手");
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

}  // namespace soramine
