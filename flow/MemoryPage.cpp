/*
 * Lists the after stories that can be replayed and starts the chosen one. Open collects the
 * chapters through Unlocked, builds their rows and shows the panel; a row's button calls Read.
 * Read makes a carrier object that outlives the scene change and hands over to FadeManager.
 * Blocker acts as the lock: Read raises it, Update and Read do nothing while it is up, and
 * OnSceneMissing lowers it when the change fails.
 */
#include "flow/MemoryPage.h"

#include <exception>

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "flow/AfterStory.h"
#include "flow/FadeManager.h"
#include "progress/QueryManager.h"

namespace soramine {

namespace {

// Chapter 23 has no after story.
constexpr int kStoryChapters = 22;
// The progress table's value of an after story whose video was watched.
constexpr int kUnlocked = 1;

// A missing child, or one without a Text component, is passed over silently.
void SetText(eng::GameObject& root, std::string_view child, const std::string& text) {
    eng::GameObject* object = root.FindChild(child);
    if (eng::Text* label = object ? object->GetComponent<eng::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void MemoryPage::Describe(eng::ClassBuilder<MemoryPage>& c) {
    c.Field("querymanager", &MemoryPage::querymanager)
        .Field("Panel", &MemoryPage::Panel)
        .Field("List", &MemoryPage::List)
        .Field("Empty", &MemoryPage::Empty)
        .Field("Blocker", &MemoryPage::Blocker)
        .Op("Open", &MemoryPage::Open)
        .Op("Close", &MemoryPage::Close)
        .Op("Read", &MemoryPage::Read);
}

std::string MemoryPage::MemorySpriteOf(int chapter) {
    return "stage" + std::to_string(chapter) + "/memory";
}

// Walks the chapters upward, so the result needs no sorting. Only a stored value of exactly 1
// counts as unlocked.
std::vector<int> MemoryPage::Unlocked() {
    QueryManager& store = querymanager ? *querymanager : QueryManager::Instance(world());
    std::vector<int> chapters;
    for (int chapter = 1; chapter <= kStoryChapters; ++chapter) {
        if (store.GetShortStoryFlg(chapter) == kUnlocked) chapters.push_back(chapter);
    }
    return chapters;
}

void MemoryPage::Update(float) {
    // Only the open page listens; the stage select itself has nothing to go back to.
    if (!Panel || !Panel->activeInHierarchy()) return;
    // A scene change is under way, so the page must not be closed underneath it.
    if (Blocker && Blocker->activeInHierarchy()) return;
    for (const eng::KeyEvent& key : world().input().frameKeys()) {
        if (key.down && key.isBack()) {
            Close();
            return;
        }
    }
}

void MemoryPage::Open() {
    if (!Panel) return;
    if (List) {
        // Rebuilt each time: the page is cheap and the list is short.
        for (std::size_t i = 0; i < List->childCount(); ++i)
            if (eng::GameObject* row = List->child(i)) world().Destroy(row);
        // The rows are made before the panel is shown, and the position in this list becomes the
        // row's place on the page.
        const std::vector<int> chapters = Unlocked();
        for (std::size_t i = 0; i < chapters.size(); ++i)
            MakeRow(chapters[i], static_cast<int>(i));
        if (Empty) Empty->SetActive(chapters.empty());
    }
    Panel->SetActive(true);
    SoundManager::Instance(world()).playSE("keyboard1", 0);
}

void MemoryPage::Close() {
    // A page that is already shut returns here, so the sound is not played for nothing.
    if (!Panel || !Panel->activeSelf()) return;
    Panel->SetActive(false);
    SoundManager::Instance(world()).playSE("keyboard1", 0);
}

// The index is the place in the list, not the chapter: with chapters 2 and 5 unlocked they get
// indexes 0 and 1, so their rows sit at y -60 and -160.
void MemoryPage::MakeRow(int chapter, int index) {
    eng::GameObject* row = nullptr;
    try {
        row = &world().Instantiate("StageSelectBtn", List.get());
    } catch (const std::exception& e) {
        // A failed row is logged and skipped. Open carries on with the next chapter, and this
        // row's place stays empty.
        log().Line("StageSelectBtn を作れません: ", e.what());
        return;
    }
    row->transform().localPosition = {kRowX, kFirstRowY - kRowStep * static_cast<float>(index), 0};
    SetText(*row, "StageNo", (chapter <= 9 ? "0" : "") + std::to_string(chapter) + ".");
    // The titles are indexed by the chapter itself, not by chapter - 1.
    SetText(*row, "Title", AfterStory::kTitles[static_cast<std::size_t>(chapter)]);
    eng::Button* control = row->GetComponent<eng::Button>();
    if (!control) return;
    // The listener holds a Ref and checks it at each click, so it does nothing once the page can
    // no longer be reached.
    eng::Ref<MemoryPage> self(this);
    control->AddListener([self, chapter] {
        if (MemoryPage* page = self.get()) page->Read(chapter);
    });
}

void MemoryPage::Read(int chapter) {
    eng::World& w = world();
    // A second tap during the change ends here, because the first one raised Blocker.
    if (chapter < 1 || chapter > kStoryChapters || (Blocker && Blocker->activeInHierarchy())) return;
    if (Blocker) Blocker->SetActive(true);
    SoundManager::Instance(w).playSE("keyboard1", 0);
    log().Line("Memory: reading chapter ", chapter, "'s after story again");

    // The same object a chapter's own scene carries to the after story.
    eng::GameObject& carrier = w.CreateObject(AfterStory::kObjectName);
    AfterStory* story = carrier.AddComponent<AfterStory>();
    story->AfterStoryNo = chapter;
    story->memory_sprite = MemorySpriteOf(chapter);
    story->replay = true;
    // Without this the scene change would take the carrier away with the old scene. Its fields,
    // this mark and the sceneLoaded handler are all in place before LoadScene is called, so the
    // story is complete when the new scene arrives.
    w.DontDestroyOnLoad(&carrier);
    w.sceneLoaded.Add(story, &AfterStory::SceneLoaded);

    FadeManager& fade = FadeManager::Instance(w);
    fade.isInterstitial = false;
    // Removing first keeps a single registration, even if one is left from an earlier attempt.
    fade.SceneMissingHandler.Remove(this, &MemoryPage::OnSceneMissing);
    fade.SceneMissingHandler.Add(this, &MemoryPage::OnSceneMissing);
    fade.LoadScene(AfterStory::kSceneName, 1);
}

void MemoryPage::OnSceneMissing(const std::string& /*scene*/) {
    eng::World& w = world();
    FadeManager::Instance(w).SceneMissingHandler.Remove(this, &MemoryPage::OnSceneMissing);
    // Left in place, the carrier would stay in the world beside the one the next Read creates.
    if (eng::GameObject* story = w.Find(AfterStory::kObjectName)) w.Destroy(story);
    if (Blocker) Blocker->SetActive(false);
}

}  // namespace soramine
