#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/AfterStoryOffer.h"
#include "core/SceneExits.h"
#include "core/SoundButton.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "services/ads/VideoAds.h"

namespace soramine {

class AfterStory;
class FadeManager;
class HintController;
class ItemController;
class QueryManager;
class ScreenController;
class SerifController;

// The hub of every scene that plays scenario text: decides how the scene begins, forwards the
// dialogue runner's progress to the chapter's script as named messages, offers the small
// operations scripts and buttons use, and ends the stage (clear, result window, scene exits).
// Lives on "Controller"/"GameController"; every other component finds it there.
class GameController : public eng::Component {
    ENG_COMPONENT(GameController)
public:
    // Starts before the dialogue runner, which reads isChapterHide, fademanager and
    // hintcontroller when it reports the loaded sheet.
    static constexpr int kExecutionOrder = -200;

    static void Describe(eng::ClassBuilder<GameController>& c);

    // --- scene-set links and values ---
    eng::Ref<SerifController> serifcontroller;
    eng::Ref<ItemController> itemcontroller;  // absent in scenes without an item bar
    eng::Ref<ScreenController> screencontroller;
    eng::Ref<HintController> hintcontroller;
    int StageNo = 0;
    std::string StageName;

    // The room object whose close-up window is open (room objects set it when tapped).
    eng::Ref<eng::GameObject> WindowActiveObj;
    // The scene's first dialogue block has finished.
    bool isSinarioEnd = false;

    eng::Ref<FadeManager> fademanager;    // taken at start
    eng::Ref<QueryManager> querymanager;  // taken at start

    // Room scenes whose chapter begins in a mini-game: no chapter card.
    std::array<std::string, 5> ChapterHideStages{"Stage3", "Stage4", "Stage6", "Stage22", "Stage23"};
    bool isChapterHide = false;
    // Mini-game scenes that open a chapter, and so show the chapter card.
    std::array<std::string, 5> MiniStartStages{"Stage3_Mini1", "Stage4_Mini1", "Stage6_Mini1",
                                               "Stage22_Mini1", "Stage23_Mini1"};
    // The scene in which each chapter 2 to 22 is cleared, and "Stage23_Mini1": leaving one of
    // them shows an interstitial when the next scene arrives.
    std::array<std::string, 22> NoInterstitialSceneNames{
        "Stage2_Mini1",  "Stage3",        "Stage4",        "Stage5_Mini1",  "Stage6",        "Stage7_Mini1",
        "Stage8_Mini1",  "Stage9_Mini1",  "Stage10_Mini1", "Stage11_Mini1", "Stage12_Mini1", "Stage13_Mini2",
        "Stage14_Mini1", "Stage15_Mini1", "Stage16_Mini1", "Stage17_Mini1", "Stage18_Mini1", "Stage19_Mini1",
        "Stage20_Mini1", "Stage21_Mini1", "Stage22",       "Stage23_Mini1"};
    // The chapters that begin with a mini-game; a scene may replace the list.
    std::vector<int> MinistageStagesNo{3, 4, 6, 22, 23};
    bool isMinigameFirest = false;

    eng::Ref<eng::GameObject> MoveArea;       // "UI"/"MoveArea", found at start
    eng::Ref<eng::GameObject> RoomNameObj;    // "UI"/"UIHeader"/"RoomName", found at start
    eng::Ref<eng::GameObject> ChapterWindow;  // the chapter card; scene-set
    bool isSerifLoad = false;                 // the scenario sheet has been loaded

    eng::Ref<eng::GameObject> ResultWindow;                    // scene-set
    std::vector<eng::Ref<eng::GameObject>> ResultWindowParts;  // at least eight; 6 and 7 have roles
    float fadeinterval = 1.0f;                                 // seconds of the result window's fade-in
    // Hidden while the result window shows; element 0 also by view moves in the first dialogue.
    std::vector<eng::Ref<eng::GameObject>> MenuHiddenObjects;
    eng::Ref<eng::GameObject> MenuWindow;
    bool isSerifWindowOpen = false;  // only ever set by a scene
    eng::Ref<eng::GameObject> HintWindow;
    eng::Ref<AfterStory> afterstory;  // on "AFTERSTORY", found at start when present

    // Raised by the one-shot timer (CoroutineTimer).
    eng::Event<> CompleteCoroutineHandler;

    eng::Ref<eng::GameObject> EventSystemObj;  // may be empty
    eng::Ref<eng::GameObject> SoundBtn;
    std::string SoundOnSprite;
    std::string SoundOffSprite;

    // --- scene start and dialogue ---
    void Start() override;
    void CsvLoadFinish();
    void ChapterAnimationStart();
    void FadeCallBack();
    eng::Routine ChapterStart();
    void SerifShow(const std::string& str);
    void SerifCommonShow(const std::string& str);
    void SerifShowFinish(int row);
    void SerifShowNow(int row);

    // --- view-navigation shortcuts ---
    void MoveBtnShow();
    void MoveBtnHide();
    void MoveBtnparentActive();
    void MoveBtnparentHidden();
    void ScreenNowColliderOff();
    void LocationMove(const std::string& move);

    // Tap debounce every room object's tap handler calls first: input off for 0.2 s. `obj` is
    // the tapped object and is not used.
    static void OnPointterEvent(eng::World& world, eng::GameObject* obj);
    void OnPointterEvent(eng::GameObject* obj);
    eng::Routine EventSystemOff(float interval);
    eng::Routine CoroutineTimer(float sec);

    // Freeze the room when its last puzzle is solved.
    void StageClearUPWindowCloseEvent();
    void EscapeStageClearEvent();

    // Window toggles bound to buttons.
    void MenuWindowShow();
    void MenuWindowClose();
    void HintWindowShow();
    void HintWindowClose();
    void MiniMenuWindowShow();
    void MiniMenuWindowClose();

    // Mute switch ("MUTESETTING": "OFF" sound on, the default; "ON" muted).
    void SoundInit();
    void SoundMuteToggle();
    void SoundKirikae();

    // --- stage clear and scene exits ---
    void OnStageClearEvent();
    void OnStageClearEventToEscape();
    void OnStageAfterClearEvent();
    eng::Routine TransScreen(float interval);
    void NextStage();
    void After_to_NextStage();
    void NextEscapeStage();
    void NextMinigameStage();
    void GoTitle();
    void GoStageSelect();

    // --- after-story offer on the result window ---
    // The after-story button: asks for a rewarded video with the offer's buttons disabled.
    void AfterStoryShow();
    void RewardCall();
    void RewardHandler(VideoAds::REWARD_RESULT result);
    void Rewardok();
    // No video, or it failed: the error window, and the offer stays available.
    void Rewardng();
    void HintErrWindowClose();
    // The player declines the offer.
    void AfterStoryWindowClose();
    eng::Routine AfterStoryMove();

    // Helpers the other stage components share.
    bool SceneIs(std::string_view name) const;
    bool SceneContains(std::string_view part) const;
    // The object the mini-game or stage script lives on for this scene's messages.
    std::string MiniGameObjectName() const { return StageName + "_MINI1"; }

private:
    friend class AfterStoryOffer;
    friend class SceneExits;

    void SendToScript(const std::string& target, std::string_view op, int row);
    void PlaySe(const std::string& name);

    // The long bodies, as plain helpers: this class stays the list of what a stage can ask.
    SoundButton soundButton_{*this};
    SceneExits exits_{*this};
    AfterStoryOffer offer_{*this};
};

}  // namespace soramine
