#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 19, her album: she asks on the phone for her old blue album, which is in the cardboard
// box inside the locked chest in the living room; the number is the four promised days on the
// calendar. The chest's dial is the room object Chest; this script answers its success and the box.
class Stage19 : public StageScript {
    ENG_COMPONENT(Stage19)
public:
    static void Describe(eng::ClassBuilder<Stage19>& c);

    Stage19();

    eng::Ref<eng::GameObject> ChestOpen;  // the chest's left side open, shown when the dial is solved

    // From Chest, once its wheels read 11-8-10-4.
    void OnKeySucess();
    // From Chest: the cardboard box inside (the object it carries is not needed).
    void OnPointerDownDanboruEvent();
};

}  // namespace soramine
