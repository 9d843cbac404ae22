#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// Her mailbox in the entrance hall. In stage 6 the stage script runs it (its rotary dial sits in
// "dialupwindow"); elsewhere it is only looked at.
class Personal : public RoomObject {
    ENG_COMPONENT(Personal)
public:
    static void Describe(eng::ClassBuilder<Personal>& c);

    void OnPointerDownPersonalEvent(eng::GameObject* obj);
    void OnPointerDownDialEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
