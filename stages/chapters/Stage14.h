#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 14, the flat tyre: the alarm wakes him and he goes down to her bicycle, whose front
// tyre has lost its air. The pump is in the residents' maintenance box, which wants a card; the
// card is in the entrance chest with her note, its number on the back. 8-1-2-6-9 opens the box.
class Stage14 : public StageScript {
    ENG_COMPONENT(Stage14)
public:
    static void Describe(eng::ClassBuilder<Stage14>& c);

    static constexpr int kParking = 5;

    Stage14();

    eng::Ref<eng::GameObject> Upbike;  // the tyre in its close-up
    eng::Ref<eng::GameObject> Box;     // the maintenance box in the parking
    bool isSendalerm = false;
    bool isSendTaiyaoff = false;

    // Sheet events.
    void Sendalerm() { isSendalerm = true; }
    void SendTaiyaoff() { isSendTaiyaoff = true; }
    // From Box, once its wheels read 8-1-2-6-9.
    void OnBoxClearEvent();

    void SerifShowFinishrow(int row) override;

private:
    eng::GameObject* BoxPart(const char* name) const;
};

}  // namespace soramine
