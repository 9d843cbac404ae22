/*
 * Shows the panel parts that fit the stage and the ink state, and runs the button code inherited
 * from NumberLock. Panel taps and the solved code go to the stage script as messages.
 */
#include "stages/objects/living/Printer.h"
#include "core/MessageNames.h"

namespace soramine {

void Printer::Describe(eng::ClassBuilder<Printer>& c) {
    c.Inherit<NumberLock>()
        .Op("OnPointerDownPanelEvent", &Printer::OnPointerDownPanelEvent)
        .Op("OnPointerDownPaneltouchiEvent", &Printer::OnPointerDownPaneltouchiEvent);
    AddOpener(c);
    AddWheels(c, Design());
}

void Printer::SetUpContents() {
    Panel = Part("panel");
    SetShown(Panel, false);
    if (IsStage(17)) {
        ShowPart("panel2", false);
        // The two parts exclude each other: while `isInkSucess` is false panel01 shows, and once
        // it is true panel02 does. The flag is read as set-up runs.
        ShowPart("panelObj/panel01", !isInkSucess);
        ShowPart("panelObj/panel02", isInkSucess);
    } else {
        ShowPart("panelObj/panel01", false);
        ShowPart("panelObj/panel02", false);
    }
}

void Printer::OnPointerDownPanelEvent(eng::GameObject* obj) {
    ForwardOrRemark(IsStage(17), msg::OnPointerDownPanelEvent, obj, "プリンターだ。今は必要ないだろう。");
}

void Printer::OnPointerDownPaneltouchiEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // No stage check here, unlike the panel handler above.
    Forward(msg::OnPointerDownPaneltouchiEvent, obj);
}

void Printer::OnLockSuccess() {
    Forward(msg::OnprinterSucess);
}

}  // namespace soramine
