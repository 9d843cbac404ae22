#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 22, the night before the wedding: he wakes in the dark in the chair by her bed, and a
// garment case hangs on a rack that was not there before. Its lock takes the number on her copy of
// the reservation form, in the top drawer of her bedside chest; inside is the white dress. The
// chapter ends straight in its result.
class Stage22 : public StageScript {
    ENG_COMPONENT(Stage22)
public:
    static void Describe(eng::ClassBuilder<Stage22>& c);

    Stage22();

    eng::Ref<eng::GameObject> SerifArea;  // the text window, small while he wakes
    eng::Ref<eng::GameObject> Bgblack;    // the dark he wakes in
    bool isSendbgblack = false;
    bool isSendItemOn = false;

    // Sheet events of "ミニスタートノベル1", acted on at its end.
    void Sendbgblack() { isSendbgblack = true; }
    void SendItemOn() { isSendItemOn = true; }
    // From the rack's lock, 4-5-8-9-5.
    void OnDressSucess();

private:
    void Wake();
};

}  // namespace soramine
