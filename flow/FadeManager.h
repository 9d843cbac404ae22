#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Event.h"
#include "engine/object/Math.h"
#include "engine/object/Singleton.h"
#include "engine/time/Routine.h"
#include "services/ads/VideoAds.h"

namespace eng {
class Image;
}

namespace soramine {

// The one object that changes scenes: fade to black, load, an interstitial between chapters
// when the scene being left asked for one, fade in. Mini-game scenes come in through white with
// their screen sliding up from below. Also fades single images out (the chapter card).
class FadeManager : public eng::Singleton<FadeManager> {
    ENG_COMPONENT(FadeManager)
public:
    static constexpr float kFadeInSeconds = 1;
    static constexpr float kMiniScreenStartY = -1000;

    static void Describe(eng::ClassBuilder<FadeManager>& c) {
        c.Field("DebugMode", &FadeManager::DebugMode)
            .Op("LoadScene", &FadeManager::LoadSceneDefault)
            .Op("MiniLoadScene", &FadeManager::MiniLoadSceneDefault);
    }

    std::string NowScene;
    std::string OldScene;
    bool isInterstitial = false;
    bool DebugMode = false;
    float fadeAlpha = 0;
    bool isFading = false;
    eng::Color fadeColor = eng::kBlack;
    eng::Event<> CompleteFadeOutHandler;
    // Raised with the scene's name when a change found no layout for it, once the current scene
    // is uncovered again: callers that blocked their buttons for the change give them back.
    eng::Event<const std::string&> SceneMissingHandler;

    // Fade to black over `interval` seconds, load `scene`, then the after-load step.
    void LoadScene(const std::string& scene, float interval);
    // Fade to white, load the mini-game scene, fade back from white; never an interstitial.
    void MiniLoadScene(const std::string& scene, float interval);
    // Fade one image's opacity from 1 to 0, then raise CompleteFadeOutHandler.
    void FadeOutImage(eng::Image* image, float interval);

    // False (with a log line naming it) when the layouts have no scene of that name.
    bool SceneExists(const std::string& scene);

    // Waiting for the interstitial shown on arrival to close.
    bool isWaitingForInterstitial() const { return waitingForInterstitial_; }

    void Awake() override;

    // Scenes on whose arrival an interstitial is never shown.
    static bool IsFrameScene(const std::string& scene);

private:
    // What buttons and messages call: the callers' one-second changes.
    void LoadSceneDefault(const std::string& scene) { LoadScene(scene, 1); }
    void MiniLoadSceneDefault(const std::string& scene) { MiniLoadScene(scene, 1); }

    eng::Routine FadeOutAndLoad(std::string scene, float interval);
    // Uncovers the screen; with a missing scene's name, says so at the end.
    eng::Routine FadeIn(std::string missingScene);
    eng::Routine MiniFadeAndLoad(std::string scene, float interval);
    eng::Routine FadeImage(eng::Ref<eng::Image> image, float interval);

    void OnSceneLoaded(const std::string& scene);
    void OnMinigameSceneLoaded(const std::string& scene);
    void OnInterstitialResult(VideoAds::INTERSTITIAL_RESULT result);
    void StartFadeIn(std::string missingScene = {});

    bool initialised_ = false;
    bool waitingForInterstitial_ = false;
};

}  // namespace soramine
