/*
 * Keeps a chapter's data alive across the scene change and applies it to the after-story scene.
 * Awake makes the object persistent and removes older copies, and Start derives the label and the
 * kind of the next stage. SceneLoaded then fills in music, header and memory card, and
 * AfterClearEvent rewires the result window's next button. Controllers are looked up anew at each
 * stage, because the object outlives the scenes they are found in.
 */
#include "flow/AfterStory.h"

#include <algorithm>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenario/SerifController.h"
#include "services/Utilitie.h"

namespace soramine {

void AfterStory::Describe(eng::ClassBuilder<AfterStory>& c) {
    c.Field("AfterStoryNo", &AfterStory::AfterStoryNo)
        .Field("memory_sprite", &AfterStory::memory_sprite)
        .Field("replay", &AfterStory::replay)
        .Op("AfterClearEvent", &AfterStory::AfterClearEvent);
}

std::array<std::string, 23> AfterStory::TitleTable() {
    std::array<std::string, 23> table;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = kTitles[i];
    return table;
}

std::string AfterStory::MemoryStringOf(int chapter) {
    return (chapter < 10 ? "思い出.0" : "思い出.") + std::to_string(chapter);
}

void AfterStory::Awake() {
    eng::World& w = world();
    // One after story at a time: a copy left from a chapter the player has moved on from goes.
    std::vector<eng::GameObject*> stale;
    for (const auto& root : w.persistentRoots()) {
        // Skips this object itself, and copies already on their way out.
        if (root.get() == &gameObject() || root->destroyPending()) continue;
        if (root->GetComponent<AfterStory>()) stale.push_back(root.get());
    }
    for (eng::GameObject* old : stale)
        w.Destroy(old);
    w.DontDestroyOnLoad(&gameObject());
}

void AfterStory::FindControllers() {
    eng::World& w = world();
    eng::GameObject* serif = w.FindPath("Controller/SerifController");
    serifcontroller = serif ? serif->GetComponent<SerifController>() : nullptr;
    gamecontroller = FindGameController(w);
}

void AfterStory::Start() {
    FindControllers();
    MemoryString = MemoryStringOf(AfterStoryNo);
    NextStageNo = AfterStoryNo + 1;
    log().Line("NextStageNo === ", NextStageNo);
    static const std::vector<int> kDefaultMiniStarts{3, 4, 6, 22, 23};
    // The controller's list wins; the built-in one serves when no controller is found. With the
    // built-in list, chapter 2 leads to stage 3, so isMinigame_start is true.
    const std::vector<int>& miniStarts =
        gamecontroller ? gamecontroller->MinistageStagesNo : kDefaultMiniStarts;
    isMinigame_start = std::find(miniStarts.begin(), miniStarts.end(), NextStageNo) != miniStarts.end();
}

void AfterStory::SceneLoaded(const std::string& scene) {
    eng::World& w = world();
    // Unsubscribes before checking the name, so the handler is used up even when another scene was
    // loaded.
    w.sceneLoaded.Remove(this, &AfterStory::SceneLoaded);
    if (scene != kSceneName) return;
    FindControllers();

    SoundManager& sound = SoundManager::Instance(w);
    sound.volumeBGM.vol = 1;
    sound.playBGM("memory02");

    // The room name may sit under the header or directly under UI; the header is tried first.
    eng::GameObject* header = w.FindPath("UI/UIHeader/RoomName");
    if (!header) header = w.FindPath("UI/RoomName");
    SetLabelText(header, "Text", MemoryString);

    // Without a picture the method ends here, so the FireLog call at the end is skipped too.
    if (memory_sprite.empty()) return;
    if (eng::GameObject* view = w.FindPath("UI/MemoryView")) {
        eng::GameObject* picture = view->Find("memory_img");
        if (eng::Image* image = picture ? picture->GetComponent<eng::Image>() : nullptr)
            image->SetSprite(memory_sprite);
        SetLabelText(view, "omoide", MemoryString);
        // Titles exist for chapters 1 to 22; for other numbers the label is left alone, which also
        // keeps the index within the array.
        if (AfterStoryNo >= 1 && AfterStoryNo < static_cast<int>(titles.size()))
            SetLabelText(view, "Title", titles[static_cast<std::size_t>(AfterStoryNo)]);
    }
    Utilitie::Instance(w).FireLog("思い出_" + std::to_string(AfterStoryNo));
}

void AfterStory::AfterClearEvent() {
    FindControllers();
    log().Write("AfterClearEvent");
    GameController* controller = gamecontroller.get();
    if (!controller) return;
    // Runs before the button is looked up, so the stage is cleared even if there is no button to
    // rewire.
    controller->OnStageClearEvent();

    eng::GameObject* next =
        controller->ResultWindow ? controller->ResultWindow->FindChild("NextBtn") : nullptr;
    eng::Button* button = next ? next->GetComponent<eng::Button>() : nullptr;
    if (!button) return;
    // The click comes later, when either object may be gone. The listener therefore holds Refs and
    // checks them, and takes copies of the flags instead of reading them through `this`.
    eng::Ref<GameController> target(controller);
    eng::Ref<eng::GameObject> self(&gameObject());
    const bool mini = isMinigame_start;
    const bool back = replay;
    // Earlier listeners are dropped so that a click leads to one destination only.
    button->RemoveAllListeners();
    button->AddListener([target, self, mini, back, &w = world()] {
        if (GameController* c = target.get()) {
            // Replay is tested first: a replayed chapter returns to the stage select even if the
            // next one opens with a mini-game.
            if (back)
                c->GoStageSelect();
            else if (mini)
                c->NextMinigameStage();
            else
                c->After_to_NextStage();
        }
        // The story object persists across scenes, so it has to be destroyed explicitly once it
        // has led on.
        if (eng::GameObject* story = self.get(); story && !story->destroyPending()) w.Destroy(story);
    });
}

}  // namespace soramine
