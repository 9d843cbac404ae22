#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The bathroom shelf with the detergent ("senzai") and the softener ("soft"), used in stage 8
// and gone from stage 9.
class Chest04 : public RoomObject {
    ENG_COMPONENT(Chest04)
public:
    static void Describe(eng::ClassBuilder<Chest04>& c);

    // "OnPointerDownChest04Event": opens the close-up.
    void OnPointerDownSenzailEvent(eng::GameObject* obj);
    void OnPointerDownSoftEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
