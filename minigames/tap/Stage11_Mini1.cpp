/*
 * Runs a hold-to-fill game: a press raises a flag, shows the running water and starts a repeating
 * sound, and a release takes all three back. Update reads that flag and, while it is set, lifts
 * Cupwater until kFullLevel is reached, then starts the result routine once. The sound runs beside
 * this as a named routine, so filling and sound depend on the same press but not on each other.
 */
#include "minigames/tap/Stage11_Mini1.h"

#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr const char* kWaterSound = "senganloop";
constexpr float kLoopInterval = 0.7f;
constexpr std::size_t kHandleOpen = 0;
constexpr std::size_t kHandleClosed = 1;

}  // namespace

void Stage11_Mini1::Describe(eng::ClassBuilder<Stage11_Mini1>& c) {
    c.Inherit<MiniGameScript>()
        .Field("Cupwater", &Stage11_Mini1::Cupwater)
        .Field("FacetWater", &Stage11_Mini1::FacetWater)
        .Field("Totte", &Stage11_Mini1::Totte)
        .Field("sprites", &Stage11_Mini1::sprites)
        .Field("Wateramount", &Stage11_Mini1::Wateramount)
        .Field("WaterAdd", &Stage11_Mini1::WaterAdd)
        .Op("PointerDown", &Stage11_Mini1::PointerDown)
        .Op("PointerUP", &Stage11_Mini1::PointerUP)
        .RoutineOp("SenganSeLoop", &Stage11_Mini1::SenganSeLoop)
        .RoutineOp("Minigame1Clear", &Stage11_Mini1::Minigame1Clear);
}

Stage11_Mini1::Stage11_Mini1() : MiniGameScript(MiniGameShape{.music = "stage_sub"}) {}

void Stage11_Mini1::ShowHandle(std::size_t picture) {
    // With no handle object or an index past the end of sprites, the picture simply stays as it
    // is.
    if (picture >= sprites.size() || !Totte) return;
    if (auto* image = Totte->GetComponent<eng::Image>()) image->SetSprite(sprites[picture]);
}

void Stage11_Mini1::PointerDown() {
    isPointerDown = true;
    SetMarkerActing(true);
    if (FacetWater) FacetWater->SetActive(true);
    ShowHandle(kHandleOpen);
    // One loop at a time, however the presses come.
    StopRoutine("SenganSeLoop");
    StartRoutine("SenganSeLoop", SenganSeLoop());
}

void Stage11_Mini1::PointerUP() {
    isPointerDown = false;
    SetMarkerActing(false);
    if (FacetWater) FacetWater->SetActive(false);
    ShowHandle(kHandleClosed);
    StopRoutine("SenganSeLoop");
}

void Stage11_Mini1::Update(float /*dt*/) {
    if (!isPointerDown || !Cupwater) return;
    eng::Vec3& at = Cupwater->transform().localPosition;
    // WaterAdd is added per call, not per second. With the default fields, 149 held updates lift
    // Wateramount from -487 to -40, which starts the clear; one more held update gives -37, and
    // after that the height stays.
    if (at.y <= kFullLevel) {
        Wateramount += WaterAdd;
        at.y = Wateramount;
    }
    if (at.y >= kFullLevel && !isClear) {
        // Set before the routine starts, so further updates with the handle still held cannot
        // start the result a second time.
        isClear = true;
        StartRoutine("Minigame1Clear", Minigame1Clear());
        if (Totte) {
            if (auto* image = Totte->GetComponent<eng::Image>()) image->SetRaycastTarget(false);
        }
        ShowHandle(kHandleClosed);
    }
}

eng::Routine Stage11_Mini1::SenganSeLoop() {
    // The loop has no exit of its own; PointerUP and a new PointerDown stop it by name, so the
    // names must match.
    for (;;) {
        PlaySe(kWaterSound);
        co_await eng::WaitSeconds(kLoopInterval);
    }
}

eng::Routine Stage11_Mini1::Minigame1Clear() {
    co_await ResultClearAfterWait(false);
}

}  // namespace soramine
