#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The framed picture with a number lock (stage 18): five wheels of nine positions, 7-4-2-3-5.
class Uppicture : public NumberLock {
    ENG_COMPONENT(Uppicture)
public:
    static LockDesign Design() { return {{9, 9, 9, 9, 9}, {7, 4, 2, 3, 5}, "stage6_daiyaru"}; }

    Uppicture() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Uppicture>& c);

    // "OnPointerDownUppictureEvent": opens the close-up.

protected:
    void OnLockSuccess() override;
};

}  // namespace soramine
