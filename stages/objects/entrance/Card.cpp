#include "stages/objects/entrance/Card.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "stages/objects/entrance/Chest03.h"

namespace soramine {

void Card::Describe(eng::ClassBuilder<Card>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownCardEvent", &Card::OnPointerDownCardEvent);
}

void Card::OnPointerDownCardEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (IsStage(14)) {
        Pickup(obj, "カード入手");
        // The card leaves the room only with the item in the bar (a full bar keeps it here).
        if (!obj || obj->destroyPending()) world().Destroy(&gameObject());
        return;
    }
    OpenCloseUp(obj);
    if (Chest03* chest = world().FindObjectOfType<Chest03>()) {
        chest->gameObject().SetActive(false);
    } else {
        log().Line("Card: no entrance chest in the scene");
    }
    Remark("カードキーだ。今は必要ないだろう。");
}

}  // namespace soramine
