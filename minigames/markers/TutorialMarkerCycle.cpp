/*
 * Steps a marker through waiting, fading in, standing and fading out, with the flags as its state
 * and Cycle called once a frame. StartFades puts a myFade on each picture, FadeEnded asks the
 * first of them, and RemoveFades destroys them before the next phase.
 */
#include "minigames/markers/TutorialMarkerCycle.h"

#include "engine/scene/World.h"
#include "ui/myFade.h"

namespace soramine {

void TutorialMarkerCycle::Describe(eng::ClassBuilder<TutorialMarkerCycle>& c) {
    c.Field("timeout", &TutorialMarkerCycle::timeout).Op("timeoutInit", &TutorialMarkerCycle::timeoutInit);
}

void TutorialMarkerCycle::timeoutInit() {
    istimeoutFlg = false;
    isFadeInflg = false;
    isFadeInEndflg = false;
    isFadeOutflg = false;
    isFadeOutEndflg = false;
}

void TutorialMarkerCycle::Cycle(bool acting, float dt) {
    if (acting) addTime = 0;
    // istimeoutFlg stays set until timeoutInit, so a marker that is already showing is not faded
    // in a second time.
    if (addTime >= static_cast<float>(timeout) && !istimeoutFlg) {
        addTime = 0;
        istimeoutFlg = true;
        StartFades(true);
        isFadeInflg = true;
    }
    if (isFadeInflg && FadeEnded()) {
        isFadeInflg = false;
        isFadeInEndflg = true;
        RemoveFades();
    }
    if (isFadeInEndflg && acting) {
        isFadeInEndflg = false;
        isFadeOutflg = true;
        StartFades(false);
    }
    if (isFadeOutflg && FadeEnded()) {
        RemoveFades();
        timeoutInit();
    }
    // Time also runs during the fade-out, so the next wait counts from the player's last action
    // and not from the end of the fade.
    addTime += dt;
}

void TutorialMarkerCycle::StartFades(bool in) {
    RemoveFades();
    for (eng::GameObject* picture : Pictures()) {
        if (!picture) {
            // An empty entry keeps the place of a missing picture, so the front entry still
            // belongs to the first picture.
            fades_.emplace_back();
            continue;
        }
        auto* fade = picture->AddComponent<myFade>();
        fade->isFadeIn = in;
        fade->isFadeOut = !in;
        fades_.emplace_back(fade);
    }
}

bool TutorialMarkerCycle::FadeEnded() const {
    // A picture that has gone cannot hold the cycle up.
    if (fades_.empty() || !fades_.front()) return true;
    return fades_.front()->ismyFadeEnd;
}

void TutorialMarkerCycle::RemoveFades() {
    for (auto& fade : fades_) {
        if (fade) world().Destroy(fade.get());
    }
    fades_.clear();
}

}  // namespace soramine
