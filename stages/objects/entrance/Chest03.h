#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The small entrance chest. From stage 15 the card key is no longer in it.
class Chest03 : public RoomObject {
    ENG_COMPONENT(Chest03)
public:
    static void Describe(eng::ClassBuilder<Chest03>& c);

    eng::Ref<eng::GameObject> EntraceBoxOpen;  // the sibling "EntraceBoxOpen", found at set-up
    bool isDelete = false;                     // the card has been taken out

    // "OnPointerDownChest03Event": opens the close-up.
    // The photo in the chest.
    void OnPointerDownPhotoEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
