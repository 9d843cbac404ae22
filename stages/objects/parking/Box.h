#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The residents' maintenance box in the bicycle parking, with a card reader ("touchcard") and,
// behind it, a number lock ("boxnum": five wheels of ten, 8-1-2-6-9), used in stage 14. A click
// on the box (registered on its own object) opens its close-up "Box" under "UI"/"UpWindow".
class Box : public NumberLock {
    ENG_COMPONENT(Box)
public:
    static LockDesign Design() { return {{10, 10, 10, 10, 10}, {8, 1, 2, 6, 9}, "stage6_daiyaru"}; }

    Box() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Box>& c);

    void Start() override;
    void OnPointerDownTouchCardEvent(eng::GameObject* obj);

protected:
    std::string_view CloseUpName() const override { return "Box"; }
    void OnLockSuccess() override;

private:
    void OnClick();
};

}  // namespace soramine
