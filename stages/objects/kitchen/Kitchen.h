#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The kitchen counter's close-up. Stages 1 and 2 keep everything; from stage 18 the printer
// manual ("kitchen_memo") is gone; every other stage takes out, once, the bread, the fridge photo
// and the fridge pictures. The toaster always shows empty.
class Kitchen : public RoomObject {
    ENG_COMPONENT(Kitchen)
public:
    static void Describe(eng::ClassBuilder<Kitchen>& c);

    bool isItemDeleate = false;  // the removals are done

    // "OnPointerDownKitchenEvent": opens the close-up.
    // The fridge photo: stage 2 forwards it, elsewhere the dialogue "冷蔵庫の写真".
    void OnPointerDownFreezerPhotoEvent(eng::GameObject* obj);
    // The printer manual: stage 17 forwards it, elsewhere a remark.
    void OnPointerDownMemoEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
