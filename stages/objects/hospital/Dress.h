#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The dress rack of stage 22: a lock of five wheels (the first of nine positions, the others of
// ten), 4-5-8-9-5. Solved, the dress (`Dress02`) hangs where the bare rack was.
class Dress : public NumberLock {
    ENG_COMPONENT(Dress)
public:
    static LockDesign Design() { return {{9, 10, 10, 10, 10}, {4, 5, 8, 9, 5}, "stage6_daiyaru"}; }

    Dress() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Dress>& c);

    eng::Ref<eng::GameObject> Empty;    // the bare rack
    eng::Ref<eng::GameObject> Dress01;  // the covered dress
    eng::Ref<eng::GameObject> Dress02;  // the dress, unlocked

    // "OnPointerDownDressEvent": the bare rack opens its close-up.

protected:
    void SetUpContents() override;
    void OnLockSuccess() override;
};

}  // namespace soramine
