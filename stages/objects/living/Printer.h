#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// Her printer (stage 17): its panel shows "panel01" until the stage script sets `isInkSucess`,
// then "panel02"; its four buttons are a code (four positions each, 2-0-3-1).
class Printer : public NumberLock {
    ENG_COMPONENT(Printer)
public:
    static LockDesign Design() { return {{4, 4, 4, 4}, {2, 0, 3, 1}, "denshi_btn"}; }

    Printer() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Printer>& c);

    eng::Ref<eng::GameObject> Panel;  // the child "panel", found at set-up
    bool isInkSucess = false;         // all four inks are in (set by the stage script)

    // "OnPointerDownPrinterEvent": opens the close-up.
    void OnPointerDownPanelEvent(eng::GameObject* obj);
    void OnPointerDownPaneltouchiEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
    void OnLockSuccess() override;
};

}  // namespace soramine
