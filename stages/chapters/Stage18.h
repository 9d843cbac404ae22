#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 18, a present for his bride: her paints are on the living-room shelf, and the lid of
// their box, opened once, gives the colours of her locked picture frame. The frame's five wheels
// set to those colours show the canvas inside, which the mini-game finishes.
class Stage18 : public StageScript {
    ENG_COMPONENT(Stage18)
public:
    static void Describe(eng::ClassBuilder<Stage18>& c);

    Stage18();

    eng::Ref<eng::GameObject> Paints;  // the paints' close-up; its child "detail" is the open lid
    bool isSendclear = false;
    bool isSucces = false;  // the lid has been opened

    // Sheet event (block end): the room ends as the stage-clear row would end it.
    void Sendclear() { isSendclear = true; }
    // From Uppicture, once its wheels read 7-4-2-3-5.
    void OnPictureSucess();
    // Bound to the paints' close-up: the lid opens the first time only.
    void OnPointerDownOpenPaintsEvent(eng::GameObject* obj);
};

}  // namespace soramine
