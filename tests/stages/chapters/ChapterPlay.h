#pragma once

#include <string>

#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {

// Steps shared by the chapter tests that play the game's own scenes.

// The chapter card takes a tap from 2.5 s on; its closing starts the first block.
inline void CloseChapterCard(StageWorld& w) {
    w.t.Run(2.6);
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.0);
}

// Taps on until `text` is the line being shown.
inline bool TapUntilShown(StageWorld& w, const std::string& text, int maxTaps = 30) {
    for (int i = 0; i < maxTaps; ++i) {
        if (w.SerifText().find(text) != std::string::npos) return true;
        w.t.Tap(w.serifArea());
        w.t.Run(0.3);
    }
    return w.SerifText().find(text) != std::string::npos;
}

// Waits until `path` is active, at most `seconds`.
inline bool RunUntilActive(StageWorld& w, const std::string& path, double seconds = 5) {
    for (double t = 0; t < seconds && !w.Active(path); t += 0.1)
        w.t.Run(0.1);
    return w.Active(path);
}

}  // namespace soramine::stagetest
