#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The rubbish store's box in the entrance hall: covered (`Block`) except in stage 7, where its
// dial lock (four wheels of twelve positions, 1-3-10-11) opens the door (`DoorObj`).
class Dustbox : public NumberLock {
    ENG_COMPONENT(Dustbox)
public:
    static LockDesign Design() { return {{12, 12, 12, 12}, {1, 3, 10, 11}, "stage6_daiyaru"}; }

    Dustbox() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Dustbox>& c);

    eng::Ref<eng::GameObject> Block;    // the cover of the other stages
    eng::Ref<eng::GameObject> DoorObj;  // the open door
    bool isCleared = false;

    void Start() override;
    void OnPointerDownDustboxEvent(eng::GameObject* obj);
    void NoActive();

protected:
    void OnLockSuccess() override;
};

}  // namespace soramine
