/*
 * Taps the text window on the player's behalf. SerifController reports each line as it is shown,
 * and OnLineShown looks up and then sets its read mark; Update takes the frame's keys, checks that
 * the window is open and uncovered, and calls OnClickSerifArea once the wait for skip or auto is
 * over. waited_ serves both modes and starts again with each shown line, toggle and tap. The two
 * toggles exclude each other, while a held Ctrl works beside either.
 */
#include "scenario/AutoReader.h"

#include <vector>

#include "core/DesktopKeys.h"
#include "engine/scene/World.h"
#include "engine/text/TypeWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "progress/ReadLines.h"
#include "scenario/SerifController.h"
#include "ui/PlayerOptions.h"

namespace soramine {

namespace {

bool IsCtrl(std::string_view key) {
    return key == "Left Ctrl" || key == "Right Ctrl";
}

}  // namespace

void AutoReader::Describe(eng::ClassBuilder<AutoReader>& c) {
    c.Field("serifcontroller", &AutoReader::serifcontroller)
        .Field("keys", &AutoReader::keys)
        .Field("SkipMark", &AutoReader::SkipMark)
        .Field("AutoMark", &AutoReader::AutoMark)
        .Op("ToggleSkip", &AutoReader::ToggleSkip)
        .Op("ToggleAuto", &AutoReader::ToggleAuto)
        .Op("Stop", &AutoReader::Stop);
}

void AutoReader::Start() {
    eng::World& w = world();
    if (!serifcontroller) {
        eng::GameObject* found = w.FindPath("Controller/SerifController");
        serifcontroller = found ? found->GetComponent<SerifController>() : nullptr;
    }
    if (!keys) {
        eng::GameObject* found = w.FindPath("Controller/DesktopKeys");
        keys = found ? found->GetComponent<DesktopKeys>() : nullptr;
    }
    // A second subscription would run OnLineShown twice for a line, and the second run would find
    // the mark the first had just set.
    if (SerifController* runner = serifcontroller.get(); runner && !subscribed_) {
        subscribed_ = true;
        runner->SerifShowNowHandler.Add(this, &AutoReader::OnLineShown);
    }
    ShowMarks();
}

void AutoReader::OnLineShown(int row) {
    SerifController* runner = serifcontroller.get();
    waited_ = 0;
    if (!runner || runner->nowBlock.empty()) {
        lineWasRead = false;  // a free line is never skipped
        return;
    }
    ReadLines& store = world().Extension<ReadLines>();
    const std::string sheet = runner->StageName();
    // The row is stored relative to its block: row 57 of a block that starts at 50 is kept as 7.
    const int offset = row - runner->nowBlockStart;
    // Must come before MarkRead, or every line of a block would count as read the moment it
    // appears.
    lineWasRead = store.IsRead(sheet, runner->nowBlock, offset);
    store.MarkRead(sheet, runner->nowBlock, offset);
}

bool AutoReader::IsIdle() const {
    // Waiting key events count as work, so Update gets to see the press that turns a mode on.
    return !skipOn && !autoOn && !ctrlHeld && world().input().frameKeys().empty();
}

void AutoReader::TakeKeys() {
    for (const eng::KeyEvent& key : world().input().frameKeys()) {
        if (IsCtrl(key.key)) {
            // Ctrl follows both press and release, while the toggles below act on the press alone.
            ctrlHeld = key.down;
        } else if (key.down && key.key == "Tab") {
            ToggleSkip();
        } else if (key.down && key.key == "A") {
            ToggleAuto();
        }
    }
}

bool AutoReader::WindowOpen() const {
    const SerifController* runner = serifcontroller.get();
    const eng::GameObject* area = runner ? runner->SerifArea.get() : nullptr;
    return area && area->activeInHierarchy();
}

bool AutoReader::CanReadOn() const {
    SerifController* runner = serifcontroller.get();
    // Without a DesktopKeys component the answer is no, and neither mode taps.
    const DesktopKeys* desk = keys.get();
    eng::GameObject* area = runner ? runner->SerifArea.get() : nullptr;
    eng::Button* button = area ? area->GetComponentInChildren<eng::Button>() : nullptr;
    return button && desk && desk->Reachable(&button->gameObject());
}

// Tells a window on top, which ends the toggles, from a passing hold, which they wait out. A
// missing or non-interactable button, or no active event system, is taken as a hold.
bool AutoReader::Covered() const {
    SerifController* runner = serifcontroller.get();
    eng::GameObject* area = runner ? runner->SerifArea.get() : nullptr;
    eng::Button* button = area ? area->GetComponentInChildren<eng::Button>() : nullptr;
    // A hold switches input off or the tap timer makes the button wait; only a cover is left.
    if (!button || !button->interactable() || !world().FindObjectOfType<eng::EventSystem>()) return false;
    return !CanReadOn();
}

void AutoReader::Update(float dt) {
    // Keys come first, so a toggle or a Ctrl release already counts in this frame.
    TakeKeys();
    if (!skipOn && !autoOn && !ctrlHeld) return;
    // Stop clears the toggles but not ctrlHeld, so a Ctrl still down goes on skipping when the
    // window returns.
    if (!WindowOpen()) {
        // The block is over; what follows (a close-up, a mini-game, the result) is not text.
        if (skipOn || autoOn) Stop();
        return;
    }
    if (Covered()) {
        if (skipOn || autoOn) Stop();
        return;
    }
    SerifController* runner = serifcontroller.get();
    eng::TypeWriter* writer = runner ? runner->typewriter.get() : nullptr;
    // Time also runs during a hold, so a wait that has already passed leads to a tap in the first
    // frame the window can be reached.
    waited_ += dt;
    const bool skipping = skipOn || ctrlHeld;
    // At an unread line that may not be skipped, the skip toggle stays on and waits: the player
    // taps on, and skipping resumes at the next read line. With Ctrl held and auto on, control
    // falls through to auto instead.
    if (skipping && (lineWasRead || PlayerOptions(world()).On(PlayerOptions::kSkipUnread))) {
        if (waited_ >= kSkipInterval && CanReadOn()) {
            waited_ = 0;
            // Two taps' worth: the first completes a line still typing.
            if (writer && writer->CanSkip()) writer->Skip();
            runner->OnClickSerifArea();
        }
        return;
    }
    if (!autoOn) return;
    if (writer && writer->IsTyping()) {
        // Holding the count at zero while the line types makes the auto delay run from the line's
        // completion, not from its start.
        waited_ = 0;
        return;
    }
    // The option is in milliseconds: 1500 gives 1.5 seconds.
    const float delay = static_cast<float>(PlayerOptions(world()).Get(PlayerOptions::kAutoDelay)) / 1000.0f;
    if (waited_ >= delay && CanReadOn()) {
        // Reset before the tap, so that a tap which shows no new line is not repeated in the next
        // frame.
        waited_ = 0;
        runner->OnClickSerifArea();
    }
}

void AutoReader::ToggleSkip() {
    skipOn = !skipOn;
    if (skipOn) autoOn = false;
    waited_ = 0;
    ShowMarks();
}

void AutoReader::ToggleAuto() {
    autoOn = !autoOn;
    if (autoOn) skipOn = false;
    waited_ = 0;
    ShowMarks();
}

void AutoReader::Stop() {
    // Both flags fall before ShowMarks, which copies them to the marks; code that changes either
    // flag has to call it afterwards.
    skipOn = false;
    autoOn = false;
    ShowMarks();
}

void AutoReader::ShowMarks() {
    if (eng::GameObject* mark = SkipMark.get()) mark->SetActive(skipOn);
    if (eng::GameObject* mark = AutoMark.get()) mark->SetActive(autoOn);
}

}  // namespace soramine
