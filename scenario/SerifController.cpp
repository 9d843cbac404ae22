/*
 * Plays scenario blocks line by line in the text window. The sheet is parsed into csvDatas at
 * scene start or through CSVLoaded; SerifEvent finds a block in it and fills three parallel queues
 * with the line, its row and its event name. Taps, finished waits and direct calls all lead to
 * ShowScript, which first completes a line still being typed and otherwise takes one entry from
 * each queue. Wait and clear rows are acted on instead of typed. Once the queues are empty, the
 * window closes and SerifShowCompleteHandler receives endrowPos.
 */
#include "scenario/SerifController.h"

#include <charconv>
#include <optional>
#include <utility>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/MessageNames.h"
#include "core/ScreenController.h"
#include "core/StageLookup.h"
#include "engine/assets/AssetPack.h"
#include "engine/scene/World.h"
#include "engine/text/RichText.h"
#include "engine/text/TypeWriter.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "progress/QueryManager.h"
#include "ui/PlayerOptions.h"

namespace soramine {

namespace {

constexpr std::string_view kEnd = "終了";
constexpr std::string_view kStageClear = "ステージクリア";
constexpr std::string_view kBadEnd = "バッドエンド";
constexpr std::string_view kMini1Clear = "ミニゲーム1クリア";
constexpr std::string_view kMini2Clear = "ミニゲーム2クリア";
constexpr std::string_view kAfterClear = "アフターストーリークリア";
// Visible steps a second of the bobbing marker under a waiting line.
constexpr float kArrowSteps = 24;

// Markers that end a block and are its last row.
bool EndsBlockInclusive(std::string_view col0) {
    // Cells are compared whole, so a marker with anything after it does not end a block. The plain
    // end marker is absent here because its row is not part of the block.
    return col0 == kStageClear || col0 == kBadEnd || col0 == kMini1Clear || col0 == kMini2Clear ||
           col0 == kAfterClear;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The whole seconds after "wait"; nullopt when they are not a whole number.
std::optional<int> WaitSecondsOf(std::string_view line) {
    // The caller has already matched "wait", so four bytes are there to skip.
    std::string_view rest = line.substr(4);
    while (!rest.empty() && IsSpace(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && IsSpace(rest.back()))
        rest.remove_suffix(1);
    int seconds = 0;
    // from_chars does not skip leading white space, hence the trimming above. The end check
    // refuses leftovers: "wait 3" gives 3, while "wait 1.5" stops at the dot and gives nullopt, as
    // does a bare "wait".
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
    if (error != std::errc() || end != rest.data() + rest.size() || rest.empty()) return std::nullopt;
    return seconds;
}

}  // namespace

void SerifController::Describe(eng::ClassBuilder<SerifController>& b) {
    b.Order(kExecutionOrder)
        .Field("gamecontroller", &SerifController::gamecontroller)
        .Field("screencontroller", &SerifController::screencontroller)
        .Field("typewriter", &SerifController::typewriter)
        .Field("SerifArea", &SerifController::SerifArea)
        .Field("SerifArrow", &SerifController::SerifArrow)
        .Field("SerifHold", &SerifController::SerifHold)
        .Op("SerifEvent", &SerifController::SerifEvent)
        .Op("SerifCommonEvent", &SerifController::SerifCommonEvent)
        .Op("OnClickSerifArea", &SerifController::OnClickSerifArea)
        .Op("ShowScript", &SerifController::ShowScript)
        .Op("SerifAreaOpen", &SerifController::SerifAreaOpen)
        .Op("SerifAreaClose", &SerifController::SerifAreaClose)
        .Op("CSVLoaded", &SerifController::CSVLoaded);
}

std::string SerifController::MarkUp(std::string_view size, std::string_view color, std::string_view text) {
    std::string out;
    // The fixed tags take 30 bytes, so the 32 spare ones let the string be built without growing
    // again.
    out.reserve(text.size() + size.size() + color.size() + 32);
    out.append("<size=").append(size).append("><color=").append(color).append(">");
    out.append(text).append("</color></size>");
    return out;
}

// --- links ---

GameController* SerifController::Controller() {
    if (GameController* linked = gamecontroller.get()) return linked;
    return FindGameController(world());
}

// Tries its own link, then the controller's, then the fixed path. The result can still be null, so
// callers check it.
ScreenController* SerifController::Screen() {
    if (ScreenController* linked = screencontroller.get()) return linked;
    if (GameController* controller = Controller(); controller && controller->screencontroller) {
        return controller->screencontroller.get();
    }
    eng::GameObject* object = world().FindPath("UI/Screen");
    return object ? object->GetComponent<ScreenController>() : nullptr;
}

ItemController* SerifController::Items() {
    if (GameController* controller = Controller(); controller && controller->itemcontroller) {
        return controller->itemcontroller.get();
    }
    eng::GameObject* object = world().FindPath("Controller/ItemController");
    return object ? object->GetComponent<ItemController>() : nullptr;
}

eng::TypeWriter* SerifController::Writer() {
    if (eng::TypeWriter* linked = typewriter.get()) return linked;
    return SerifArea ? SerifArea->GetComponentInChildren<eng::TypeWriter>() : nullptr;
}

eng::Button* SerifController::AreaButton() {
    return SerifArea ? SerifArea->GetComponentInChildren<eng::Button>() : nullptr;
}

std::string SerifController::StageName() {
    GameController* controller = Controller();
    return controller ? controller->StageName : std::string();
}

bool SerifController::SceneContains(std::string_view part) const {
    return world().activeSceneName().find(part) != std::string::npos;
}

// --- scene start ---

void SerifController::Start() {
    const std::string sheet = StageName();
    eng::AssetPack* pack = world().assets();
    // Cleared before reading, so a failed read leaves an empty sheet and not the previous one.
    csvDatas.clear();
    if (!pack) {
        log().Line("SerifController: no asset pack; sheet \"", sheet, "\" read as empty");
    } else if (auto text = pack->ReadText(sheet); !text) {
        log().Line("SerifController: sheet \"", sheet, "\" read as empty: ", text.error());
    } else {
        csvDatas = CSVReader::ParseCSV(text.value());
    }
    log().Line("res === ", csvDatas.size(), " rows");
    // Reported after a failed read too, so the controller gets its CsvLoadFinish call in either
    // case.
    ReportSheetLoaded();

    if (eng::Button* button = AreaButton()) {
        // The listener holds a Ref instead of a bare this and checks it at each press, so a press
        // after the component is gone does nothing.
        eng::Ref<SerifController> self(this);
        button->AddListener([self] {
            if (SerifController* runner = self.get()) runner->OnClickSerifArea();
        });
    }
    isSerifAreaTapEvent = false;
    // The player's text speed, once chosen; until then the scene's own.
    if (const auto speed = PlayerOptions(world()).Stored(PlayerOptions::kTextSpeed); speed && Writer())
        Writer()->SetSpeed(static_cast<float>(*speed));

    if (eng::GameObject* arrow = SerifArrow.get()) {
        eng::TweenManager& tweens = world().tweens();
        arrowLoop_ = tweens.Sequence();
        arrowLoop_.Append(tweens.MoveLocal(arrow, {240, -27, 0}, 0.6f))
            .Append(tweens.MoveLocal(arrow, {240, -12, 0}, 0.6f))
            .SetLoops(eng::kLoopForever)
            // 15 units each way: about one unit a step is as smooth as it can look.
            .SetRedrawRate(kArrowSteps);
    }
}

void SerifController::ReportSheetLoaded() {
    if (GameController* controller = Controller()) controller->CsvLoadFinish();
}

void SerifController::CSVLoaded(const std::string& csvtext) {
    csvDatas = CSVReader::ParseCSV(csvtext);
    log().Line("res === ", csvDatas.size(), " rows");
    ReportSheetLoaded();
}

// --- blocks ---

std::array<int, 2> SerifController::SerifEventPos(const std::string& str) {
    int start = 0;
    int end = 0;
    bool found = false;
    for (std::size_t e = 0; e < csvDatas.size(); ++e) {
        const std::string_view col0 = CSVReader::Field(csvDatas[e], 0);
        // Tested on every row until an end is found, so a label repeated inside the block moves
        // start to the later row.
        if (col0 == str) {
            start = static_cast<int>(e);
            found = true;
        }
        if (!found) continue;
        if (col0 == kEnd) {
            end = static_cast<int>(e);
            break;
        }
        if (EndsBlockInclusive(col0)) {
            end = static_cast<int>(e) + 1;
            break;
        }
    }
    if (start == 0 && end == 0) {
        log().Line("CSVに", str, "が見つかりません");
    } else if (end == 0) {
        log().Line("CSVの", str, "に終わりの印がありません");
    }
    return {start, end};
}

// The queues are matched by position, so they are emptied together.
void SerifController::ClearQueues() {
    dialogueLines.clear();
    nowposLines.clear();
    eventqueLines.clear();
}

// Pushes exactly one entry to each queue on every path, which keeps them in step. size and color
// belong to the caller and carry over to later rows whose cells are empty.
void SerifController::QueueRow(std::size_t index, std::string& size, std::string& color) {
    const CSVReader::Row& row = csvDatas[index];
    const std::string_view col0 = CSVReader::Field(row, 0);
    std::string line;
    std::string event;
    // Wait and clear rows are queued as bare cell text because ShowLine recognises them by it.
    // Ordinary lines start with a size tag, so a text that merely reads like a marker is not taken
    // for one.
    if (col0.starts_with("wait")) {
        line = col0;
        event = "wait";
    } else if (col0 == kStageClear) {
        line = col0;
        event = "clear";
    } else if (col0 == kMini1Clear) {
        line = col0;
        event = "miniclear";
    } else if (col0 == kMini2Clear) {
        line = col0;
        event = "mini2clear";
    } else if (col0 == kAfterClear) {
        line = col0;
        event = "afterclear";
    } else {
        // The size is in column 8 here, whereas Serif reads it from column 9; the colour is in
        // column 7 for both.
        if (std::string_view s = CSVReader::Field(row, 8); !s.empty()) size = s;
        if (std::string_view c = CSVReader::Field(row, 7); !c.empty()) color = c;
        line = MarkUp(size, color, CSVReader::Field(row, 6));
        const std::string_view rowEvent = CSVReader::Field(row, 5);
        // "none" matches no case in FireRowEvent, so the row fires nothing.
        event = rowEvent.empty() ? std::string("none") : std::string(rowEvent);
    }
    dialogueLines.push_back(std::move(line));
    nowposLines.push_back(static_cast<int>(index));
    eventqueLines.push_back(std::move(event));
}

void SerifController::SerifEvent(const std::string& str) {
    log().Line("str === ", str);
    ClearQueues();
    endrowPos = 0;
    // Each block starts from the default style; nothing carries over from the block before, unlike
    // in Serif.
    std::string size(kDefaultSize);
    std::string color(kDefaultColor);

    const auto [start, end] = SerifEventPos(str);
    endrowPos = end;
    // A non-empty nowBlock tells SpeakerOf that the queued row numbers refer to the sheet.
    nowBlock = str;
    nowBlockStart = start;
    log().Line("start_pos ", start);
    log().Line("end_pos ", end);
    for (int i = start; i < end && i < static_cast<int>(csvDatas.size()); ++i) {
        QueueRow(static_cast<std::size_t>(i), size, color);
    }
    ShowScript();
}

// Shows one line that does not come from the sheet. Row 1 is queued only to keep the queues in
// step, and the empty nowBlock stops SpeakerOf from reading that row as the line's source.
void SerifController::SerifCommonEvent(const std::string& str) {
    log().Line(str);
    ClearQueues();
    nowBlock.clear();
    dialogueLines.push_back(MarkUp(kDefaultSize, "#ffffff", str));
    nowposLines.push_back(1);
    eventqueLines.push_back("none");
    // Makes the next SerifAreaClose bring back the move buttons hidden here.
    isCommonShowMoveBtnShow = true;
    if (ScreenController* screen = Screen()) screen->MoveBtnHide();
    ShowScript();
}

// --- advancing ---

void SerifController::OnClickSerifArea() {
    // Marks the call as a tap: only taps play the sound and lock the button, while calls from code
    // go straight on.
    isSerifAreaTapEvent = true;
    ShowScript();
}

void SerifController::ShowScript() {
    if (isSerifAreaTapEvent) {
        SoundManager::Instance(world()).playSE("serif_tap", 0);
        isSerifAreaTapEvent = false;
        // The next tap counts only after 0.2 s.
        if (eng::Button* button = AreaButton()) button->SetInteractable(false);
        if (GameController* controller = Controller()) {
            // Removing first keeps a single subscription when an earlier timer has not completed
            // yet.
            controller->CompleteCoroutineHandler.Remove(this, &SerifController::OnTapTimerComplete);
            controller->CompleteCoroutineHandler.Add(this, &SerifController::OnTapTimerComplete);
            controller->StartRoutine("CoroutineTimer", controller->CoroutineTimer(0.2f));
        } else {
            // Without a controller this component times the lock itself; otherwise the button
            // would stay disabled.
            StartRoutine("TapTimer", TapTimer());
        }
    }

    SerifAreaOpen();

    // While a line is being typed, a call only completes it and takes nothing from the queues.
    // This must precede the empty check, or a tap during the last line would close the window
    // before the line was shown in full.
    if (eng::TypeWriter* writer = Writer(); writer && writer->CanSkip()) {
        writer->Skip();
        return;
    }

    // The block is over. The queues are emptied and the window closed before the event is raised,
    // so a listener that starts another block from it does not have that block wiped or hidden by
    // these steps.
    if (dialogueLines.empty() || nowposLines.empty() || eventqueLines.empty()) {
        ClearQueues();
        SerifAreaClose();
        SerifShowCompleteHandler.Raise(endrowPos);
        if (ScreenController* screen = Screen(); screen && screen->isBlockerEnable()) screen->BlockerHide();
        // Gives back the item controls that an "item_off" row takes away. It runs whenever the
        // item window is open, whether or not the block had such a row.
        if (ItemController* items = Items(); items && items->isItemWindowEnable) {
            log().Line("ItemAllInteractableYES");
            items->ItemAllInteractableYES();
            items->UPWindowCloseBtnShow();
        }
        return;
    }

    const int row = nowposLines.front();
    // The entry leaves all three queues before any handler runs, so a listener that calls
    // ShowScript again gets the next entry and not this one twice.
    std::string line = std::move(dialogueLines.front());
    std::string event = std::move(eventqueLines.front());
    nowposLines.pop_front();
    dialogueLines.pop_front();
    eventqueLines.pop_front();
    // Set before ShowLine, which uses it to look up the speaker.
    lastRow_ = row;
    SerifShowNowHandler.Raise(row);
    ShowLine(line, event);
}

void SerifController::OnTapTimerComplete() {
    if (GameController* controller = Controller()) {
        // The handler belongs to the controller, so the subscription lasts for one tap only; later
        // completions raised there do not reach this method until another tap adds it again.
        controller->CompleteCoroutineHandler.Remove(this, &SerifController::OnTapTimerComplete);
    }
    if (eng::Button* button = AreaButton()) button->SetInteractable(true);
}

eng::Routine SerifController::TapTimer() {
    co_await eng::WaitSeconds(0.2);
    if (eng::Button* button = AreaButton()) button->SetInteractable(true);
}

// Wait and clear rows return early, so they are not typed, do not enter the history and fire no
// row event. What follows a clear marker is left to the object that receives its message or, in
// the opening scene, to the controller.
void SerifController::ShowLine(const std::string& line, const std::string& event) {
    if (line.starts_with("wait")) {
        int seconds = 0;
        if (std::optional<int> parsed = WaitSecondsOf(line)) {
            // A negative count is treated as no wait.
            seconds = *parsed < 0 ? 0 : *parsed;
        } else {
            log().Line("wait row \"", line, "\" has no whole number of seconds; waiting 0 s");
        }
        StartRoutine("SerifShowWait", SerifShowWait(nullptr, seconds));
        return;
    }

    GameController* controller = Controller();
    const std::string stage = StageName();

    if (line == kStageClear) {
        if (world().activeSceneName() == "OpeningScene") {
            if (controller) controller->OnStageClearEvent();
            return;
        }
        log().Line("kita? ===", stage);
        if (ReceiverPresent(stage, kStageClear)) world().SendMessage(stage, msg::EscapeClearEvent);
        return;
    }
    if (line == kMini1Clear || line == kMini2Clear) {
        log().Line(line);
        // The receiver's name is the stage name plus a suffix: for a stage named S, the first
        // marker goes to S_MINI1 and the second to S_MINI2.
        const std::string target = stage + (line == kMini1Clear ? "_MINI1" : "_MINI2");
        // Leaving here also skips the clear flag, so the stage is not recorded as cleared when no
        // object could take the event.
        if (!ReceiverPresent(target, line)) return;
        world().SendMessage(target, msg::EscapeClearEvent);
        if (controller) QueryManager::Instance(world()).SetStageClearFlg(controller->StageNo);
        return;
    }
    if (line == kAfterClear) {
        AfterClear();
        return;
    }

    // Recorded without markup, and before the writer is looked up, so the history gets the line
    // even when there is nothing to type it.
    history.Add(SpeakerOf(lastRow_), eng::RichText::Strip(line));
    if (eng::TypeWriter* writer = Writer()) {
        writer->Type(line);
    } else {
        log().Line("SerifController: no type-writer under the text window");
    }
    FireRowEvent(event);
}

// Gives an empty name for a line from outside the sheet, for a row out of range and for narration,
// which is marked in column 2. Otherwise the name is column 1.
std::string SerifController::SpeakerOf(int row) const {
    if (nowBlock.empty() || row < 0 || static_cast<std::size_t>(row) >= csvDatas.size()) return {};
    const CSVReader::Row& fields = csvDatas[static_cast<std::size_t>(row)];
    if (CSVReader::Field(fields, 2) == "地の文") return {};
    return std::string(CSVReader::Field(fields, 1));
}

// Handles the event cell of a typed line. "event:Foo" sends the message Foo to the object named
// after the stage, with _MINI1 added in scenes whose name contains "Mini". An empty message, an
// absent receiver or an unknown word does nothing.
void SerifController::FireRowEvent(const std::string& event) {
    if (event.starts_with("event:")) {
        const std::string message = event.substr(6);
        const std::string target = SceneContains("Mini") ? StageName() + "_MINI1" : StageName();
        if (!message.empty() && world().Find(target)) world().SendMessage(target, message);
    } else if (event == "item_off") {
        log().Line("event que = ", event);
        log().Line("アイテムBox Upwindow Closeを無効にします");
        if (ItemController* items = Items()) {
            // The controls stay off while later lines are shown; ShowScript restores them when the
            // queues run out.
            items->ItemAllInteractableNO();
            items->UPWindowCloseBtnHide();
        }
    } else if (event == "item_on") {
        log().Line("event_onがqueで呼ばれてる");
    }
}

bool SerifController::ReceiverPresent(const std::string& target, std::string_view marker) {
    if (world().Find(target)) return true;
    log().Line(marker, ": no object \"", target, "\" in the scene; nothing done");
    return false;
}

// Like the mini-game markers, sets the clear flag only when the receiver exists. The window is
// hidden directly and not through SerifAreaClose, so the move buttons are left as they are.
void SerifController::AfterClear() {
    log().Line("kita? ===", StageName());
    if (!ReceiverPresent("AFTERSTORY", kAfterClear)) return;
    world().SendMessage("AFTERSTORY", msg::AfterClearEvent);
    if (GameController* controller = Controller())
        QueryManager::Instance(world()).SetStageClearFlg(controller->StageNo);
    if (SerifArea) SerifArea->SetActive(false);
}

// Plays a wait row: hides the window, holds the screen, then reopens and advances without a tap.
// The hold is released before ShowScript because the next row may be another wait that sets it
// again.
eng::Routine SerifController::SerifShowWait(eng::GameObject* obj, int waitnum) {
    (void)obj;
    SerifAreaClose();
    // The block is still running: nothing else may be opened over it meanwhile.
    HoldScreen(true);
    co_await eng::WaitSeconds(waitnum);
    HoldScreen(false);
    SerifAreaOpen();
    ShowScript();
}

// --- the window ---

void SerifController::SerifAreaOpen() {
    if (SerifArea) SerifArea->SetActive(true);
}

void SerifController::HoldScreen(bool on) {
    if (SerifHold) SerifHold->SetActive(on);
}

// Read from the hold object itself, so there is no separate flag to keep in step. Without such an
// object the screen never counts as held.
bool SerifController::isScreenHeld() const {
    return SerifHold && SerifHold->activeSelf();
}

void SerifController::SerifAreaClose() {
    if (SerifArea) SerifArea->SetActive(false);
    ScreenController* screen = Screen();
    // The flag is used up by one close, so a later sheet block does not show the move buttons on
    // its account.
    if (isCommonShowMoveBtnShow) {
        isCommonShowMoveBtnShow = false;
        if (screen) {
            screen->MoveBtnInit();
            screen->MoveBtnShow();
        }
    }
    // Parts of scene names are matched, so "OpeningScene" stops here through "Open".
    if (SceneContains("Mini") || SceneContains("Open") || SceneContains("End")) return;
    if (!SceneContains("After")) {
        // Comes after the buttons may have been shown above, so an open item window has the last
        // word and they end up hidden.
        if (ItemController* items = Items(); items && items->isItemWindowEnable && screen)
            screen->MoveBtnHide();
    }
}

}  // namespace soramine
