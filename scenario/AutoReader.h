#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class DesktopKeys;
class SerifController;

// Skip and auto for the text window. Skip (Ctrl held, or the skip toggle: the window's "スキップ"
// button or Tab) reads on through lines read in an earlier play, and through unread ones only when
// the player allows it in the settings. Auto (the "オート" button or A) reads on once a line is
// complete and the auto delay has passed. Either acts only when a tap on the text window could,
// so both wait out holds and stop under windows; a toggle turns itself off when the window closes
// (the block's end: a mini-game, a close-up or the chapter's end comes next) or a window is
// opened over it. Marks every line shown as read. Lives on "Controller/AutoReader".
class AutoReader : public eng::Component {
    ENG_COMPONENT(AutoReader)
public:
    static void Describe(eng::ClassBuilder<AutoReader>& c);

    static constexpr float kSkipInterval = 0.05f;  // seconds between skipped lines, at least

    eng::Ref<SerifController> serifcontroller;  // "Controller/SerifController" when empty
    eng::Ref<DesktopKeys> keys;                 // "Controller/DesktopKeys" when empty
    eng::Ref<eng::GameObject> SkipMark;         // shown while skip is on
    eng::Ref<eng::GameObject> AutoMark;         // shown while auto is on

    bool skipOn = false;
    bool autoOn = false;
    bool ctrlHeld = false;
    // Whether the line on show had been read before it was shown.
    bool lineWasRead = false;

    void Start() override;
    void Update(float dt) override;
    // Neither skip nor auto is on (a key that turns one on wakes the window by itself).
    bool IsIdle() const override;

    void ToggleSkip();
    void ToggleAuto();
    void Stop();

private:
    void OnLineShown(int row);
    void TakeKeys();
    bool WindowOpen() const;
    // A tap on the window would reach it now: nothing over it, no hold.
    bool CanReadOn() const;
    // Something is drawn over the window: a window was opened.
    bool Covered() const;
    void ShowMarks();

    float waited_ = 0;
    bool subscribed_ = false;
};

}  // namespace soramine
