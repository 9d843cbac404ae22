/*
 * Runs the key box through its stages. Set-up takes the cover away in stage 9 and sorts the
 * layers, and a tap on the box then opens the lock's close-up. The lock's hooks do the rest: one
 * sets isClear, the other sends the success message and raises the open box.
 */
#include "stages/objects/entrance/EntraceBox.h"

#include "core/MessageNames.h"
#include "engine/scene/World.h"

namespace soramine {

void EntraceBox::Describe(eng::ClassBuilder<EntraceBox>& c) {
    c.Inherit<NumberLock>()
        .Field("BoxOpenObj", &EntraceBox::BoxOpenObj)
        .Op("OnPointerDownEntraceBoxEvent", &EntraceBox::OnPointerDownEntraceBoxEvent)
        .Op("OnPointerDownBlockEvent", &EntraceBox::OnPointerDownBlockEvent);
    AddWheels(c, Design());
}

void EntraceBox::SetUpContents() {
    Block = FindPart("block");
    if (IsStage(9) && Block) world().Destroy(Block.get());
    gameObject().SetAsLastSibling();
    // In the close-up window the box would now cover the window's close button and keep him in
    // the lock: the button goes back on top.
    if (eng::GameObject* parent = gameObject().parent()) {
        if (eng::GameObject* close = parent->FindChild("closebtn")) close->SetAsLastSibling();
    }
}

void EntraceBox::OnPointerDownEntraceBoxEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (!IsStage(9)) {
        Remark("箱がある。今は必要ないだろう。");
        return;
    }
    Init();
    // A box already solved also shows the open box; its own close-up is asked for second in both
    // cases.
    if (isClear) ShowCloseUp(BoxOpenObj.get());
    ShowCloseUp(obj);
}

void EntraceBox::OnPointerDownBlockEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // Stage 5, say, gets the remark; stage 10 takes the else branch and shows the open box with no
    // lock to solve.
    if (StageIn(1, 8)) {
        Remark("鍵を入れている箱だ。今は必要ないだろう。");
    } else {
        SetShown(BoxOpenObj, true);
    }
}

void EntraceBox::OnLockSuccess() {
    Forward(msg::BoClearEvent);
    PlaySe("ChestOpen");
    if (BoxOpenObj) BoxOpenObj->SetAsLastSibling();
}

}  // namespace soramine
