#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The vase in her hospital room (stage 16): the dirty vase is taken away and the clean one put
// back on its base; both taps go to the stage script.
class Flower : public RoomObject {
    ENG_COMPONENT(Flower)
public:
    static void Describe(eng::ClassBuilder<Flower>& c);

    bool isFlower1Get = false;  // the dirty vase has been taken

    // "OnPointerDownFlowerEvent": opens the close-up.
    void OnPointerDowngetFlower1Event(eng::GameObject* obj);
    void OnPointerDownFlowerBaseEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
