/*
 * Puts the selected item into a tapped slot and judges the set at the fourth placement. Place
 * shows the picture and marks in ansers a season that is right for its slot; Check then counts
 * and, at the fourth, sends the clear message or starts the wrong-order dialogue. The stage script
 * hears of the item last. SetReset empties the slots, the count and the marks, both at start and
 * as a named operation.
 */
#include "stages/objects/base/OrderingPuzzle.h"

#include <algorithm>

#include "core/ItemController.h"
#include "core/MessageNames.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr int kVerdictPlacement = 4;

// Null for a slot past the list, an empty reference or an object with no Image; the placement
// still counts then.
eng::Image* SlotImage(const std::vector<eng::Ref<eng::GameObject>>& slots, std::size_t slot) {
    eng::GameObject* object = slot < slots.size() ? slots[slot].get() : nullptr;
    return object ? object->GetComponent<eng::Image>() : nullptr;
}

}  // namespace

void OrderingPuzzle::Describe(eng::ClassBuilder<OrderingPuzzle>& c) {
    c.Inherit<RoomObject>()
        .Field("objects", &OrderingPuzzle::objects)
        .Field("sprites", &OrderingPuzzle::sprites)
        .Op("SetReset", &OrderingPuzzle::SetReset)
        .Op("Box1Button", &OrderingPuzzle::Box1Button)
        .Op("Box2Button", &OrderingPuzzle::Box2Button)
        .Op("Box3Button", &OrderingPuzzle::Box3Button)
        .Op("Box4Button", &OrderingPuzzle::Box4Button);
}

void OrderingPuzzle::Start() {
    RoomObject::Start();
    SetReset();
}

void OrderingPuzzle::SetReset() {
    SetCnt = 0;
    for (auto& slot : objects) {
        if (!slot) continue;
        slot->SetActive(true);
        if (auto* image = slot->GetComponent<eng::Image>()) {
            image->SetSprite("");
            image->SetAlpha(0);
        }
    }
    Forward(msg::OnResetEvent);
    ansers.fill(false);
}

void OrderingPuzzle::Place(std::size_t slot) {
    BlockInput(nullptr);
    eng::GameObject* selected = Selected();
    if (!selected || slot >= kSlots) return;

    std::string placed;
    const auto season = std::find(kSeasons.begin(), kSeasons.end(), selected->name());
    eng::Image* image = SlotImage(objects, slot);
    if (season != kSeasons.end()) {
        // The name is copied before Check calls InitItem on the item bar. An item that is no
        // season leaves the text empty but is still counted and reported.
        placed = selected->name();
        const auto index = static_cast<std::size_t>(season - kSeasons.begin());
        if (image && index < sprites.size()) image->SetSprite(sprites[index]);
        // Autumn is index 2 and kRightSeason[0] is 2, so autumn in slot 0 is right.
        if (index == kRightSeason[slot]) ansers[slot] = true;
    }
    if (image) image->SetAlpha(1);
    if (!image) log().Line(className(), ": slot ", slot + 1, " has no image");

    Check();
    ForwardText(msg::OnBoxEvents[slot], placed);  // slot < kSlots, the size of OnBoxEvents
}

void OrderingPuzzle::Check() {
    if (ItemController* items = Items()) items->InitItem();
    OnPlacementChecked();
    // Counting stops past the verdict: later placements wait for the next reset.
    if (SetCnt > kVerdictPlacement || ++SetCnt != kVerdictPlacement) return;
    // Reached once per reset: placements 1 to 3 return above, the fourth passes, the fifth raises
    // SetCnt to 5 and later ones leave it there.
    if (std::all_of(ansers.begin(), ansers.end(), [](bool right) { return right; })) {
        Forward(msg::OnClearEvent);
    } else {
        Dialogue("CDNG");
        OnWrongOrder();
    }
}

}  // namespace soramine
