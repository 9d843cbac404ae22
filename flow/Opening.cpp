/*
 * Starts the opening scene's side effects once, then swaps the heroine's picture in an endless
 * routine. Start plays the music, stores the mark and logs the event before it launches
 * SheAnimation.
 */
#include "flow/Opening.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "scenario/SerifController.h"
#include "services/Utilitie.h"

namespace soramine {

void Opening::Describe(eng::ClassBuilder<Opening>& c) {
    c.Field("Shes", &Opening::Shes)
        .Field("SheImage", &Opening::SheImage)
        .Field("serifcontroller", &Opening::serifcontroller)
        .Field("gamecontroller", &Opening::gamecontroller);
}

void Opening::Start() {
    eng::World& w = world();
    SoundManager::Instance(w).playBGM("kalvet_title");
    if (eng::Settings* settings = w.settings()) {
        // Written at the start of the scene, so leaving the opening halfway still counts as seen:
        // Title::GameStart then goes to the stage select.
        settings->SetInt("OPENNINGSAVE", 1);
        settings->Save();
    }
    Utilitie::Instance(w).FireLog("opening");
    StartRoutine("SheAnimation", SheAnimation());
}

eng::Routine Opening::SheAnimation() {
    for (;;) {
        co_await eng::WaitSeconds(kFrameSeconds);
        // The empty check also prevents a modulo by zero. As cnt runs 0, 1, 2, 3, a list of three
        // would show frames 0, 1, 2, 0, and a fifth frame would not be reached.
        if (SheImage && !Shes.empty()) SheImage->SetSprite(Shes[static_cast<std::size_t>(cnt) % Shes.size()]);
        cnt = (cnt + 1) % 4;
    }
}

}  // namespace soramine
