/*
 * Carries a scene that plays scenario text from its start to its exit. Start fixes the facts later
 * steps read, above all isChapterHide and StageName, and CsvLoadFinish uses them to choose who
 * opens the first dialogue block. SerifShow hooks this object to the dialogue runner, whose row
 * numbers come back through SerifShowNow and SerifShowFinish and go on as messages to a script
 * object found by name. isSinarioEnd tells the first finished block from later ones. Scene exits,
 * the mute switch and the after-story offer are handed to helper objects, while the routines here
 * supply the waits between their steps.
 */
#include "core/GameController.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/MessageNames.h"
#include "core/ScreenController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "flow/AfterStory.h"
#include "flow/FadeManager.h"
#include "flow/MemoryScript.h"
#include "progress/HintController.h"
#include "progress/QueryManager.h"
#include "scenario/SerifController.h"
#include "services/ads/AdBanner.h"

namespace soramine {

namespace {

// Compares whole names, so "Stage3" in a list does not match the scene "Stage3_Mini1". The room
// and mini-game lists depend on that difference.
template <std::size_t N>
bool Listed(const std::array<std::string, N>& names, std::string_view scene) {
    return std::find(names.begin(), names.end(), scene) != names.end();
}

// A decimal view number, surrounding spaces allowed; nothing for any other text.
std::optional<int> ParseViewNumber(std::string_view text) {
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are taken off first.
    // " +5 " becomes "5" and gives 5. Only the space character is trimmed; a tab makes the text
    // invalid.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "3a" stops at the "a" and gives nothing instead of 3.
    // A number too large for int comes back as an error and gives nothing too.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The strings are the names by which fields and operations are reached from outside C++, so
// renaming a member must leave its string alone. Coroutines go through RoutineOp. OnPointterEvent
// needs the cast because it has two overloads, and the cast picks the member taking just the
// tapped object.
void GameController::Describe(eng::ClassBuilder<GameController>& c) {
    c.Order(kExecutionOrder)
        .Field("serifcontroller", &GameController::serifcontroller)
        .Field("itemcontroller", &GameController::itemcontroller)
        .Field("screencontroller", &GameController::screencontroller)
        .Field("hintcontroller", &GameController::hintcontroller)
        .Field("StageNo", &GameController::StageNo)
        .Field("StageName", &GameController::StageName)
        .Field("MinistageStagesNo", &GameController::MinistageStagesNo)
        .Field("ChapterWindow", &GameController::ChapterWindow)
        .Field("ResultWindow", &GameController::ResultWindow)
        .Field("ResultWindowParts", &GameController::ResultWindowParts)
        .Field("MenuHiddenObjects", &GameController::MenuHiddenObjects)
        .Field("MenuWindow", &GameController::MenuWindow)
        .Field("isSerifWindowOpen", &GameController::isSerifWindowOpen)
        .Field("HintWindow", &GameController::HintWindow)
        .Field("EventSystemObj", &GameController::EventSystemObj)
        .Field("SoundBtn", &GameController::SoundBtn)
        .Field("SoundOnSprite", &GameController::SoundOnSprite)
        .Field("SoundOffSprite", &GameController::SoundOffSprite)
        .Op("CsvLoadFinish", &GameController::CsvLoadFinish)
        .Op("ChapterAnimationStart", &GameController::ChapterAnimationStart)
        .Op("FadeCallBack", &GameController::FadeCallBack)
        .Op("SerifShow", &GameController::SerifShow)
        .Op("SerifCommonShow", &GameController::SerifCommonShow)
        .Op("SerifShowFinish", &GameController::SerifShowFinish)
        .Op("SerifShowNow", &GameController::SerifShowNow)
        .Op("MoveBtnShow", &GameController::MoveBtnShow)
        .Op("MoveBtnHide", &GameController::MoveBtnHide)
        .Op("MoveBtnparentActive", &GameController::MoveBtnparentActive)
        .Op("MoveBtnparentHidden", &GameController::MoveBtnparentHidden)
        .Op("ScreenNowColliderOff", &GameController::ScreenNowColliderOff)
        .Op("LocationMove", &GameController::LocationMove)
        .Op("OnPointterEvent",
            static_cast<void (GameController::*)(eng::GameObject*)>(&GameController::OnPointterEvent))
        .Op("StageClearUPWindowCloseEvent", &GameController::StageClearUPWindowCloseEvent)
        .Op("EscapeStageClearEvent", &GameController::EscapeStageClearEvent)
        .Op("MenuWindowShow", &GameController::MenuWindowShow)
        .Op("MenuWindowClose", &GameController::MenuWindowClose)
        .Op("HintWindowShow", &GameController::HintWindowShow)
        .Op("HintWindowClose", &GameController::HintWindowClose)
        .Op("MiniMenuWindowShow", &GameController::MiniMenuWindowShow)
        .Op("MiniMenuWindowClose", &GameController::MiniMenuWindowClose)
        .Op("SoundInit", &GameController::SoundInit)
        .Op("SoundMuteToggle", &GameController::SoundMuteToggle)
        .Op("SoundKirikae", &GameController::SoundKirikae)
        .Op("OnStageClearEvent", &GameController::OnStageClearEvent)
        .Op("OnStageClearEventToEscape", &GameController::OnStageClearEventToEscape)
        .Op("OnStageAfterClearEvent", &GameController::OnStageAfterClearEvent)
        .Op("NextStage", &GameController::NextStage)
        .Op("After_to_NextStage", &GameController::After_to_NextStage)
        .Op("NextEscapeStage", &GameController::NextEscapeStage)
        .Op("NextMinigameStage", &GameController::NextMinigameStage)
        .Op("GoTitle", &GameController::GoTitle)
        .Op("GoStageSelect", &GameController::GoStageSelect)
        .RoutineOp("ChapterStart", &GameController::ChapterStart)
        .RoutineOp("EventSystemOff", &GameController::EventSystemOff)
        .RoutineOp("CoroutineTimer", &GameController::CoroutineTimer)
        .Op("AfterStoryShow", &GameController::AfterStoryShow)
        .Op("RewardCall", &GameController::RewardCall)
        .Op("Rewardok", &GameController::Rewardok)
        .Op("Rewardng", &GameController::Rewardng)
        .Op("HintErrWindowClose", &GameController::HintErrWindowClose)
        .Op("AfterStoryWindowClose", &GameController::AfterStoryWindowClose)
        .RoutineOp("AfterStoryMove", &GameController::AfterStoryMove)
        .RoutineOp("TransScreen", &GameController::TransScreen);
}

bool GameController::SceneIs(std::string_view name) const {
    return world().activeSceneName() == name;
}

// Plain, case-sensitive substring test: "Mini" matches "Stage3_Mini1" and "Stage22_Mini" matches
// "Stage22_Mini1". Use SceneIs where one exact scene is meant.
bool GameController::SceneContains(std::string_view part) const {
    return world().activeSceneName().find(part) != std::string::npos;
}

void GameController::PlaySe(const std::string& name) {
    SoundManager::Instance(world()).playSE(name, 0);
}

// The target is an object name, not a reference, so StageName has to equal the name of the
// script's object exactly.
void GameController::SendToScript(const std::string& target, std::string_view op, int row) {
    world().SendMessage(target, op, eng::Arg{row});
}

// ---------------------------------------------------------------- scene start

void GameController::Start() {
    eng::World& w = world();
    const std::string& scene = w.activeSceneName();
    const bool storyScene = SceneIs("OpeningScene") || SceneIs("EndingScene");

    if (screencontroller) screencontroller->InitScreen();
    querymanager = &QueryManager::Instance(w);
    AdBanner& banner = AdBanner::Instance(w);
    banner.BannerShow();
    // The after-story scene plays the chapter it was entered from.
    eng::GameObject* story = w.Find("AFTERSTORY");
    AfterStory* storyComponent = story ? story->GetComponent<AfterStory>() : nullptr;
    // Both the scene name and the component are required. With AfterStoryNo 7 the scene takes
    // StageNo 7 and StageName "STAGE7", replacing the scene-set values before dialogue messages
    // use them.
    if (SceneContains("After") && storyComponent) {
        StageNo = storyComponent->AfterStoryNo;
        StageName = "STAGE" + std::to_string(StageNo);
    }
    if (storyScene) banner.BannerHide();
    fademanager = &FadeManager::Instance(w);

    // Must be set before the card is dealt with below, and before CsvLoadFinish and ChapterStart,
    // which both branch on it.
    isChapterHide = Listed(ChapterHideStages, scene);
    // Story, after-story and mini-game scenes lose the chapter card, except a mini-game that opens
    // a chapter: "Stage3_Mini1" keeps it, "Stage7_Mini1" does not. A room in ChapterHideStages
    // keeps its card object for now, and ChapterStart destroys it.
    if (!isChapterHide && (storyScene || SceneContains("Mini") || SceneContains("After"))) {
        isMinigameFirest = Listed(MiniStartStages, scene);
        if (!isMinigameFirest && ChapterWindow) w.Destroy(ChapterWindow.get());
    }
    SoundInit();
    // A card destroyed a few lines up may still be referenced while its destruction is pending, so
    // a null test alone would not be enough. StartBtn is skipped and keeps whatever active state
    // it has.
    if (!isChapterHide && ChapterWindow && !ChapterWindow->destroyPending()) {
        eng::GameObject& card = *ChapterWindow;
        for (std::size_t i = 0; i < card.childCount(); ++i) {
            eng::GameObject* part = card.child(i);
            if (part && part->name() != "StartBtn") part->SetActive(true);
        }
    }
    MoveArea = FindChildOf(w, "UI", "MoveArea");
    afterstory = storyComponent;
    if (afterstory) offer_.Wire();
    eng::GameObject* ui = w.Find("UI");
    RoomNameObj = ui ? ui->Find("UIHeader/RoomName") : nullptr;
    // Assigned in every scene, not only the listed ones, so a true value left by the previous
    // scene is cleared here.
    fademanager->isInterstitial = Listed(NoInterstitialSceneNames, scene);
}

// Sorts scenes by who starts the dialogue. Opening and ending play their block at once, and the
// after-story hands over to the main camera. A room loads its hints and then, if it has no chapter
// card to show, begins the chapter itself; other rooms wait for a separate call to
// ChapterAnimationStart.
void GameController::CsvLoadFinish() {
    isSinarioEnd = false;
    isSerifLoad = true;
    if (SceneIs("OpeningScene") || SceneIs("EndingScene")) {
        SerifShow("ノベル1");
        return;
    }
    // A mini-game opens its own dialogue (or its chapter card does).
    if (SceneContains("Mini")) return;
    if (SceneContains("After")) {
        if (eng::GameObject* camera = world().Find("Main Camera"))
            world().Deliver(*camera, msg::ShowNotification);
        return;
    }
    if (hintcontroller) hintcontroller->HintLoad();
    if (isChapterHide) ChapterAnimationStart();
}

void GameController::ChapterAnimationStart() {
    eng::Image* cardImage = ChapterWindow ? ChapterWindow->GetComponent<eng::Image>() : nullptr;
    if (!fademanager || !cardImage) {
        // Nothing to fade: open the chapter at once rather than never.
        FadeCallBack();
        return;
    }
    // Remove before Add keeps a single subscription if this is called twice; two would start the
    // chapter twice. The handler is in place before the fade begins, so its end cannot be missed.
    fademanager->CompleteFadeOutHandler.Remove(this, &GameController::FadeCallBack);
    fademanager->CompleteFadeOutHandler.Add(this, &GameController::FadeCallBack);
    fademanager->FadeOutImage(cardImage, 2.0f);
}

void GameController::FadeCallBack() {
    // The fade manager is shared, so a subscription left here would start the chapter again when
    // some later fade-out completes.
    if (fademanager) fademanager->CompleteFadeOutHandler.Remove(this, &GameController::FadeCallBack);
    StartRoutine("ChapterStart", ChapterStart());
}

eng::Routine GameController::ChapterStart() {
    if (ChapterWindow) world().Destroy(ChapterWindow.get());
    // The chapter has begun: until its first line shows, nothing may be opened over it.
    if (serifcontroller) serifcontroller->HoldScreen(true);
    co_await eng::WaitSeconds(0.5);
    // The hold has to be released on this path before the first block is played, since nothing
    // else in this routine lifts it.
    if (serifcontroller) serifcontroller->HoldScreen(false);
    SerifShow(isChapterHide ? "ミニスタートノベル1" : "ノベル1");
}

// ---------------------------------------------------------------- dialogue

void GameController::SerifShow(const std::string& str) {
    if (!serifcontroller) {
        log().Line("SerifShow ", str, ": no dialogue runner in this scene");
        return;
    }
    SerifController& runner = *serifcontroller;
    // Each handler is removed before it is added, so starting a new block while one is still
    // running does not deliver every row twice. Both are attached before SerifEvent, so rows
    // reported during that call are heard.
    runner.SerifShowCompleteHandler.Remove(this, &GameController::SerifShowFinish);
    runner.SerifShowCompleteHandler.Add(this, &GameController::SerifShowFinish);
    runner.SerifShowNowHandler.Remove(this, &GameController::SerifShowNow);
    runner.SerifShowNowHandler.Add(this, &GameController::SerifShowNow);
    runner.SerifEvent(str);
}

// Attaches no handlers itself, unlike SerifShow, so a common block started this way does not by
// itself bring progress to the scripts.
void GameController::SerifCommonShow(const std::string& str) {
    if (serifcontroller) serifcontroller->SerifCommonEvent(str);
}

void GameController::SerifShowFinish(int row) {
    // Detaching comes before any message goes out. Done afterwards, it would strip the handlers of
    // a new block that a script started in answer to the message.
    if (serifcontroller) {
        serifcontroller->SerifShowCompleteHandler.Remove(this, &GameController::SerifShowFinish);
        serifcontroller->SerifShowNowHandler.Remove(this, &GameController::SerifShowNow);
    }
    if (SceneIs("OpeningScene")) {
        // Only a block that could not be played ends here (the opening's own ends in its clear
        // row); rather than leave the player before a still picture, go on to chapter 1.
        if (row == 0) {
            log().Line("OpeningScene: its text could not be played; going on to Stage1");
            OnStageClearEvent();
        }
        return;
    }
    if (SceneContains("After")) {
        isSinarioEnd = true;
        // As in the opening: only a block that could not be played ends here; its clear row
        // would have led to the result, so that happens now.
        if (row == 0 && serifcontroller) {
            log().Line("AfterStory: its text could not be played; going on to the result");
            serifcontroller->AfterClear();
        }
        return;
    }
    if (screencontroller) screencontroller->RestoreMenuPieceAfterDialogue();
    // Runs for the first finished block only, as CsvLoadFinish resets the flag. A mini-game's
    // script gets the message under its own name and the method ends there; a room first gets its
    // move buttons, then falls through to the message below.
    if (!isSinarioEnd) {
        isSinarioEnd = true;
        if (SceneContains("Mini")) {
            SendToScript(MiniGameObjectName(), msg::SerifShowFinishrow, row);
            return;
        }
        MoveBtnShow();
    }
    // Later blocks in a mini-game report to StageName, not to the mini-game object. With StageName
    // "STAGE5" the first finish goes to "STAGE5_MINI1" and the next ones to "STAGE5". Stage22's
    // mini-games are the exception and keep using the "_MINI1" object.
    SendToScript(SceneContains("Stage22_Mini") ? MiniGameObjectName() : StageName, msg::SerifShowFinishrow,
                 row);
}

void GameController::SerifShowNow(int row) {
    // Unlike SerifShowFinish, the choice does not depend on isSinarioEnd: a mini-game's rows go to
    // its "_MINI1" object in every block.
    std::string target = SceneContains("Mini")    ? MiniGameObjectName()
                         : SceneContains("After") ? std::string("AFTERSTORY")
                                                  : StageName;
    SendToScript(target, msg::SerifShowNowrow, row);
}

// ---------------------------------------------------------------- view-navigation shortcuts

void GameController::MoveBtnShow() {
    if (!screencontroller) return;
    screencontroller->MoveBtnInit();
    screencontroller->MoveBtnShow();
}

void GameController::MoveBtnHide() {
    if (screencontroller) screencontroller->MoveBtnHide();
}

void GameController::MoveBtnparentActive() {
    if (MoveArea) MoveArea->SetActive(true);
}

void GameController::MoveBtnparentHidden() {
    if (MoveArea) MoveArea->SetActive(false);
}

void GameController::ScreenNowColliderOff() {
    if (screencontroller) screencontroller->ScreenNowColliderOff();
}

// Directions are a fixed table of neighbours: left goes 3 to 2 and 7 to 6, right goes 0 to 1 and 6
// to 7, center goes 1 to 0. A direction with no entry for the current view, such as left from 0,
// moves nothing. Other text is read as a view number and passed on without a neighbour or range
// check here.
void GameController::LocationMove(const std::string& move) {
    if (!screencontroller) return;
    const int n = screencontroller->now_screen;
    std::optional<int> target;
    if (move == "left") {
        if (n == 3)
            target = 2;
        else if (n == 7)
            target = 6;
    } else if (move == "right") {
        log().Line(n);
        if (n == 0)
            target = 1;
        else if (n == 6)
            target = 7;
    } else if (move == "center") {
        if (n == 1) target = 0;
    } else {
        target = ParseViewNumber(move);
        if (!target) log().Line("LocationMove: not a view: ", move);
    }
    if (target) screencontroller->ScreenMove(*target);
}

// ---------------------------------------------------------------- taps and timers

void GameController::OnPointterEvent(eng::World& w, eng::GameObject*) {
    // The routine is started on the controller found in the world, as this overload is static and
    // has no object of its own. Without a controller the tap is not debounced.
    if (GameController* controller = FindGameController(w)) {
        controller->StartRoutine("EventSystemOff", controller->EventSystemOff(0.2f));
    }
}

void GameController::OnPointterEvent(eng::GameObject* obj) {
    OnPointterEvent(world(), obj);
}

eng::Routine GameController::EventSystemOff(float interval) {
    if (EventSystemObj) EventSystemObj->SetActive(false);
    co_await eng::WaitSeconds(interval);
    // The reference is tested again because the object may have gone during the wait.
    if (EventSystemObj) EventSystemObj->SetActive(true);
}

// Subscribers are not removed after the raise, so one that wants a single call has to detach
// itself.
eng::Routine GameController::CoroutineTimer(float sec) {
    co_await eng::WaitSeconds(sec);
    if (CompleteCoroutineHandler.HasSubscribers()) CompleteCoroutineHandler.Raise();
}

void GameController::StageClearUPWindowCloseEvent() {
    // The item close-up is closed first and does not depend on a screen controller being present.
    if (itemcontroller) itemcontroller->UpWindowClose();
    if (!screencontroller) return;
    screencontroller->MoveBtnHide();
    screencontroller->ScreenNowColliderOff();
}

void GameController::EscapeStageClearEvent() {
    StageClearUPWindowCloseEvent();
}

// ---------------------------------------------------------------- windows

void GameController::MenuWindowShow() {
    // The sound plays even when the scene has no menu window; the other window toggles work the
    // same way.
    PlaySe("keyboard1");
    if (MenuWindow) MenuWindow->SetActive(true);
}

void GameController::MenuWindowClose() {
    PlaySe("keyboard1");
    if (MenuWindow) MenuWindow->SetActive(false);
}

void GameController::HintWindowShow() {
    PlaySe("keyboard1");
    if (HintWindow) HintWindow->SetActive(true);
}

void GameController::HintWindowClose() {
    PlaySe("keyboard1");
    if (HintWindow) HintWindow->SetActive(false);
}

void GameController::MiniMenuWindowShow() {
    MenuWindowShow();
}

void GameController::MiniMenuWindowClose() {
    MenuWindowClose();
}

// ---------------------------------------------------------------- mute switch

void GameController::SoundInit() {
    soundButton_.Show();
}

void GameController::SoundMuteToggle() {
    soundButton_.Toggle();
}

void GameController::SoundKirikae() {
    SoundMuteToggle();
}

// ---------------------------------------------------------------- stage clear and exits

void GameController::OnStageClearEvent() {
    log().Line("OnStageClearEvent");
    exits_.RecordClear();
}

void GameController::OnStageAfterClearEvent() {
    log().Line("OnStageAfterClearEvent");
    exits_.ShowResult();
}

eng::Routine GameController::TransScreen(float interval) {
    if (!ResultWindow) {
        log().Line("TransScreen: no ResultWindow in this scene");
        co_return;
    }
    eng::Ref<eng::Image> image = exits_.OpenResultWindow();
    // Alpha follows elapsed time, not a frame count. With interval 1 and frames of 0.3 s it takes
    // 0, 0.3, 0.6 and 0.9, then t reaches 1.2 and the loop ends. An interval of 0 gives one pass
    // at full alpha, and the test avoids dividing by zero.
    for (float t = 0; t <= interval; t += world().clock().deltaTime()) {
        if (image) image->SetAlpha(interval > 0 ? t / interval : 1);
        co_await eng::NextFrame();
    }
    // The loop usually stops short of full alpha, 0.9 in that example, so the last step is set
    // here.
    if (image) image->SetAlpha(1);

    // The rectangular banner comes half a second after the fade and the window's parts half a
    // second after that, so the parts appear about interval + 1 seconds after the window opens.
    co_await eng::WaitSeconds(0.5);
    AdBanner::Instance(world()).RectBannerShow();

    co_await eng::WaitSeconds(0.5);
    exits_.ShowResultParts();
}

void GameController::OnStageClearEventToEscape() {
    NextEscapeStage();
    exits_.HideBanners(false);
}

void GameController::NextEscapeStage() {
    exits_.ToEscapeStage();
}

void GameController::NextStage() {
    exits_.ToNextStage(false);
}

// Takes the same route as NextStage; the flag is the only difference between the two.
void GameController::After_to_NextStage() {
    exits_.ToNextStage(true);
}

void GameController::NextMinigameStage() {
    exits_.ToNextMiniGame();
}

void GameController::GoTitle() {
    exits_.LeaveByMenu("TitleScene");
}

void GameController::GoStageSelect() {
    exits_.LeaveByMenu("StageSelectScene");
}

// ---------------------------------------------------------------- after-story offer

void GameController::AfterStoryShow() {
    // Ask comes before the request because RewardCall can fail at once and show the error window
    // within this same call.
    offer_.Ask();
    RewardCall();
}

void GameController::RewardCall() {
    // False means no video was started, so no result will follow and the error is shown right
    // away. Otherwise the outcome is left to RewardHandler.
    if (!offer_.RequestVideo()) Rewardng();
}

void GameController::RewardHandler(VideoAds::REWARD_RESULT result) {
    offer_.TakeResult(result);
}

void GameController::Rewardng() {
    offer_.ShowError();
}

void GameController::HintErrWindowClose() {
    offer_.CloseError();
}

// Accepting and entering are split by the half second in AfterStoryMove, so the scene is not left
// within this call.
void GameController::Rewardok() {
    offer_.Accept();
    StartRoutine("AfterStoryMove", AfterStoryMove());
}

eng::Routine GameController::AfterStoryMove() {
    log().Write("AfterStoryMove");
    co_await eng::WaitSeconds(0.5);
    offer_.Enter();
}

void GameController::AfterStoryWindowClose() {
    offer_.Decline();
}

}  // namespace soramine
