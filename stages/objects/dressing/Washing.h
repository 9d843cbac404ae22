#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The washing machine: covered (`Block`) except in stage 8, where its keypad (five keys of ten,
// 4-5-5-2-0) starts the wash.
class Washing : public NumberLock {
    ENG_COMPONENT(Washing)
public:
    static LockDesign Design() { return {{10, 10, 10, 10, 10}, {4, 5, 5, 2, 0}, "denshi_btn"}; }

    Washing() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Washing>& c);

    eng::Ref<eng::GameObject> Block;  // the cover of the other stages

    void Start() override;
    // "OnPointerDownWashingEvent": opens the close-up.
    void NoActive();

protected:
    void OnLockSuccess() override;
};

}  // namespace soramine
