/*
 * Fills the hint window of a stage from a text sheet, shows what the saved flags allow and unlocks
 * the next page after a rewarded video. HintLoad collects the texts, Init reads the flags and sets
 * the tabs, and HintMake picks the opening page; the tab buttons then work from the flags last
 * read. RewardCall starts a video and subscribes RewardHandler, which posts a success to the main
 * thread as Rewardok. Rewardok writes one flag through the store and runs Init again, so the
 * members isHints and isAnsers are a copy that has to be refreshed after each write.
 */
#include "progress/HintController.h"

#include <utility>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/StageLookup.h"
#include "engine/assets/AssetPack.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/object/Singleton.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "progress/QueryManager.h"
#include "services/analytics/AnalyticsEvents.h"

namespace soramine {

void HintController::Describe(eng::ClassBuilder<HintController>& b) {
    b.Field("gamecontroller", &HintController::gamecontroller)
        .Field("HintWindow", &HintController::HintWindow)
        .Field("Hint1Window", &HintController::Hint1Window)
        .Field("Hint2Window", &HintController::Hint2Window)
        .Field("Hint3Window", &HintController::Hint3Window)
        .Field("Hint2Tab", &HintController::Hint2Tab)
        .Field("Hint3Tab", &HintController::Hint3Tab)
        .Field("querymanager", &HintController::querymanager)
        .Field("ScrollView", &HintController::ScrollView)
        .Field("HintErrWindow", &HintController::HintErrWindow)
        .Op("HintLoad", &HintController::HintLoad)
        .Op("Hint1DownBtn", &HintController::Hint1DownBtn)
        .Op("Hint2DownBtn", &HintController::Hint2DownBtn)
        .Op("Hint3DownBtn", &HintController::Hint3DownBtn)
        .Op("RewardCall", &HintController::RewardCall)
        .Op("Rewardok", &HintController::Rewardok)
        .Op("HintErrWindowClose", &HintController::HintErrWindowClose);
}

// In Awake, not Start: the controller asks for HintLoad while the scene starts, possibly before
// this component's own Start, and that must not clear what HintLoad set up.
void HintController::Awake() {
    isHint1ViewActive = false;
    isHint2ViewActive = false;
    isHint3ViewActive = false;
    // Called for its side effect: it caches the text label so that later calls need no lookup.
    Label();
}

// A video may still be running when the scene goes; without this its result would be delivered to
// a destroyed component.
void HintController::OnDestroy() {
    if (VideoAds* ads = VideoAds::Registered(world()))
        ads->onRewardHandler.Remove(this, &HintController::RewardHandler);
}

// --- links ---

GameController* HintController::Controller() {
    if (GameController* linked = gamecontroller.get()) return linked;
    return FindGameController(world());
}

QueryManager* HintController::Store() {
    if (QueryManager* linked = querymanager.get()) return linked;
    return &QueryManager::Instance(world());
}

// Without a controller this gives 0, and the flags are then read and written for stage 0.
int HintController::StageNo() {
    GameController* controller = Controller();
    return controller ? controller->StageNo : 0;
}

// Looks the label up only while the cached reference is empty. A failed lookup is not remembered
// as final, so the next call tries again.
eng::Text* HintController::Label() {
    if (eng::Text* found = label_.get()) return found;
    if (!ScrollView) return nullptr;
    eng::GameObject* content = ScrollView->Find("Viewport/Content");
    label_ = eng::Ref<eng::Text>(content ? content->GetComponent<eng::Text>() : nullptr);
    return label_.get();
}

void HintController::SetActive(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.get()) o->SetActive(on);
}

void HintController::SetBox(const eng::Ref<eng::GameObject>& page, bool on) {
    if (!page) return;
    if (eng::GameObject* box = page->FindChild("box")) box->SetActive(on);
}

std::string HintController::Hint(std::size_t i) const {
    return i < hintlist.size() ? hintlist[i] : std::string();
}

std::string HintController::Answer(std::size_t i) const {
    return i < anserlist.size() ? anserlist[i] : std::string();
}

// The area is switched on even when no label is found; in that case the text is simply not set.
void HintController::ShowText(const std::string& text) {
    SetActive(ScrollView, true);
    if (eng::Text* label = Label()) label->SetText(text);
}

void HintController::HideText() {
    SetActive(ScrollView, false);
}

void HintController::PlaySe(const std::string& name) {
    SoundManager::Instance(world()).playSE(name, 0);
}

// --- loading ---

std::array<int, 2> HintController::LabelWindow(const CSVReader::Table& rows, std::string_view label) {
    // A label on row 10 gives {10, 15} once row 15 is reached, which covers rows 10 to 14. If row
    // 12 also begins with the label, the start moves and the result is {12, 17}.
    constexpr int kWindow = 5;
    int start = 0;
    int end = 0;
    bool found = false;
    for (std::size_t e = 0; e < rows.size(); ++e) {
        if (CSVReader::Field(rows[e], 0).starts_with(label)) {
            start = static_cast<int>(e);
            found = true;
        }
        // The found flag matters because start is 0 before a match: without it, a sheet lacking
        // the label would return {0, 5} on reaching row 5.
        if (found && static_cast<int>(e) == start + kWindow) {
            end = start + kWindow;
            break;
        }
    }
    return {start, end};
}

// A missing pack or unreadable sheet leaves the table empty; the lists are still cleared and the
// window still set up, with empty texts.
void HintController::HintLoad() {
    CSVReader::Table rows;
    if (eng::AssetPack* pack = world().assets(); !pack) {
        log().Line("HintController: no asset pack; sheet \"HINT\" read as empty");
    } else if (auto text = pack->ReadText("HINT"); !text) {
        log().Line("HintController: sheet \"HINT\" read as empty: ", text.error());
    } else {
        rows = CSVReader::ParseCSV(text.value());
    }
    hintlist.clear();
    anserlist.clear();

    GameController* controller = Controller();
    const std::string stage = controller ? controller->StageName : std::string();
    std::array<std::array<int, 2>, 3> windows;
    const std::array<std::string, 3> labels{stage + "-ヒント1", stage + "-ヒント2", stage + "-答え1"};
    for (std::size_t k = 0; k < labels.size(); ++k) {
        windows[k] = LabelWindow(rows, labels[k]);
        if (windows[k][0] == 0 && windows[k][1] == 0) log().Line("CSVに", labels[k], "が見つかりません");
    }
    // The end is exclusive, so the {0, 0} of a label not found contains no row.
    auto inside = [](const std::array<int, 2>& window, int i) { return window[0] <= i && i < window[1]; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        const std::string text(CSVReader::Field(rows[i], 1));
        // The windows may overlap. With the labels on rows 10, 11 and 12 of a long enough sheet,
        // they are {10, 15}, {11, 16} and {12, 17}: row 11 is pushed twice, yet Hint(0) is row
        // 10's text, Hint(1) row 11's and Answer(0) row 12's. Hint(1) is just the second entry, so
        // this depends on the second hint's row directly following the first's.
        if (inside(windows[0], row)) hintlist.push_back(text);
        if (inside(windows[1], row)) hintlist.push_back(text);
        if (inside(windows[2], row)) anserlist.push_back(text);
    }

    log().Line("hint1 === ", Hint(0));
    log().Line("hint2 === ", Hint(1));
    log().Line("anser1 === ", Answer(0));
    // Init goes first because HintMake branches on the flags that Init reads.
    Init();
    HintMake();
}

void HintController::ReadFlags() {
    QueryManager* store = Store();
    const int stage = StageNo();
    isHints = store->GetHintFlg(stage);
    isAnsers = store->GetAnswerFlg(stage);
}

// Tabs open one step ahead of what is unlocked: {9, 9, 9} hides tabs 2 and 3, {1, 9, 9} shows tab
// 2, and {1, 1, 9} shows both. Other combinations leave the tabs as they are.
void HintController::Init() {
    ReadFlags();
    if (isHints[0] == kLocked) {
        SetActive(Hint2Tab, false);
        SetActive(Hint3Tab, false);
    } else if (isHints[0] == kUnlocked && isHints[1] == kLocked) {
        SetActive(Hint2Tab, true);
        SetActive(Hint3Tab, false);
    } else if (isHints[1] == kUnlocked && isHints[2] == kLocked) {
        SetActive(Hint2Tab, true);
        SetActive(Hint3Tab, true);
    }
}

void HintController::HintMake() {
    log().Line("hintmake");
    log().Line("isHints[0] = ", isHints[0]);
    log().Line("isHints[1] = ", isHints[1]);
    log().Line("isAnsers[0] = ", isAnsers[0]);
    if (isHints[0] == kUnlocked && isHints[1] == kUnlocked) {
        SetActive(Hint1Window, false);
        SetBox(Hint1Window, false);
        SetActive(Hint2Window, true);
        SetBox(Hint2Window, false);
        SetActive(Hint3Tab, true);
        ShowText(Hint(1));
    } else if (isHints[0] == kUnlocked && isHints[1] == kLocked) {
        SetBox(Hint1Window, false);
        ShowText(Hint(0));
    } else if (isHints[0] == kLocked) {
        SetActive(Hint1Window, true);
        SetBox(Hint1Window, true);
        isHint1ViewActive = true;
    }
    // Checked after the hints and not as an alternative to them: with hints {1, 1, 9} and the
    // answer unlocked, the second hint's page is set up first and then replaced by the answer's.
    if (isAnsers[0] == kUnlocked) {
        SetActive(Hint1Window, false);
        SetBox(Hint1Window, false);
        SetActive(Hint2Window, false);
        SetBox(Hint2Window, false);
        SetActive(Hint3Window, true);
        SetBox(Hint3Window, false);
        SetActive(Hint2Tab, true);
        SetActive(Hint3Tab, true);
        ShowText(Answer(0));
    }
}

// --- tabs ---

void HintController::SelectPage(int page) {
    PlaySe("keyboard1");
    SetActive(Hint1Window, page == 0);
    SetActive(Hint2Window, page == 1);
    SetActive(Hint3Window, page == 2);
    isHint1ViewActive = page == 0;
    isHint2ViewActive = page == 1;
    isHint3ViewActive = page == 2;
}

void HintController::Hint1DownBtn() {
    SelectPage(0);
    if (isHints[0] == kUnlocked) ShowText(Hint(0));
}

void HintController::Hint2DownBtn() {
    SelectPage(1);
    // Hint 2 is still locked here, so the text left from another tab is hidden.
    if (isHints[0] == kUnlocked && isHints[1] == kLocked) {
        HideText();
    } else if (isHints[1] == kUnlocked) {
        ShowText(Hint(1));
    }
}

void HintController::Hint3DownBtn() {
    SelectPage(2);
    log().Line("isAnsers[0] = ", isAnsers[0]);
    log().Line("anserlist[0]; = ", Answer(0));
    if (isAnsers[0] == kUnlocked) {
        ShowText(Answer(0));
    } else if (isAnsers[0] == kLocked) {
        HideText();
    }
}

// --- videos ---

void HintController::RewardCall() {
    VideoAds& ads = VideoAds::Instance(world());
    if (ads.isAvailable_Reward()) {
        log().Line("RewardCall 読んでる");
        ads.RewardShow();
        // Removing before adding keeps a single subscription when the button is pressed
        // repeatedly; otherwise one video could unlock two steps.
        ads.onRewardHandler.Remove(this, &HintController::RewardHandler);
        ads.onRewardHandler.Add(this, &HintController::RewardHandler);
    } else {
        ShowErrorWindow();
    }
}

void HintController::RewardHandler(VideoAds::REWARD_RESULT result) {
    // Unsubscribes before anything else, so one video yields one result.
    VideoAds::Instance(world()).onRewardHandler.Remove(this, &HintController::RewardHandler);
    log().Line("REWARD_RESULT === ", VideoAds::Name(result));
    switch (result) {
        case VideoAds::REWARD_RESULT::SUCESS: {
            // The posted work holds a reference and looks the component up when it runs, since the
            // window may have been destroyed by then.
            eng::Ref<HintController> self(this);
            world().dispatcher().Post([self] {
                if (HintController* hints = self.get()) hints->Rewardok();
            });
            analytics::FireDesignEvent(world(), "RewardCall");
            break;
        }
        // Closing the video early changes no flag and opens no error window.
        case VideoAds::REWARD_RESULT::STOP:
            log().Line("リワード閉じられます。 === REWARD_RESULT");
            break;
        case VideoAds::REWARD_RESULT::FAILED:
            ShowErrorWindow();
            break;
    }
}

void HintController::ShowErrorWindow() {
    eng::Ref<HintController> self(this);
    world().dispatcher().Post([self] {
        if (HintController* hints = self.get()) SetActive(hints->HintErrWindow, true);
    });
}

// Picks the step to unlock from the flags last read, before writing. From {9, 9, 9} the first
// video sets hint 1, from {1, 9, 9} the second sets hint 2, and from {1, 1, 9} the third sets the
// answer flag, not a third hint flag.
void HintController::Rewardok() {
    log().Line("Reward Sucess");
    SetActive(ScrollView, true);
    QueryManager* store = Store();
    const int stage = StageNo();
    if (isHints[0] == kUnlocked && isHints[1] == kLocked) {
        store->SetHintFlg(stage, 2);
        ShowText(Hint(1));
        SetBox(Hint2Window, false);
        SetActive(Hint3Tab, true);
    } else if (isHints[0] == kLocked) {
        store->SetHintFlg(stage, 1);
        SetBox(Hint1Window, false);
        SetActive(Hint2Tab, true);
        ShowText(Hint(0));
    } else if (isHints[1] == kUnlocked && isHints[2] == kLocked) {
        log().Line("ヒント3答え");
        store->SetAnserFlg(stage, 1);
        SetBox(Hint3Window, false);
        ShowText(Answer(0));
    }
    // Rereads the flags so that the next video moves on a step. A write kept for later is read
    // back as done, so the hint stays unlocked even when the file could not take it.
    Init();
}

void HintController::HintErrWindowClose() {
    SetActive(HintErrWindow, false);
}

}  // namespace soramine
