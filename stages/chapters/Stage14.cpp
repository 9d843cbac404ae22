#include "stages/chapters/Stage14.h"

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

// The box's close-up, where its card reader, its lock and its open door are shown.
constexpr const char* kBoxCloseUp = "UI/UpWindow/Box";

}  // namespace

void Stage14::Describe(eng::ClassBuilder<Stage14>& c) {
    c.Inherit<StageScript>()
        .Field("Upbike", &Stage14::Upbike)
        .Field("Box", &Stage14::Box)
        .Op("Sendalerm", &Stage14::Sendalerm)
        .Op("SendTaiyaoff", &Stage14::SendTaiyaoff)
        .Op("OnBoxClearEvent", &Stage14::OnBoxClearEvent);
}

Stage14::Stage14()
    : StageScript(StageShape{.music = "stage_sub2",
                             .clearScene = "Stage14_Mini1",
                             .locationMove = LocationMovePlan{.delay = 0.1f, .view = kParking, .fade = true},
                             .alarmAtStart = true}) {
    // The alarm was rung quietly; the room's own sounds are at full volume again.
    OnTrigger(TriggerAt::NextRow, isSendalerm, [this] { Sound().volumeSE.vol = 1.0f; });
}

void Stage14::SerifShowFinishrow(int row) {
    StageScript::SerifShowFinishrow(row);
    // Once the flat tyre has been noticed, it answers at every block end after: the flag stays set.
    if (!isSendTaiyaoff || !Upbike) return;
    if (auto* image = Upbike->GetComponent<eng::Image>()) image->SetRaycastTarget(true);
}

eng::GameObject* Stage14::BoxPart(const char* name) const {
    if (Box) {
        if (eng::GameObject* part = Box->FindChild(name)) return part;
    }
    eng::GameObject* closeUp = world().FindPath(kBoxCloseUp);
    return closeUp ? closeUp->FindChild(name) : nullptr;
}

void Stage14::OnBoxClearEvent() {
    Serif("BOXオープン");
    if (eng::GameObject* open = BoxPart("open")) open->SetActive(true);
    if (eng::GameObject* lock = BoxPart("boxnum")) lock->SetActive(false);
    // The open box takes no more taps.
    if (Box) {
        if (auto* button = Box->GetComponent<eng::Button>()) button->RemoveAllListeners();
    }
}

}  // namespace soramine
