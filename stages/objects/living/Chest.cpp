/*
 * Runs the chest's doors, its dial and the things inside by showing and hiding child parts. Set-up
 * closes both sides and hides what later stages no longer hold; the left side then opens by stage
 * or by the dial, the right side freely. The dial comes from NumberLock and reports through two
 * hooks: OnSolutionShown sets `isLockKaijyo`, which OnPointerDownChestEvent2 reads, and
 * OnLockSuccess tells the stage script.
 */
#include "stages/objects/living/Chest.h"
#include "core/MessageNames.h"

namespace soramine {

void Chest::Describe(eng::ClassBuilder<Chest>& c) {
    c.Inherit<NumberLock>()
        .Field("Danboru", &Chest::Danboru)
        .Op("OnPointerDownChestEvent2", &Chest::OnPointerDownChestEvent2)
        .Op("OnPointerDownBlockEvent", &Chest::OnPointerDownBlockEvent)
        .Op("OnPointerDownLeftDoorEvent", &Chest::OnPointerDownLeftDoorEvent)
        .Op("OnPointerDownLeftCloseEvent", &Chest::OnPointerDownLeftCloseEvent)
        .Op("OnPointerDownRightDoorEvent", &Chest::OnPointerDownRightDoorEvent)
        .Op("OnPointerDownRightCloseEvent", &Chest::OnPointerDownRightCloseEvent)
        .Op("OnPointerDownInkuGetEvent", &Chest::OnPointerDownInkuGetEvent)
        .Op("OnPointerDownDanboruEvent", &Chest::OnPointerDownDanboruEvent);
    AddOpener(c);
    AddWheels(c, Design());
}

void Chest::SetUpContents() {
    ShowPart("ChestOpen", false);
    ShowPart("ChestrightOpen", false);
    ShowPart("right", true);
    ShowPart("ChestKey", false);
    if (IsStage(19)) ShowPart("ChestKey/block", false);
    // The stage checks add up: stage 18 hides only the two dummies, stage 20 hides them and the
    // cardboard box.
    if (StageFrom(18)) {
        ShowPart("ChestrightOpen/yellowdumy", false);
        ShowPart("ChestrightOpen/pinkdumy", false);
    }
    if (StageFrom(20)) ShowPart("ChestOpen/danboru", false);
}

void Chest::OnPointerDownBlockEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // In stage 18 this gives the remark, in stage 19 it opens the left side.
    if (Unlocked()) {
        ShowPart("ChestOpen", true);
        ShowPart("ChestKey", false);
        PlaySe("ChestOpen");
    } else {
        Remark("鍵がかかっているようだ。今は開ける必要がないだろう。");
        PlaySe("woodlock");
    }
}

void Chest::OnPointerDownChestEvent2(eng::GameObject* obj) {
    BlockInput(obj);
    // Goes by the dial's flag, while the block and left door handlers go by the stage.
    if (isLockKaijyo) {
        OpenCloseUp(Part("ChestOpen"));
        ShowPart("ChestKey", false);
    } else {
        OpenCloseUp(obj);
    }
}

void Chest::OnPointerDownLeftDoorEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (Unlocked()) {
        OpenCloseUp(Part("ChestOpen"));
        PlaySe("ChestOpen");
    } else {
        OpenCloseUp(obj);
    }
}

void Chest::OnPointerDownLeftCloseEvent(eng::GameObject* obj) {
    BlockInput(obj);
    ShowPart("ChestOpen", false);
}

void Chest::OnPointerDownRightDoorEvent(eng::GameObject* obj) {
    BlockInput(obj);
    PlaySe("ChestOpen");
    OpenCloseUp(obj);
    // The closed door is hidden while its side is open; OnPointerDownRightCloseEvent shows it
    // again.
    ShowPart("right", false);
}

void Chest::OnPointerDownRightCloseEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // What gets hidden is the passed object, not a part found by name. With null, the door still
    // comes back.
    if (obj) obj->SetActive(false);
    PlaySe("ChestOpen");
    ShowPart("right", true);
}

void Chest::OnPointerDownInkuGetEvent(eng::GameObject* obj) {
    ForwardOrRemark(IsStage(17), msg::OnPointerDownInkuGetEvent, obj, "プリンターのインクだ。今は必要ない。",
                    Debounce::ForwardOnly);
}

void Chest::OnPointerDownDanboruEvent(eng::GameObject* obj) {
    BlockInput(obj);
    Forward(msg::OnPointerDownDanboruEvent, obj);
    SetShown(Danboru, true);
    PlaySe("decision28");
    // Switches off the chest's own object, not just a part, and does so last, after the message
    // and the sound.
    gameObject().SetActive(false);
}

void Chest::OnLockSuccess() {
    Forward(msg::OnKeySucess);
    ShowPart("ChestKey", false);
}

}  // namespace soramine
