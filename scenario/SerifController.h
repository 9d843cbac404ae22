#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "scenario/CSVReader.h"
#include "scenario/LineHistory.h"

namespace eng {
class Button;
class TypeWriter;
}  // namespace eng

namespace soramine {

class GameController;
class ItemController;
class QueryManager;
class ScreenController;

// Shows the story one line at a time in the text window: a caller names a block of the scene's
// sheet, the runner queues its rows, types each line, advances on every tap of the window, pauses
// on wait rows, fires the rows' events, reports each shown row and the block's end, and acts on
// the clear markers.
//
// Stage sheet columns: 0 label or marker, 5 event, 6 text, 7 colour, 8 size (1 to 4 are notes).
class SerifController : public eng::Component {
    ENG_COMPONENT(SerifController)
public:
    // After the stage game controller (whose start it relies on), before the chapter scripts.
    static constexpr int kExecutionOrder = -150;

    static constexpr std::string_view kDefaultSize = "20";
    static constexpr std::string_view kDefaultColor = "ffffff";

    static void Describe(eng::ClassBuilder<SerifController>& b);

    // Scene links; each is looked up at its usual path when the scene leaves it empty.
    eng::Ref<GameController> gamecontroller;      // "Controller"/"GameController"
    eng::Ref<ScreenController> screencontroller;  // "UI"/"Screen"
    eng::Ref<eng::TypeWriter> typewriter;         // on the window's text label, under SerifArea
    eng::Ref<eng::GameObject> SerifArea;          // the text window, with a button covering it
    eng::Ref<eng::GameObject> SerifArrow;         // the "next" arrow
    // A full-screen catcher under the text window: while the story holds the screen with no line
    // shown (a wait row, the moment before a chapter's first line, a cover fading), a tap
    // anywhere does nothing, as a tap on the text window would read on.
    eng::Ref<eng::GameObject> SerifHold;

    // The parsed sheet of this scene.
    CSVReader::Table csvDatas;
    // Always the same length: the line, its sheet row and its event, per queued row.
    std::deque<std::string> dialogueLines;
    std::deque<int> nowposLines;
    std::deque<std::string> eventqueLines;
    // End of the block looked up last.
    int endrowPos = 0;
    bool isSerifAreaTapEvent = false;
    // What the window has shown in this scene, for the history window.
    LineHistory history;
    // The block being played and its first row (empty for a free line), for the read-line marks.
    std::string nowBlock;
    int nowBlockStart = 0;
    bool isCommonShowMoveBtnShow = false;

    // Raised with the sheet row each time a queued row is taken.
    eng::Event<int> SerifShowNowHandler;
    // Raised with endrowPos when a tap finds the queue empty.
    eng::Event<int> SerifShowCompleteHandler;

    void Start() override;

    // Plays the block labelled str (whole-field match of column 0).
    void SerifEvent(const std::string& str);
    // Shows one free line; a block in progress is dropped.
    void SerifCommonEvent(const std::string& str);
    void OnClickSerifArea();
    void ShowScript();
    void SerifAreaOpen();
    void SerifAreaClose();
    // Puts the catcher up or takes it down.
    void HoldScreen(bool on);
    bool isScreenHeld() const;
    // Parses a sheet fetched elsewhere as this scene's sheet and reports it to the controller.
    void CSVLoaded(const std::string& csvtext);

    // What the after story's clear row does: the chapter counts as cleared and its result opens.
    void AfterClear();

    // [start, end) of the block labelled str; both 0 when it is missing.
    std::array<int, 2> SerifEventPos(const std::string& str);
    // Hides the window for waitnum seconds, then shows the next line without a tap.
    eng::Routine SerifShowWait(eng::GameObject* obj, int waitnum);

    // The sheet of this scene ("STAGE4"), from the stage controller.
    std::string StageName();

    // The "<size=..><color=..>text</color></size>" form the window shows.
    static std::string MarkUp(std::string_view size, std::string_view color, std::string_view text);

private:
    void ClearQueues();
    void QueueRow(std::size_t index, std::string& size, std::string& color);
    void ShowLine(const std::string& line, const std::string& event);
    void FireRowEvent(const std::string& event);
    // A clear marker needs its receiver in the scene; without one the marker only logs.
    bool ReceiverPresent(const std::string& target, std::string_view marker);
    void OnTapTimerComplete();
    eng::Routine TapTimer();
    void ReportSheetLoaded();

    GameController* Controller();
    ScreenController* Screen();
    ItemController* Items();
    eng::TypeWriter* Writer();
    eng::Button* AreaButton();
    bool SceneContains(std::string_view part) const;

    // The speaker of a sheet row ("僕" for a line spoken, empty for narration and free lines).
    std::string SpeakerOf(int row) const;

    eng::SequenceHandle arrowLoop_;
    int lastRow_ = 0;
};

}  // namespace soramine
