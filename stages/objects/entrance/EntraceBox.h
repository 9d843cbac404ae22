#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The key box on the entrance wall. Covered by its child "block" until stage 9, where the cover
// is gone and the box's lock (five wheels of ten, 1-4-5-6-9) opens it; later stages find it open.
class EntraceBox : public NumberLock {
    ENG_COMPONENT(EntraceBox)
public:
    static LockDesign Design() { return {{10, 10, 10, 10, 10}, {1, 4, 5, 6, 9}, "stage6_daiyaru"}; }

    EntraceBox() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<EntraceBox>& c);

    eng::Ref<eng::GameObject> Block;       // the child "block", found at set-up
    eng::Ref<eng::GameObject> BoxOpenObj;  // the open box
    bool isClear = false;                  // the lock shows the combination

    void OnPointerDownEntraceBoxEvent(eng::GameObject* obj);
    void OnPointerDownBlockEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
    void OnSolutionShown() override { isClear = true; }
    void OnLockSuccess() override;
};

}  // namespace soramine
