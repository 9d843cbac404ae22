/*
 * Builds the chapter list from the stored clear flags and leads to the chosen scene. Start reads
 * the flags once and calls MakeButton for each chapter in order, passing along a running count of
 * uncleared ones that decides what is open, disabled or hidden. Button clicks go through GoStage,
 * and like the other Go methods it ends in Go, which raises Blocker and asks FadeManager for the
 * scene. If that scene is missing, OnSceneMissing undoes the block.
 */
#include "flow/StageSelect.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/FadeManager.h"
#include "flow/MainController.h"
#include "progress/QueryManager.h"

namespace soramine {

namespace {

void SetText(eng::GameObject& root, std::string_view child, const std::string& text) {
    eng::GameObject* object = root.FindChild(child);
    if (eng::Text* label = object ? object->GetComponent<eng::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void StageSelect::Describe(eng::ClassBuilder<StageSelect>& c) {
    c.Field("querymanager", &StageSelect::querymanager)
        .Field("Contents", &StageSelect::Contents)
        .Field("Stage1", &StageSelect::Stage1)
        .Field("Blocker", &StageSelect::Blocker)
        .Field("EndingBtn", &StageSelect::EndingBtn)
        .Op("GoStage", &StageSelect::GoStage)
        .Op("GoTitle", &StageSelect::GoTitle)
        .Op("GoOpening", &StageSelect::GoOpening)
        .Op("GoEnding", &StageSelect::GoEnding);
}

// Builds the name without checking the range; GoStage does that before calling it.
std::string StageSelect::FirstSceneOf(int stage) {
    const bool mini =
        std::find(kMiniStartStages.begin(), kMiniStartStages.end(), stage) != kMiniStartStages.end();
    return "Stage" + std::to_string(stage) + (mini ? "_Mini1" : "");
}

void StageSelect::Start() {
    eng::World& w = world();
    SoundManager::Instance(w).playBGM("kalvet_title");

    QueryManager& store = querymanager ? *querymanager : QueryManager::Instance(w);
    clearflgs = store.GetAllStageClearFlg();
    eng::Settings* settings = w.settings();
    // The default 9 stands for "not stored", so only a saved 1 shows the button. It is never
    // switched off here.
    if (EndingBtn && settings && settings->GetInt("ENDINGSAVE", 9) == 1) EndingBtn->SetActive(true);

    // Shared by all the MakeButton calls, so the chapters must be visited in ascending order for
    // the count to mean "nth uncleared chapter".
    int uncleared = 0;
    for (int stage = 1; stage <= kStageCount; ++stage)
        MakeButton(stage, clearflgs[static_cast<std::size_t>(stage - 1)], uncleared);

    // An after story that outlived its scene ends here, as it does in Title::Start.
    if (eng::GameObject* story = w.Find("AFTERSTORY")) w.Destroy(story);
}

void StageSelect::MakeButton(int stage, int value, int& uncleared) {
    const int i = stage - 1;
    log().Line(i, " === ", value);
    eng::GameObject* parent = Contents.get();
    eng::GameObject* made = nullptr;
    try {
        made = &world().Instantiate("StageSelectBtn", parent);
    } catch (const std::exception& e) {
        // One button that cannot be made is logged, and the loop in Start goes on with the rest.
        log().Line("StageSelectBtn を作れません: ", e.what());
        return;
    }
    eng::GameObject& button = *made;
    // Placed by chapter number: chapter 1 is at y -175 and chapter 5 at -175 - 400 = -575.
    button.transform().localPosition = {kButtonX, kFirstButtonY - kButtonStep * static_cast<float>(i), 0};

    SetText(button, "Title", std::string(MainController::Title(stage)));
    SetText(button, "StageNo", (stage <= 9 ? "0" : "") + std::to_string(stage) + ".");

    const bool cleared = value != 9;
    if (!cleared) {
        ++uncleared;
        if (uncleared >= 4) {
            SetText(button, "Title", "???");
            if (eng::GameObject* lock = button.FindChild("anlock")) lock->SetActive(true);
        }
    }

    eng::Button* control = button.GetComponent<eng::Button>();
    if (!control) return;
    // A Ref is captured instead of this, and checked at the click, in case the screen is gone by
    // then.
    eng::Ref<StageSelect> self(this);
    control->AddListener([self, stage] {
        if (StageSelect* select = self.get()) select->GoStage(stage);
    });
    if (!cleared) {
        // Only the first chapter not yet cleared can be started among the uncleared ones.
        if (uncleared == 1)
            log().Line(stage);
        else
            control->SetInteractable(false);
    }
}

void StageSelect::Go(const std::string& scene) {
    // Raised before the change is requested, so that no further tap can ask for another scene
    // meanwhile.
    if (Blocker) Blocker->SetActive(true);
    FadeManager& fade = FadeManager::Instance(world());
    // Remove, then Add, leaves one registration however often a change is tried.
    fade.SceneMissingHandler.Remove(this, &StageSelect::OnSceneMissing);
    fade.SceneMissingHandler.Add(this, &StageSelect::OnSceneMissing);
    fade.LoadScene(scene, 1);
}

void StageSelect::OnSceneMissing(const std::string& /*scene*/) {
    FadeManager::Instance(world()).SceneMissingHandler.Remove(this, &StageSelect::OnSceneMissing);
    if (Blocker) Blocker->SetActive(false);
}

// Checks only that the chapter exists; whether it may be started was settled by MakeButton through
// the button's interactable state.
void StageSelect::GoStage(int StageNum) {
    if (StageNum < 1 || StageNum > kStageCount) {
        log().Line("GoStage: no chapter ", StageNum);
        return;
    }
    Go(FirstSceneOf(StageNum));
}

void StageSelect::GoTitle() {
    Go("TitleScene");
}

void StageSelect::GoOpening() {
    Go("OpeningScene");
}

void StageSelect::GoEnding() {
    Go("EndingScene");
}

}  // namespace soramine
