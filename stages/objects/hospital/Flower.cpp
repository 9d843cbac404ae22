/*
 * Arranges the vase for stage 16 and forwards taps on the vase and its base as messages. Set-up
 * reads the flag that the vase's tap sets, so a vase already taken is not shown again.
 */
#include "stages/objects/hospital/Flower.h"
#include "core/MessageNames.h"

namespace soramine {

void Flower::Describe(eng::ClassBuilder<Flower>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDowngetFlower1Event", &Flower::OnPointerDowngetFlower1Event)
        .Op("OnPointerDownFlowerBaseEvent", &Flower::OnPointerDownFlowerBaseEvent);
    AddOpener(c);
}

void Flower::SetUpContents() {
    if (!IsStage(16)) return;
    ShowPart("flower", false);
    // As the first sibling the base lies behind the parts next to it.
    if (eng::GameObject* base = Part("flower_base")) base->SetAsFirstSibling();
    if (!isFlower1Get) ShowPart("flower17_1", true);
}

void Flower::OnPointerDowngetFlower1Event(eng::GameObject* obj) {
    BlockInput(obj);
    // Set before the message goes out, so that whatever the message starts already finds the vase
    // taken.
    isFlower1Get = true;
    Forward(msg::OnPointerDowngetFlower1Event, obj);
}

void Flower::OnPointerDownFlowerBaseEvent(eng::GameObject* obj) {
    BlockInput(obj);
    Forward(msg::OnPointerDownFlowerBaseEvent, obj);
}

}  // namespace soramine
