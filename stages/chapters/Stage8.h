#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 8, laundry day: the alarm clock wakes him, the detergent and the softener from the
// dressing-room shelf go into the machine in either order, and her note gives the machine's
// settings, 4-5-5-2-0. While it runs, the clock mini-game lets the morning go by.
class Stage8 : public StageScript {
    ENG_COMPONENT(Stage8)
public:
    static void Describe(eng::ClassBuilder<Stage8>& c);

    Stage8();

    eng::Ref<eng::GameObject> MoveArea;   // the move buttons, put out of sight once the machine runs
    eng::Ref<eng::GameObject> TrigerObj;  // takes the machine's taps until both agents are in
    bool isSendalerm = false;
    bool isMoveMini = false;
    bool isSenzai = false;
    bool isSoft = false;

    // Sheet events.
    void Sendalerm() { isSendalerm = true; }
    void SendMoveMini() { isMoveMini = true; }
    // From Chest04, the shelf.
    void OnPointerDownSenzailEvent(eng::GameObject* obj);
    void OnPointerDownSoftEvent(eng::GameObject* obj);
    // From Washing, once its keys read 4-5-5-2-0.
    void WashClearEvent();
    // The machine before its keypad: the agents go in here.
    void WashEvent();

private:
    void PickUp(eng::GameObject* obj, const char* label);
};

}  // namespace soramine
