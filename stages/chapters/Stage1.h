#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 1, the first morning: the black opening fades into the living room, she wakes, the
// how-to-play panel opens, and the bread from the table goes into the toaster.
class Stage1 : public StageScript {
    ENG_COMPONENT(Stage1)
public:
    static void Describe(eng::ClassBuilder<Stage1>& c);

    Stage1();

    eng::Ref<eng::GameObject> SerifArea;     // the text window, made small once she wakes
    eng::Ref<eng::GameObject> TutorialView;  // the how-to-play panel
    eng::Ref<eng::GameObject> Bgblack;       // the black cover of the opening
    eng::Ref<eng::GameObject> Toaster;       // the room's toaster, whose picture follows the baking
    eng::Ref<eng::GameObject> BreadPlate;    // the bread on its plate on the room's table
    std::string ToasterInSprite;             // the bread in, the dial turned
    std::string ToasterToastSprite;          // the toast done
    bool isSendTutorial = false;
    bool isFadebgblack = false;
    bool isToastBaking = false;
    bool isToastDone = false;

    // From Table: the bread in its close-up was tapped.
    void OnPointerDownPanEvent(eng::GameObject* obj);
    // From Toaster.
    void OnToasterUpDownEvent();
    void NoDoor();
    // Sheet events.
    void Sendbgblack();
    void SendTutorial();
    void SendToastBake();
    void TutorialShow();
    void TutorialClose();

protected:
    void OnStageStart() override;

private:
    // The cover is gone: she wakes.
    void Wake();
    void ShowToaster(const std::string& sprite);
};

}  // namespace soramine
