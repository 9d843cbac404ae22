#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

class MedicineView;

// Chapter 11, in her hospital room: she goes for a test, and he fills today's pill case from the
// nurse's bag in the order of the instruction sheet; then he fills her cup at the tap.
class Stage11 : public StageScript {
    ENG_COMPONENT(Stage11)
public:
    static void Describe(eng::ClassBuilder<Stage11>& c);

    Stage11();

    eng::Ref<eng::GameObject> Woman;      // she sits in bed until she gets up for her test
    eng::Ref<MedicineView> medicineview;  // the pill case
    bool isWakeUp = false;
    bool isKusuriStart = false;
    bool isYarinaosi = false;

    // Sheet events.
    void SendUP() { isWakeUp = true; }
    void SendStart() { isKusuriStart = true; }
    void SendYarinaoshi() { isYarinaosi = true; }
    // The pill case's verdicts.
    void KusuriSucess();
    void KusuriNg();
    // The medicine bag on the table.
    void MedicineGet(eng::GameObject* obj);

    // The room is one view: no move buttons after a move.
    void TranceMoveComplete() override;
};

}  // namespace soramine
