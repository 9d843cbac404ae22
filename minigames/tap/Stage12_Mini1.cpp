#include "minigames/tap/Stage12_Mini1.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/myFade.h"

namespace soramine {

void Stage12_Mini1::Describe(eng::ClassBuilder<Stage12_Mini1>& c) {
    c.Inherit<MiniGameScript>()
        .Field("SuhiCnt", &Stage12_Mini1::SuhiCnt)
        .Field("isClear", &Stage12_Mini1::isClear)
        .Op("SushiTap", &Stage12_Mini1::SushiTap)
        .RoutineOp("Minigame1Clear", &Stage12_Mini1::Minigame1Clear);
}

Stage12_Mini1::Stage12_Mini1() : MiniGameScript(MiniGameShape{.music = "stage_sub", .viewSeven = false}) {}

void Stage12_Mini1::SushiTap(eng::GameObject* button) {
    if (!button || button->destroyPending()) return;
    auto* control = button->GetComponent<eng::Button>();
    // A piece already eaten (its button is off) is not counted again.
    if (control && !control->interactable()) return;
    if (control) control->SetInteractable(false);
    auto* fade = button->GetComponent<myFade>();
    if (!fade) fade = button->AddComponent<myFade>();
    fade->isFadeOut = true;
    fade->isFadeIn = false;
    fade->ismyFadeEnd = false;
    fade->speed = kFadeSpeed;
    // The fade shows its last step before the end (0.04): the eaten piece is cleared fully then.
    // The fade lives on the piece, so the piece outlives every call of this.
    fade->onCompleteFadeOut = [this, button] {
        if (auto* image = button->GetComponent<eng::Image>()) {
            eng::Color c = image->color();
            c.a = 0;
            image->SetColor(c);
        }
        OnSushiGone();
    };
    PlaySe("st12_taberu");
    SuhiCnt += 1;
}

void Stage12_Mini1::OnSushiGone() {
    if (SuhiCnt != kSushiCount || isClear) return;
    isClear = true;
    StartRoutine("Minigame1Clear", Minigame1Clear());
}

eng::Routine Stage12_Mini1::Minigame1Clear() {
    co_await ResultClearAfterWait(/*quietMusic=*/false);
}

}  // namespace soramine
