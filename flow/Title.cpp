/*
 * Runs the title screen as three independent routines, for the music, the heroine's animation and
 * the delayed start button, and leaves it through GameStart. The stored ending mark picks which of
 * two heroine objects and frame lists is used. GameStart chooses the next scene from the mark that
 * Opening::Start stores, and OnSceneMissing makes the button usable again if that scene is not
 * found.
 */
#include "flow/Title.h"

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/FadeManager.h"
#include "services/Utilitie.h"

namespace soramine {

void Title::Describe(eng::ClassBuilder<Title>& c) {
    c.Field("She", &Title::She)
        .Field("SheClearObj", &Title::SheClearObj)
        .Field("Shes", &Title::Shes)
        .Field("ShesClear", &Title::ShesClear)
        .Field("StartBtn", &Title::StartBtn)
        .Field("PrivacyBtn", &Title::PrivacyBtn)
        .Field("LineBtn", &Title::LineBtn)
        .Field("TwitterBtn", &Title::TwitterBtn)
        .Field("ShareSprite", &Title::ShareSprite)
        .Op("GameStart", &Title::GameStart)
        .Op("PrivacyShow", &Title::PrivacyShow);
}

void Title::Start() {
    eng::World& w = world();
    StartRoutine("MusicStart", MusicStart());
    eng::Settings* settings = w.settings();
    // Must be set before SheAnimation is started, because the routine picks its object and frames
    // from it once, at its beginning. Without settings the ordinary heroine is shown.
    isEnding = settings && settings->GetInt("ENDINGSAVE", 9) == 1;
    StartRoutine("SheAnimation", SheAnimation());
    StartRoutine("ShowStartButton", ShowStartButton());
    // Left over from an after story: it is only kept across its own scene change.
    if (eng::GameObject* story = w.Find("AFTERSTORY")) w.Destroy(story);
}

eng::Routine Title::MusicStart() {
    SoundManager& sound = SoundManager::Instance(world());
    sound.loadBGM("bgm");
    sound.loadSE("se");
    // Both loads are requested first, then two frames pass before the music is played.
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    sound.volumeBGM.vol = 1;
    sound.playBGM("kalvet_title");
}

eng::Routine Title::SheAnimation() {
    // These references point at the component's own fields, not at copies, so they stay valid
    // across the waits for as long as the component lives.
    const eng::Ref<eng::GameObject>& shown = isEnding ? SheClearObj : She;
    const eng::Ref<eng::GameObject>& hidden = isEnding ? She : SheClearObj;
    const std::vector<std::string>& frames = isEnding ? ShesClear : Shes;
    if (hidden) hidden->SetActive(false);
    for (;;) {
        if (shown) shown->SetActive(true);
        co_await eng::WaitSeconds(kFrameSeconds);
        eng::Image* image = shown ? shown->GetComponent<eng::Image>() : nullptr;
        // The modulo keeps the index inside a list shorter than four, and the empty check keeps it
        // from dividing by zero.
        if (image && !frames.empty()) image->SetSprite(frames[static_cast<std::size_t>(cnt) % frames.size()]);
        cnt = (cnt + 1) % 4;
    }
}

// Nothing here hides the button first, so the delay is visible only if the scene starts with it
// inactive.
eng::Routine Title::ShowStartButton() {
    co_await eng::WaitSeconds(kStartButtonDelay);
    if (StartBtn) StartBtn->SetActive(true);
}

void Title::GameStart() {
    // Stops a second start while the first change is still running, even if StartBtn is unset or
    // has no Button to disable.
    if (starting_) return;
    starting_ = true;
    if (eng::Button* button = StartBtn ? StartBtn->GetComponent<eng::Button>() : nullptr)
        button->SetInteractable(false);
    eng::Settings* settings = world().settings();
    // A missing value reads as 9, so a first run goes to the opening. Once the opening has stored
    // 1, later starts go straight to the stage select; with no settings at all the opening plays
    // each time.
    const bool openingSeen = settings && settings->GetInt("OPENNINGSAVE", 9) != 9;
    FadeManager& fade = FadeManager::Instance(world());
    fade.SceneMissingHandler.Remove(this, &Title::OnSceneMissing);
    fade.SceneMissingHandler.Add(this, &Title::OnSceneMissing);
    fade.LoadScene(openingSeen ? "StageSelectScene" : "OpeningScene", 1);
}

void Title::OnSceneMissing(const std::string& /*scene*/) {
    FadeManager::Instance(world()).SceneMissingHandler.Remove(this, &Title::OnSceneMissing);
    // Both locks set by GameStart have to be lifted: with starting_ still true, the enabled button
    // would do nothing.
    starting_ = false;
    if (eng::Button* button = StartBtn ? StartBtn->GetComponent<eng::Button>() : nullptr)
        button->SetInteractable(true);
}

void Title::PrivacyShow() {
    Utilitie::Instance(world()).privacy_open();
}

}  // namespace soramine
