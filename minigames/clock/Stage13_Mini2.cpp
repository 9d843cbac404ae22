/*
 * Runs a sound loop beside the clock game: OnGameStart launches it, and the first OnFadingStep
 * ends it for good through isSestop.
 */
#include "minigames/clock/Stage13_Mini2.h"

#include "audio/SoundManager.h"

namespace soramine {

void Stage13_Mini2::Describe(eng::ClassBuilder<Stage13_Mini2>& c) {
    c.Inherit<ClockGame>().RoutineOp("PhoneSesend", &Stage13_Mini2::PhoneSesend);
}

Stage13_Mini2::Stage13_Mini2() : ClockGame(MiniGameShape{.music = "sleep"}) {}

void Stage13_Mini2::OnGameStart() {
    ShowMarker();
    StartRoutine("PhoneSesend", PhoneSesend());
}

void Stage13_Mini2::SerifShowFinishrow(int row) {
    ClockGame::SerifShowFinishrow(row);
    ShowMarker();
}

eng::Routine Stage13_Mini2::PhoneSesend() {
    while (true) {
        co_await eng::WaitSeconds(kBuzzSeconds);
        // The effects volume is shared, and other games set it to 0.3 or 0.7, so it is set again
        // before each play.
        Sound().volumeSE.vol = 1.0f;
        PlaySe("stage2send");
    }
}

void Stage13_Mini2::OnFadingStep() {
    if (isSestop) return;
    // She has fallen asleep: turning back does not wake the phone again.
    isSestop = true;
    Sound().stopSEAll();
    StopRoutine("PhoneSesend");
}

}  // namespace soramine
