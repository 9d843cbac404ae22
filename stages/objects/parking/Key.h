#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The combination lock of her bicycle (stage 2): four wheels of ten, 3-5-7-8. A tap on the lock
// goes to the stage script, which opens the lock's close-up.
class Key : public NumberLock {
    ENG_COMPONENT(Key)
public:
    static LockDesign Design() { return {{10, 10, 10, 10}, {3, 5, 7, 8}, "stage2_key"}; }

    Key() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Key>& c);

    void OnPointerDownKeyEvent(eng::GameObject* obj);

protected:
    void OnLockSuccess() override;
};

}  // namespace soramine
