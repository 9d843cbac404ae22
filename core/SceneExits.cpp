/*
 * Carries out a stage's clear and the scene changes that follow it, working on the controller's
 * objects. A clear is recorded first and then leads to the next scene or the result window's
 * routine. The ways out disable their buttons, start a faded load and hide banners; if the scene
 * turns out to be missing, OnSceneMissing enables those buttons again.
 */
#include "core/SceneExits.h"

#include "core/GameController.h"
#include "engine/object/Event.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/FadeManager.h"
#include "progress/QueryManager.h"
#include "scenario/SerifController.h"
#include "services/Utilitie.h"
#include "services/ads/AdBanner.h"

namespace soramine {

namespace {

constexpr float kSceneFade = 1.0f;

}  // namespace

FadeManager& SceneExits::Fade() {
    GameController& c = controller_;
    return c.fademanager ? *c.fademanager : FadeManager::Instance(c.world());
}

QueryManager& SceneExits::Progress() {
    GameController& c = controller_;
    return c.querymanager ? *c.querymanager : QueryManager::Instance(c.world());
}

void SceneExits::HideBanners(bool rectangleToo) {
    AdBanner& banner = AdBanner::Instance(controller_.world());
    banner.BannerHide();
    if (rectangleToo) banner.RectBannerHide();
}

// The handler is registered before LoadScene, so a missing scene reported during that call is
// caught too.
void SceneExits::LoadWithFade(const std::string& scene) {
    FadeManager& fade = Fade();
    // This helper lives and dies with its controller, so the controller's life guards the handler.
    const eng::SubscriberKey key = eng::MakeSubscriberKey(this, &SceneExits::OnSceneMissing);
    // Removing first keeps a single handler after repeated loads. The key is built from this
    // object and the method, so OnSceneMissing can build the same key to unsubscribe.
    fade.SceneMissingHandler.Remove(key);
    fade.SceneMissingHandler.Add(key, controller_.lifeToken(),
                                 [this](const std::string& missing) { OnSceneMissing(missing); });
    fade.LoadScene(scene, kSceneFade);
}

void SceneExits::OnSceneMissing(const std::string& /*scene*/) {
    Fade().SceneMissingHandler.Remove(eng::MakeSubscriberKey(this, &SceneExits::OnSceneMissing));
    // A held object may have been destroyed since, so each reference is tested.
    for (auto& object : heldForChange_) {
        if (eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr)
            button->SetEnabled(true);
    }
    heldForChange_.clear();
}

// Keeps a second press from starting another change. Callers run this before LoadWithFade, so the
// button is already on the list if the load fails at once.
void SceneExits::DisableButtonOf(const eng::Ref<eng::GameObject>& window, std::string_view child) {
    eng::GameObject* object = window ? window->FindChild(child) : nullptr;
    if (eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr) {
        button->SetEnabled(false);
        heldForChange_.emplace_back(object);
    }
}

void SceneExits::RemoveAfterStoryObject() {
    eng::World& world = controller_.world();
    if (eng::GameObject* story = world.Find("AFTERSTORY")) world.Destroy(story);
}

// The flag is set before the scenes part ways, so the opening's clear is recorded as well; only
// other scenes log the event and show a result.
void SceneExits::RecordClear() {
    GameController& c = controller_;
    Progress().SetStageClearFlg(c.StageNo);
    if (c.SceneIs("OpeningScene")) {
        if (c.serifcontroller) c.serifcontroller->SerifAreaClose();
        LoadWithFade("Stage1");
        return;
    }
    Utilitie::Instance(c.world()).FireLog(c.StageName + "_Clear");
    ShowResult();
}

void SceneExits::ShowResult() {
    controller_.StartRoutine("TransScreen", controller_.TransScreen(controller_.fadeinterval));
    HideBanners(false);
}

// ResultWindow must be set. The returned picture is null if the window has no Image.
eng::Image* SceneExits::OpenResultWindow() {
    GameController& c = controller_;
    c.ResultWindow->SetActive(true);
    if (eng::GameObject* next = c.ResultWindow->FindChild("NextBtn")) next->SetActive(false);
    for (auto& piece : c.MenuHiddenObjects) {
        if (piece) piece->SetActive(false);
    }
    return c.ResultWindow->GetComponent<eng::Image>();
}

void SceneExits::ShowResultParts() {
    GameController& c = controller_;
    if (!c.ResultWindow) return;
    if (eng::GameObject* next = c.ResultWindow->FindChild("NextBtn")) next->SetActive(true);
    for (auto& part : c.ResultWindowParts) {
        if (part) part->SetActive(true);
    }
    const std::size_t parts = c.ResultWindowParts.size();
    // Skips an index past the end and an empty entry, so shorter part lists work.
    auto setPart = [&](std::size_t index, bool on) {
        if (index < parts && c.ResultWindowParts[index]) c.ResultWindowParts[index]->SetActive(on);
    };
    // The loop has switched every part on, so the exceptions are taken back here. Part 7 needs a
    // list of at least 8 and returns only when the story flag is 9.
    setPart(7, false);
    if (c.SceneContains("After")) setPart(6, false);
    // The after-story offer stays up only while the chapter's after story is still locked.
    if (parts >= 8 && Progress().GetShortStoryFlg(c.StageNo) == 9) setPart(7, true);
}

// Loads the room of the current StageNo, not the next one.
void SceneExits::ToEscapeStage() {
    DisableButtonOf(controller_.ResultWindow, "NextBtn");
    LoadWithFade("Stage" + std::to_string(controller_.StageNo));
    HideBanners(true);
}

void SceneExits::ToNextStage(bool fromAfterStory) {
    GameController& c = controller_;
    // Set before the load starts. Leaving stage 2 gives false and stage 4 gives true; from the
    // after story it is false for every stage.
    Fade().isInterstitial = !fromAfterStory && !(c.StageNo >= 1 && c.StageNo <= 3);
    if (!fromAfterStory) RemoveAfterStoryObject();
    DisableButtonOf(c.ResultWindow, "NextBtn");
    LoadWithFade("Stage" + std::to_string(c.StageNo + 1));
    HideBanners(true);
    c.PlaySe("keyboard1");
}

// From stage 4 this loads "Stage5_Mini1".
void SceneExits::ToNextMiniGame() {
    RemoveAfterStoryObject();
    DisableButtonOf(controller_.ResultWindow, "NextBtn");
    LoadWithFade("Stage" + std::to_string(controller_.StageNo + 1) + "_Mini1");
    HideBanners(true);
}

// Both buttons are disabled, whichever was pressed, so the other cannot start a competing change.
void SceneExits::LeaveByMenu(const std::string& scene) {
    RemoveAfterStoryObject();
    DisableButtonOf(controller_.MenuWindow, "homebtn");
    DisableButtonOf(controller_.MenuWindow, "stageselectbtn");
    LoadWithFade(scene);
    HideBanners(false);
    controller_.PlaySe("keyboard1");
}

}  // namespace soramine
