/*
 * Splits the mailbox's taps by stage: in stage 6 they send a message or open the dial's window,
 * otherwise they open the close-up or give a remark.
 */
#include "stages/objects/hall/Personal.h"
#include "core/MessageNames.h"

namespace soramine {

void Personal::Describe(eng::ClassBuilder<Personal>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownPersonalEvent", &Personal::OnPointerDownPersonalEvent)
        .Op("OnPointerDownDialEvent", &Personal::OnPointerDownDialEvent);
}

void Personal::SetUpContents() {
    // Each set-up starts with the dial at zero and its window hidden, so no earlier turn carries
    // over.
    if (eng::GameObject* dial = Part("dialupwindow/dialup")) dial->transform().localRotation = 0;
    ShowPart("dialupwindow", false);
    if (IsStage(6)) Forward(msg::CloseWindowUp);
}

void Personal::OnPointerDownPersonalEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (IsStage(6)) {
        Forward(msg::OnPointerDownPersonalEvent, obj);
    } else {
        OpenCloseUp(obj);
    }
}

void Personal::OnPointerDownDialEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (IsStage(6)) {
        // The close-up is the dial's window, not the tapped object.
        OpenCloseUp(Part("dialupwindow"));
    } else {
        Remark("郵便物はきていないようだ。");
    }
}

}  // namespace soramine
