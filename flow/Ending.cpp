/*
 * Plays the ending from its music to the final board, driven by messages that arrive while the
 * story text runs. Send01 and SendKirikae only set a flag: SerifShowNowrow uses the first at the
 * next line, SerifShowFinishrow the second at the end of the block. The picture change then starts
 * the second block through the GameController. EscapeClearEvent closes the story part and brings
 * up the board after a delay, and the board's home button leaves through FadeManager.
 */
#include "flow/Ending.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ScreenController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/FadeManager.h"
#include "scenario/SerifController.h"
#include "services/Utilitie.h"
#include "services/analytics/AppEventsManager.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

// The fade stops one step short of its end; a story picture is left fully shown or fully gone,
// so the picture under it does not show through the rest of the ending.
void SettleAlpha(const eng::Ref<eng::GameObject>& target, bool in) {
    eng::Image* image = target ? target->GetComponent<eng::Image>() : nullptr;
    if (image) image->SetAlpha(in ? 1.0f : 0.0f);
}

// Returns null when the target link is empty, which lets the caller go on without waiting for a
// fade. The completion handler set here settles the alpha; a caller that assigns its own must do
// that itself.
myFade* AddFade(const eng::Ref<eng::GameObject>& target, bool in, float speed) {
    if (!target) return nullptr;
    myFade* fade = target->AddComponent<myFade>();
    fade->isFadeIn = in;
    fade->isFadeOut = !in;
    fade->speed = speed;
    auto settle = [target, in] { SettleAlpha(target, in); };
    if (in)
        fade->onCompleteFadeIn = settle;
    else
        fade->onCompleteFadeOut = settle;
    return fade;
}

}  // namespace

void Ending::Describe(eng::ClassBuilder<Ending>& c) {
    c.Field("Shes", &Ending::Shes)
        .Field("HomeBtton", &Ending::HomeBtton)
        .Field("FadeBg", &Ending::FadeBg)
        .Field("BoardView", &Ending::BoardView)
        .Field("SerifArea", &Ending::SerifArea)
        .Field("Image02", &Ending::Image02)
        .Field("Image03", &Ending::Image03)
        .Field("Image04", &Ending::Image04)
        .Field("serifcontroller", &Ending::serifcontroller)
        .Field("gamecontroller", &Ending::gamecontroller)
        .Op("SerifShowNowrow", &Ending::SerifShowNowrow)
        .Op("SerifShowFinishrow", &Ending::SerifShowFinishrow)
        .Op("EscapeClearEvent", &Ending::EscapeClearEvent)
        .Op("Send01", &Ending::Send01)
        .Op("SendKirikae", &Ending::SendKirikae)
        .Op("HomeBtn", &Ending::HomeBtn)
        .Op("ReviewBtn", &Ending::ReviewBtn);
}

GameController* Ending::Controller() {
    return gamecontroller ? gamecontroller.get() : FindGameController(world());
}

void Ending::Start() {
    eng::World& w = world();
    SoundManager::Instance(w).playBGM("end");
    eng::Settings* settings = w.settings();
    // 9 is the default for a mark not yet stored, so the event belongs to the first viewing.
    // Storing 1 has to come after this test. Without settings storage, each viewing counts as the
    // first.
    if (!settings || settings->GetInt("ENDINGSAVE", 9) == 9) {
        log().Write("エンディング初回");
        if (AppEventsManager::Registered(w) || w.FindObjectOfType<AppEventsManager>())
            Utilitie::Instance(w).FireLog("ending");
    }
    if (settings) {
        settings->SetInt("ENDINGSAVE", 1);
        settings->Save();
    }
}

void Ending::Send01() {
    isSend01 = true;
}

void Ending::SendKirikae() {
    isSendKirikae = true;
}

void Ending::SerifShowNowrow(int row) {
    log().Line("SerifShowNowrow = ", row);
    if (!isSend01) return;
    // The request is used up here, so the crossfade runs for one line and not again at the
    // following ones.
    isSend01 = false;
    AddFade(Image03, true, kCrossfadeSpeed);
    AddFade(Image02, false, kCrossfadeSpeed);
}

void Ending::SerifShowFinishrow(int row) {
    log().Line("SerifShowFinishrow = ", row);
    // Row 0: the block asked for could not be played. The ending still reaches its board, so the
    // player can go home.
    if (row == 0 && !boardAsked_) {
        // boardAsked_ is already set once the board has been asked for, so a later row 0 does not
        // start a second ShowBoard.
        log().Write("ENDING: a block could not be played; showing the board");
        EscapeClearEvent();
        return;
    }
    // The picture change leads into the second block once; a later block end must not replay it.
    if (!isSendKirikae || secondBlockStarted_) return;
    // Set before the fade starts, so a block end reported while Image04 is still appearing cannot
    // start the second block twice.
    secondBlockStarted_ = true;
    eng::Ref<Ending> self(this);
    myFade* fade = AddFade(Image04, true, kKirikaeSpeed);
    auto showSecond = [self] {
        Ending* ending = self.get();
        if (ending) SettleAlpha(ending->Image04, true);
        if (GameController* controller = ending ? ending->Controller() : nullptr)
            controller->SerifShow("ノベル2");
    };
    // This replaces the handler from AddFade, which is why showSecond settles Image04 itself. With
    // no Image04 there is no fade to wait for, and the second block starts at once.
    if (fade)
        fade->onCompleteFadeIn = showSecond;
    else
        showSecond();
}

void Ending::EscapeClearEvent() {
    log().Write("EscapeClearEvent");
    boardAsked_ = true;
    if (SerifArea) SerifArea->SetActive(false);
    GameController* controller = Controller();
    // The board does not depend on the blocker: if the controller or its screen controller is
    // absent, ShowBoard still runs.
    if (controller && controller->screencontroller) controller->screencontroller->BlockerShow();
    StartRoutine("ShowBoard", ShowBoard());
}

eng::Routine Ending::ShowBoard() {
    co_await eng::WaitSeconds(kBoardDelay);
    if (BoardView) BoardView->SetActive(true);
}

void Ending::HomeBtn() {
    // A second press must not start another scene change while the first is fading out.
    if (leaving_) return;
    leaving_ = true;
    if (eng::Button* button = HomeBtton ? HomeBtton->GetComponent<eng::Button>() : nullptr)
        button->SetInteractable(false);
    FadeManager::Instance(world()).LoadScene("TitleScene", 1);
}

void Ending::ReviewBtn() {
    Utilitie::Instance(world()).store_open();
}

}  // namespace soramine
