/*
 * Joins a clickable box, a card reader and a number lock: the click opens the close-up, the
 * selected card swaps the reader for the lock, and solving the lock tells the stage script.
 */
#include "stages/objects/parking/Box.h"
#include "core/MessageNames.h"

namespace soramine {

void Box::Describe(eng::ClassBuilder<Box>& c) {
    c.Inherit<NumberLock>().Op("OnPointerDownTouchCardEvent", &Box::OnPointerDownTouchCardEvent);
    AddWheels(c, Design());
}

void Box::Start() {
    NumberLock::Start();
    OwnCloseUp();
    // The callback holds a bare `this`, so it must not run after this object is gone.
    RegisterClick([this] { OnClick(); });
}

void Box::OnClick() {
    BlockInput(&gameObject());
    if (IsStage(7)) {
        if (eng::GameObject* door = UiObject("Screen/Screen_06/door-open")) door->SetActive(false);
    }
    OpenCloseUp(OwnCloseUp());
}

void Box::OnPointerDownTouchCardEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // Outside stage 14 even a selected card gives only the plain remark; in stage 14 a tap without
    // the card gives the hint.
    if (!IsStage(14)) {
        Remark("「TOUCH CARD」と書いてある。");
    } else if (SelectedIs("CardUp")) {
        ShowPart("boxnum", true);
        UseSelected("CardUp");
        Dialogue("CardUp使用");
        ShowPart("touchcard", false);
    } else {
        Remark("「TOUCH CARD」と書いてある。カードをかざすようだ。");
    }
}

void Box::OnLockSuccess() {
    Forward(msg::OnBoxClearEvent);
    PlaySe("woodlock");
}

}  // namespace soramine
