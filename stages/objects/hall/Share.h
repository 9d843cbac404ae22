#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The delivery box in the entrance hall (stage 13): a parcel waits behind its cover ("bloker"),
// and its lock (three wheels of ten, 0-2-3) opens it.
class Share : public NumberLock {
    ENG_COMPONENT(Share)
public:
    static LockDesign Design() { return {{10, 10, 10}, {0, 2, 3}, "stage6_daiyaru"}; }

    Share() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Share>& c);

    void OnPointerDownShareEvent(eng::GameObject* obj);
    void OnPointerDownBlokerEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
    void OnLockSuccess() override;
};

}  // namespace soramine
