/*
 * Holds the memory card until it may be tapped, then turns it into the after story. Two flags gate
 * the tap: WaitStart sets istap after the delay, and ShowNotification sets isShowNotification;
 * they may come in either order. _Start uses up both, fades the picture and caption in and the old
 * labels out, and has the controller start the story block when the picture is fully shown.
 */
#include "flow/MemoryScript.h"

#include "core/GameController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/myFade.h"
#include "ui/textmyFade.h"

namespace soramine {

void MemoryScript::Describe(eng::ClassBuilder<MemoryScript>& c) {
    c.Field("gamecontroller", &MemoryScript::gamecontroller)
        .Field("TapArea", &MemoryScript::TapArea)
        .Field("Title", &MemoryScript::Title)
        .Field("Omoide", &MemoryScript::Omoide)
        .Field("Imgobj", &MemoryScript::Imgobj)
        .Field("Caption", &MemoryScript::Caption)
        .Op("ShowNotification", &MemoryScript::ShowNotification)
        .Op("_Start", &MemoryScript::_Start)
        .RoutineOp("WaitStart", &MemoryScript::WaitStart);
}

void MemoryScript::Start() {
    StartRoutine("WaitStart", WaitStart());
}

eng::Routine MemoryScript::WaitStart() {
    co_await eng::WaitSeconds(kTapDelay);
    istap = true;
    log().Write("true");
}

void MemoryScript::ShowNotification() {
    isShowNotification = true;
}

// With the 2 s delay and a notification at 5 s, a tap at 3 s is dropped and one at 6 s works.
void MemoryScript::_Start() {
    // Early taps are not remembered: only the first one once both are true counts.
    if (!isShowNotification || !istap) return;
    // Clearing both flags makes a second tap harmless. Another ShowNotification alone does not
    // reopen the gate, since istap stays false until WaitStart runs again.
    isShowNotification = false;
    istap = false;
    if (TapArea) TapArea->SetActive(false);

    // The assigned controller is preferred, with a search of the world as the fallback.
    eng::Ref<GameController> controller =
        gamecontroller ? gamecontroller : eng::Ref<GameController>(FindGameController(world()));
    // The lambda may run long after _Start has returned, so it keeps its own copy of the Ref and
    // checks it when called.
    auto startStory = [controller] {
        if (GameController* c = controller.get()) c->SerifShow("アフターストーリー");
    };
    if (Imgobj) Imgobj->SetActive(true);
    if (Imgobj && Imgobj->GetComponent<eng::Image>()) {
        myFade* fade = Imgobj->AddComponent<myFade>();
        fade->isFadeIn = true;
        fade->speed = kFadeSpeed;
        fade->onCompleteFadeIn = startStory;
    } else {
        // With no picture to fade there is no completion callback to wait for, so the story starts
        // at once.
        startStory();
    }
    eng::Text* title = Title ? Title->GetComponent<eng::Text>() : nullptr;
    eng::Text* caption = Caption ? Caption->GetComponent<eng::Text>() : nullptr;
    if (title && caption) {
        // The title's text is copied before the loop below starts fading that label out and marks
        // it for destruction.
        caption->SetText(title->text());
        Caption->SetActive(true);
        textmyFade* fade = Caption->AddComponent<textmyFade>();
        fade->isFadeIn = true;
        fade->speed = kFadeSpeed;
    }
    for (const eng::Ref<eng::GameObject>& label : {Title, Omoide}) {
        // A label that is unset or has no Text gets no fade and stays as it is.
        if (!label || !label->GetComponent<eng::Text>()) continue;
        textmyFade* fade = label->AddComponent<textmyFade>();
        fade->isFadeOut = true;
        fade->speed = kFadeSpeed;
        fade->isFinishDestroy = true;
    }
}

}  // namespace soramine
