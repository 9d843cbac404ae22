#include "core/GameController.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ResultWindow.h"
#include "core/ScreenController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/AfterStory.h"
#include "flow/FadeManager.h"
#include "flow/MemoryScript.h"
#include "progress/HintController.h"
#include "progress/QueryManager.h"
#include "scenario/SerifController.h"
#include "services/ads/AdBanner.h"
#include "services/Utilitie.h"

namespace soramine {

namespace {

constexpr std::string_view kMuteKey = "MUTESETTING";
constexpr float kSceneFade = 1.0f;

template <std::size_t N>
bool Listed(const std::array<std::string, N>& names, std::string_view scene) {
    return std::find(names.begin(), names.end(), scene) != names.end();
}

// A decimal view number, surrounding spaces allowed; nothing for any other text.
std::optional<int> ParseViewNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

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

bool GameController::SceneContains(std::string_view part) const {
    return world().activeSceneName().find(part) != std::string::npos;
}

void GameController::PlaySe(const std::string& name) {
    SoundManager::Instance(world()).playSE(name, 0);
}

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
    if (SceneContains("After") && storyComponent) {
        StageNo = storyComponent->AfterStoryNo;
        StageName = "STAGE" + std::to_string(StageNo);
    }
    if (storyScene) banner.BannerHide();
    fademanager = &FadeManager::Instance(w);

    isChapterHide = Listed(ChapterHideStages, scene);
    if (!isChapterHide && (storyScene || SceneContains("Mini") || SceneContains("After"))) {
        isMinigameFirest = Listed(MiniStartStages, scene);
        if (!isMinigameFirest && ChapterWindow) w.Destroy(ChapterWindow.get());
    }
    SoundInit();
    if (!isChapterHide && ChapterWindow && !ChapterWindow->destroyPending()) {
        eng::GameObject& card = *ChapterWindow;
        for (std::size_t i = 0; i < card.childCount(); ++i) {
            eng::GameObject* part = card.child(i);
            if (part && part->name() != "StartBtn") part->SetActive(true);
        }
    }
    MoveArea = FindChildOf(w, "UI", "MoveArea");
    afterstory = storyComponent;
    if (afterstory) WireAfterStoryOffer();
    eng::GameObject* ui = w.Find("UI");
    RoomNameObj = ui ? ui->Find("UIHeader/RoomName") : nullptr;
    fademanager->isInterstitial = Listed(NoInterstitialSceneNames, scene);
}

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
            world().Deliver(*camera, "ShowNotification");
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
    fademanager->CompleteFadeOutHandler.Remove(this, &GameController::FadeCallBack);
    fademanager->CompleteFadeOutHandler.Add(this, &GameController::FadeCallBack);
    fademanager->FadeOutImage(cardImage, 2.0f);
}

void GameController::FadeCallBack() {
    if (fademanager) fademanager->CompleteFadeOutHandler.Remove(this, &GameController::FadeCallBack);
    StartRoutine("ChapterStart", ChapterStart());
}

eng::Routine GameController::ChapterStart() {
    if (ChapterWindow) world().Destroy(ChapterWindow.get());
    // The chapter has begun: until its first line shows, nothing may be opened over it.
    if (serifcontroller) serifcontroller->HoldScreen(true);
    co_await eng::WaitSeconds(0.5);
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
    runner.SerifShowCompleteHandler.Remove(this, &GameController::SerifShowFinish);
    runner.SerifShowCompleteHandler.Add(this, &GameController::SerifShowFinish);
    runner.SerifShowNowHandler.Remove(this, &GameController::SerifShowNow);
    runner.SerifShowNowHandler.Add(this, &GameController::SerifShowNow);
    runner.SerifEvent(str);
}

void GameController::SerifCommonShow(const std::string& str) {
    if (serifcontroller) serifcontroller->SerifCommonEvent(str);
}

void GameController::SerifShowFinish(int row) {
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
    if (!isSinarioEnd) {
        isSinarioEnd = true;
        if (SceneContains("Mini")) {
            SendToScript(MiniGameObjectName(), "SerifShowFinishrow", row);
            return;
        }
        MoveBtnShow();
    }
    SendToScript(SceneContains("Stage22_Mini") ? MiniGameObjectName() : StageName, "SerifShowFinishrow", row);
}

void GameController::SerifShowNow(int row) {
    std::string target = SceneContains("Mini")    ? MiniGameObjectName()
                         : SceneContains("After") ? std::string("AFTERSTORY")
                                                  : StageName;
    SendToScript(target, "SerifShowNowrow", row);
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
    if (EventSystemObj) EventSystemObj->SetActive(true);
}

eng::Routine GameController::CoroutineTimer(float sec) {
    co_await eng::WaitSeconds(sec);
    if (CompleteCoroutineHandler.HasSubscribers()) CompleteCoroutineHandler.Raise();
}

void GameController::StageClearUPWindowCloseEvent() {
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

void GameController::SetSoundButtonSprite(const std::string& sprite) {
    eng::Image* image = SoundBtn ? SoundBtn->GetComponent<eng::Image>() : nullptr;
    if (image) image->SetSprite(sprite);
}

void GameController::SoundInit() {
    eng::Settings* settings = world().settings();
    const std::string value = settings ? settings->GetString(kMuteKey, "OFF") : std::string("OFF");
    SetSoundButtonSprite(value == "OFF" ? SoundOnSprite : SoundOffSprite);
}

void GameController::SoundMuteToggle() {
    eng::Settings* settings = world().settings();
    const std::string value = settings ? settings->GetString(kMuteKey, "OFF") : std::string("OFF");
    SoundManager& sound = SoundManager::Instance(world());
    const bool mute = value == "OFF";
    SetSoundButtonSprite(mute ? SoundOffSprite : SoundOnSprite);
    if (mute)
        sound.MuteOn();
    else
        sound.MuteOff();
    if (!settings) return;
    settings->SetString(kMuteKey, mute ? "ON" : "OFF");
    settings->Save();
}

void GameController::SoundKirikae() {
    SoundMuteToggle();
}

// ---------------------------------------------------------------- stage clear and exits

void GameController::HideBanners(bool rectangleToo) {
    AdBanner& banner = AdBanner::Instance(world());
    banner.BannerHide();
    if (rectangleToo) banner.RectBannerHide();
}

void GameController::LoadSceneWithFade(const std::string& scene) {
    FadeManager& fade = fademanager ? *fademanager : FadeManager::Instance(world());
    fade.LoadScene(scene, kSceneFade);
}

void GameController::DisableButtonOf(const eng::Ref<eng::GameObject>& window, std::string_view child) {
    eng::GameObject* object = window ? window->FindChild(child) : nullptr;
    if (eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr)
        button->SetEnabled(false);
}

void GameController::RemoveAfterStoryObject() {
    if (eng::GameObject* story = world().Find("AFTERSTORY")) world().Destroy(story);
}

void GameController::OnStageClearEvent() {
    log().Line("OnStageClearEvent");
    QueryManager& progress = querymanager ? *querymanager : QueryManager::Instance(world());
    progress.SetStageClearFlg(StageNo);
    if (SceneIs("OpeningScene")) {
        if (serifcontroller) serifcontroller->SerifAreaClose();
        LoadSceneWithFade("Stage1");
        return;
    }
    Utilitie::Instance(world()).FireLog(StageName + "_Clear");
    StartRoutine("TransScreen", TransScreen(fadeinterval));
    HideBanners(false);
}

void GameController::OnStageAfterClearEvent() {
    log().Line("OnStageAfterClearEvent");
    StartRoutine("TransScreen", TransScreen(fadeinterval));
    HideBanners(false);
}

eng::Routine GameController::TransScreen(float interval) {
    if (!ResultWindow) {
        log().Line("TransScreen: no ResultWindow in this scene");
        co_return;
    }
    ResultWindow->SetActive(true);
    if (eng::GameObject* next = ResultWindow->FindChild("NextBtn")) next->SetActive(false);
    for (auto& piece : MenuHiddenObjects) {
        if (piece) piece->SetActive(false);
    }
    eng::Ref<eng::Image> image = ResultWindow->GetComponent<eng::Image>();
    for (float t = 0; t <= interval; t += world().clock().deltaTime()) {
        if (image) image->SetAlpha(interval > 0 ? t / interval : 1);
        co_await eng::NextFrame();
    }
    if (image) image->SetAlpha(1);

    co_await eng::WaitSeconds(0.5);
    AdBanner::Instance(world()).RectBannerShow();

    co_await eng::WaitSeconds(0.5);
    if (!ResultWindow) co_return;
    if (eng::GameObject* next = ResultWindow->FindChild("NextBtn")) next->SetActive(true);
    for (auto& part : ResultWindowParts) {
        if (part) part->SetActive(true);
    }
    const std::size_t parts = ResultWindowParts.size();
    auto setPart = [&](std::size_t index, bool on) {
        if (index < parts && ResultWindowParts[index]) ResultWindowParts[index]->SetActive(on);
    };
    setPart(7, false);
    if (SceneContains("After")) setPart(6, false);
    // The after-story offer stays up only while the chapter's after story is still locked.
    if (parts >= 8) {
        QueryManager& progress = querymanager ? *querymanager : QueryManager::Instance(world());
        if (progress.GetShortStoryFlg(StageNo) == 9) setPart(7, true);
    }
}

void GameController::OnStageClearEventToEscape() {
    NextEscapeStage();
    HideBanners(false);
}

void GameController::NextEscapeStage() {
    DisableButtonOf(ResultWindow, "NextBtn");
    LoadSceneWithFade("Stage" + std::to_string(StageNo));
    HideBanners(true);
}

void GameController::NextStage() {
    FadeManager& fade = fademanager ? *fademanager : FadeManager::Instance(world());
    fade.isInterstitial = !(StageNo >= 1 && StageNo <= 3);
    RemoveAfterStoryObject();
    DisableButtonOf(ResultWindow, "NextBtn");
    LoadSceneWithFade("Stage" + std::to_string(StageNo + 1));
    HideBanners(true);
    PlaySe("keyboard1");
}

void GameController::After_to_NextStage() {
    FadeManager& fade = fademanager ? *fademanager : FadeManager::Instance(world());
    fade.isInterstitial = false;
    DisableButtonOf(ResultWindow, "NextBtn");
    LoadSceneWithFade("Stage" + std::to_string(StageNo + 1));
    HideBanners(true);
    PlaySe("keyboard1");
}

void GameController::NextMinigameStage() {
    RemoveAfterStoryObject();
    DisableButtonOf(ResultWindow, "NextBtn");
    LoadSceneWithFade("Stage" + std::to_string(StageNo + 1) + "_Mini1");
    HideBanners(true);
}

void GameController::GoTitle() {
    RemoveAfterStoryObject();
    DisableButtonOf(MenuWindow, "homebtn");
    DisableButtonOf(MenuWindow, "stageselectbtn");
    LoadSceneWithFade("TitleScene");
    HideBanners(false);
    PlaySe("keyboard1");
}

void GameController::GoStageSelect() {
    RemoveAfterStoryObject();
    DisableButtonOf(MenuWindow, "homebtn");
    DisableButtonOf(MenuWindow, "stageselectbtn");
    LoadSceneWithFade("StageSelectScene");
    HideBanners(false);
    PlaySe("keyboard1");
}

// ---------------------------------------------------------------- after-story offer

namespace {

eng::GameObject* FindDescendant(eng::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (eng::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

void SetButtonEnabled(eng::GameObject* object, bool on) {
    if (eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr) button->SetEnabled(on);
}

}  // namespace

eng::GameObject* GameController::ResultWindowChild(std::string_view path) const {
    if (!ResultWindow) return nullptr;
    // The offer's pieces may sit inside one of the result window's parts.
    const std::size_t slash = path.find('/');
    eng::GameObject* first = FindDescendant(*ResultWindow, path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->Find(path.substr(slash + 1));
}

eng::GameObject* GameController::HintErrWindowObject() const {
    eng::GameObject* ui = world().Find("UI");
    return ui ? ui->FindChild("HintErrWindow") : nullptr;
}

void GameController::WireAfterStoryOffer() {
    eng::GameObject* movie = ResultWindowChild("UI_MovieBtn");
    eng::Button* button = movie ? movie->GetComponent<eng::Button>() : nullptr;
    if (!button) {
        log().Line("UI_MovieBtn がないので思い出の案内はつながりません");
        return;
    }
    eng::Ref<GameController> self(this);
    button->AddListener([self] {
        if (GameController* controller = self.get()) controller->AfterStoryShow();
    });
}

void GameController::SetOfferEnabled(bool on) {
    SetButtonEnabled(ResultWindowChild("UI_MovieBtn"), on);
    SetButtonEnabled(ResultWindowChild("AfterStoryWindow/miru"), on);
    SetButtonEnabled(ResultWindowChild("AfterStoryWindow/minai"), on);
    if (on && ResultWindow) {
        if (auto* window = ResultWindow->GetComponent<::soramine::ResultWindow>())
            window->ResultBlockerHide();
    }
}

void GameController::AfterStoryShow() {
    if (ResultWindow) {
        if (auto* window = ResultWindow->GetComponent<::soramine::ResultWindow>())
            window->ResultBlockerShow();
    }
    log().Write("AfterStoryShow");
    SetOfferEnabled(false);
    PlaySe("keyboard1");
    RewardCall();
}

void GameController::RewardCall() {
    VideoAds& ads = VideoAds::Instance(world());
    if (!ads.isAvailable_Reward()) {
        Rewardng();
        return;
    }
    ads.RewardShow();
    ads.onRewardHandler.Remove(this, &GameController::RewardHandler);
    ads.onRewardHandler.Add(this, &GameController::RewardHandler);
}

void GameController::RewardHandler(VideoAds::REWARD_RESULT result) {
    if (VideoAds* ads = VideoAds::Registered(world()))
        ads->onRewardHandler.Remove(this, &GameController::RewardHandler);
    log().Line("REWARD_RESULT === ", VideoAds::Name(result));
    switch (result) {
        case VideoAds::REWARD_RESULT::FAILED:
            Rewardng();
            break;
        case VideoAds::REWARD_RESULT::STOP:
            // Closed before the reward: not an error, but the offer must not stay behind its
            // blocker for ever.
            SetOfferEnabled(true);
            break;
        case VideoAds::REWARD_RESULT::SUCESS:
            Rewardok();
            Utilitie::Instance(world()).FireLog("RewardCall");
            break;
    }
}

void GameController::Rewardng() {
    log().Write("Rewardng");
    eng::GameObject* error = HintErrWindowObject();
    if (error) error->SetActive(true);
    SetOfferEnabled(true);
    eng::GameObject* close = error ? error->FindChild("closebtn") : nullptr;
    eng::Button* button = close ? close->GetComponent<eng::Button>() : nullptr;
    if (!button || hintErrCloseWired_.get() == close) return;
    hintErrCloseWired_ = close;
    eng::Ref<GameController> self(this);
    button->AddListener([self] {
        if (GameController* controller = self.get()) controller->HintErrWindowClose();
    });
}

void GameController::HintErrWindowClose() {
    if (eng::GameObject* error = HintErrWindowObject()) error->SetActive(false);
    PlaySe("keyboard1");
}

void GameController::Rewardok() {
    log().Write("Rewardok");
    FadeManager& fade = fademanager ? *fademanager : FadeManager::Instance(world());
    // No interstitial on the way to the after story.
    fade.isInterstitial = false;
    AdBanner::Instance(world()).RectBannerHide();
    StartRoutine("AfterStoryMove", AfterStoryMove());
}

eng::Routine GameController::AfterStoryMove() {
    log().Write("AfterStoryMove");
    co_await eng::WaitSeconds(0.5);
    QueryManager& progress = querymanager ? *querymanager : QueryManager::Instance(world());
    progress.SetshortStoryFlg(StageNo);
    if (AfterStory* story = afterstory.get()) {
        world().sceneLoaded.Remove(story, &AfterStory::SceneLoaded);
        world().sceneLoaded.Add(story, &AfterStory::SceneLoaded);
    }
    LoadSceneWithFade(AfterStory::kSceneName);
    AdBanner::Instance(world()).BannerHide();
}

void GameController::AfterStoryWindowClose() {
    PlaySe("keyboard1");
    if (ResultWindowParts.size() > 7 && ResultWindowParts[7]) ResultWindowParts[7]->SetActive(false);
}

}  // namespace soramine
