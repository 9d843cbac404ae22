#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 7, rubbish day: he takes the bag from the kitchen, opens the rubbish store in the
// entrance hall with the two birthdays from her wall memo, and throws the bag away; then the day
// passes on the clock.
class Stage7 : public StageScript {
    ENG_COMPONENT(Stage7)
public:
    static void Describe(eng::ClassBuilder<Stage7>& c);

    Stage7();

    eng::Ref<eng::GameObject> MoveArea;     // the move buttons, shown once he has made up his mind
    eng::Ref<eng::GameObject> DoorOpenObj;  // the rubbish store, open
    eng::Ref<eng::GameObject> BtnBottom;    // throws the selected item in
    bool isSendLockClose = false;
    bool isShowMove = false;

    // Sheet events (block end).
    void SendLockClose() { isSendLockClose = true; }
    void SendShowMove() { isShowMove = true; }
    // From Dustbox, once its dial reads 1-3-10-11.
    void GomiClearEvent();
    // The bag in the kitchen: picked up without a word.
    void GomiGet(eng::GameObject* obj);
    // The control in the open store.
    void GomiCheck();
};

}  // namespace soramine
