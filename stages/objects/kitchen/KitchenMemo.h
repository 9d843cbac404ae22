#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// Her note on the fridge. A tap shows the note enlarged (the child "detail") in the close-up
// window; every set-up hides it again, so closing the window puts it away.
class KitchenMemo : public RoomObject {
    ENG_COMPONENT(KitchenMemo)
public:
    static void Describe(eng::ClassBuilder<KitchenMemo>& c);

    // `obj` is the close-up the enlarged note is shown in; without one only the note shows.
    void OnPointerDownKitchenMemoEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
