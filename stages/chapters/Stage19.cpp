#include "stages/chapters/Stage19.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;

}  // namespace

void Stage19::Describe(eng::ClassBuilder<Stage19>& c) {
    c.Inherit<StageScript>()
        .Field("ChestOpen", &Stage19::ChestOpen)
        .Op("OnKeySucess", &Stage19::OnKeySucess)
        .Op("OnPointerDownDanboruEvent", &Stage19::OnPointerDownDanboruEvent);
}

// "LocationMove" acts only when a row names it; this chapter's sheet does not.
Stage19::Stage19()
    : StageScript(
          StageShape{.music = "stage_sub2",
                     .clearScene = "Stage19_Mini1",
                     .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom, .fade = true}}) {}

void Stage19::OnKeySucess() {
    Serif("鍵正解");
    if (ChestOpen) ChestOpen->SetActive(true);
}

void Stage19::OnPointerDownDanboruEvent() {
    Serif("箱クリック");
}

}  // namespace soramine
