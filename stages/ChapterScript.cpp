/*
 * Keeps a list of one-shot story triggers and gives chapter scripts short calls for sound,
 * dialogue and scene changes. Some other code sets a flag; SerifShowNowrow and SerifShowFinishrow
 * then pass their own moment to RunTriggers, which runs the actions registered through OnTrigger
 * for it. The dialogue and view helpers go through gamecontroller and allow for it being unset.
 */
#include "stages/ChapterScript.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ScreenController.h"
#include "flow/FadeManager.h"

namespace soramine {

void ChapterScript::Describe(eng::ClassBuilder<ChapterScript>& c) {
    c.Field("gamecontroller", &ChapterScript::gamecontroller)
        .Op("SerifShowNowrow", &ChapterScript::SerifShowNowrow)
        .Op("SerifShowFinishrow", &ChapterScript::SerifShowFinishrow)
        .Op("TranceMoveComplete", &ChapterScript::TranceMoveComplete);
}

void ChapterScript::SerifShowNowrow(int /*row*/) {
    RunTriggers(TriggerAt::NextRow);
}

void ChapterScript::SerifShowFinishrow(int /*row*/) {
    RunTriggers(TriggerAt::BlockEnd);
}

void ChapterScript::OnTrigger(TriggerAt when, bool& flag, std::function<void()> action) {
    // The flag's address is kept, not its value, so a later RunTriggers sees what was set after
    // registration.
    triggers_.push_back(Trigger{when, &flag, std::move(action)});
}

// Entries run in registration order. An action that sets the flag of a later entry for the same
// moment gets it run in this pass, while an earlier entry waits for the next one. Actions must not
// call OnTrigger, since growing the vector would invalidate this loop.
void ChapterScript::RunTriggers(TriggerAt when) {
    for (const Trigger& trigger : triggers_) {
        if (trigger.when != when || !*trigger.flag) continue;
        *trigger.flag = false;
        // The flag is already cleared here, so an action can set it again for another round.
        trigger.action();
    }
}

SoundManager& ChapterScript::Sound() {
    return SoundManager::Instance(world());
}

void ChapterScript::StartMusic(const std::string& name) {
    SoundManager& sound = Sound();
    sound.volumeBGM.vol = 0.5f;
    sound.playBGM(name);
}

void ChapterScript::PlaySe(const std::string& name) {
    Sound().playSE(name, 0);
}

ScreenController* ChapterScript::Screen() const {
    return gamecontroller ? gamecontroller->screencontroller.get() : nullptr;
}

void ChapterScript::Serif(const std::string& label) {
    if (gamecontroller) gamecontroller->SerifShow(label);
}

void ChapterScript::HandOver(const std::string& scene) {
    if (ScreenController* screen = Screen()) {
        screen->TransMoveMiniGame(1, scene);
        return;
    }
    // No view layer to slide away: still go on rather than stop here.
    log().Line(gameObject().name(), ": no view navigation, loading ", scene, " directly");
    FadeManager::Instance(world()).MiniLoadScene(scene, 1);
}

}  // namespace soramine
