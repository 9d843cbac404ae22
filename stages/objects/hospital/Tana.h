#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/OrderingPuzzle.h"

namespace soramine {

// The four hollows of the shelf in her hospital room (stage 21): the discs in the order she
// listened to them as a child. Outside stage 21 a cover (`LockObj`) lies over the hollows. A
// wrong order freezes the item bar until the stage script resets the slots.
// "OnPointerDownTanaEvent" and "OnPointerDownTanaUpEvent" open close-ups.
class Tana : public OrderingPuzzle {
    ENG_COMPONENT(Tana)
public:
    static void Describe(eng::ClassBuilder<Tana>& c);

    eng::Ref<eng::GameObject> LockObj;

    void LockObjEvent();

protected:
    void SetUpContents() override;
    void OnPlacementChecked() override;
    void OnWrongOrder() override;
};

}  // namespace soramine
