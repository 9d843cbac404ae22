#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// Four slots that take the four season items ("spring_photo" .. "winter_photo") from the item
// bar. The fourth placement since the last reset gets the verdict: all four right sends
// "OnClearEvent", anything else starts "CDNG". Every placement tells the stage script which
// item went into which slot, so that it can take the item out of the bar.
class OrderingPuzzle : public RoomObject {
public:
    static constexpr std::size_t kSlots = 4;
    // The items, in the order of `sprites`.
    static constexpr std::array<std::string_view, kSlots> kSeasons{"spring_photo", "summer_photo",
                                                                   "autumn_photo", "winter_photo"};
    // The right season of each slot: autumn, spring, summer, winter.
    static constexpr std::array<std::size_t, kSlots> kRightSeason{2, 0, 1, 3};

    static void Describe(eng::ClassBuilder<OrderingPuzzle>& c);

    std::vector<eng::Ref<eng::GameObject>> objects;  // the slot images
    std::vector<std::string> sprites;                // spring, summer, autumn, winter
    std::array<bool, kSlots> ansers{};
    int SetCnt = 0;  // placements since the last reset

    void Start() override;
    void SetReset();
    void Box1Button() { Place(0); }
    void Box2Button() { Place(1); }
    void Box3Button() { Place(2); }
    void Box4Button() { Place(3); }

protected:
    // Each placement, before it is counted.
    virtual void OnPlacementChecked() {}
    // The fourth placement was not the right order.
    virtual void OnWrongOrder() {}

private:
    void Place(std::size_t slot);
    void Check();
};

}  // namespace soramine
