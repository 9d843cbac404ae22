#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The lock of the bottom drawer of the hospital chest (stage 12): five wheels of ten positions,
// 9-4-6-8-8, turned by "LockNo1_1" to "LockNo1_5". Solved, it hides itself and the open drawer
// takes no more taps.
class Chest07Bottom : public NumberLock {
    ENG_COMPONENT(Chest07Bottom)
public:
    static LockDesign Design() { return {{10, 10, 10, 10, 10}, {9, 4, 6, 8, 8}, "stage6_daiyaru"}; }

    Chest07Bottom() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Chest07Bottom>& c);

    eng::Ref<eng::GameObject> OpenDrawer;  // the open drawer's image

protected:
    void OnLockSuccess() override;
};

}  // namespace soramine
