/*
 * Scripts the chapter in which four discs go onto a shelf. A disc placed in a slot leaves the bar
 * by its name, and a reset shows all four again. After a wrong order the sheet only raises a flag,
 * and the block's end passes the reset on to Tana. The right order closes the item view and starts
 * "CDOK".
 */
#include "stages/chapters/Stage21.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "stages/objects/hospital/Tana.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;

}  // namespace

void Stage21::Describe(eng::ClassBuilder<Stage21>& c) {
    c.Inherit<StageScript>()
        .Field("spring_item", &Stage21::spring_item)
        .Field("summer_item", &Stage21::summer_item)
        .Field("atumn_item", &Stage21::atumn_item)
        .Field("winter_item", &Stage21::winter_item)
        .Field("tana", &Stage21::tana)
        .Op("SendNg", &Stage21::SendNg)
        .Op("OnBox1Event", &Stage21::OnBox1Event)
        .Op("OnBox2Event", &Stage21::OnBox2Event)
        .Op("OnBox3Event", &Stage21::OnBox3Event)
        .Op("OnBox4Event", &Stage21::OnBox4Event)
        .Op("OnClearEvent", &Stage21::OnClearEvent)
        .Op("OnResetEvent", &Stage21::OnResetEvent)
        .Op("WomanTap", &Stage21::WomanTap);
}

Stage21::Stage21()
    : StageScript(StageShape{.music = "stage_sub",
                             .clearScene = "Stage21_Mini1",
                             .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom},
                             .locationMoveAtStart = true}) {
    // "CDNG" has been read: every disc comes back to the bar for another try.
    OnTrigger(TriggerAt::BlockEnd, isSendNg, [this] {
        if (tana) tana->SetReset();
    });
}

// The strings are what the shelf passes in, so "autumn_photo" has to match that data while the
// field keeps its own spelling, atumn_item. An empty name matches nothing and gives nullptr, which
// HideDisc takes as nothing to hide.
eng::GameObject* Stage21::DiscItem(const std::string& name) const {
    if (name == "spring_photo") return spring_item.get();
    if (name == "summer_photo") return summer_item.get();
    if (name == "autumn_photo") return atumn_item.get();
    if (name == "winter_photo") return winter_item.get();
    return nullptr;
}

void Stage21::HideDisc(const std::string& name) {
    if (eng::GameObject* item = DiscItem(name)) item->SetActive(false);
}

// Turns on all four whatever their state, so it needs no record of which discs had been placed.
void Stage21::OnResetEvent() {
    for (const auto* item : {&spring_item, &summer_item, &atumn_item, &winter_item}) {
        if (*item) (*item)->SetActive(true);
    }
}

void Stage21::OnClearEvent() {
    if (itemcontroller) itemcontroller->UpWindowClose();
    Serif("CDOK");
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

void Stage21::WomanTap() {
    // This tap brings no object with it, so nullptr goes in its place.
    GameController::OnPointterEvent(world(), nullptr);
    Serif("woman");
}

}  // namespace soramine
