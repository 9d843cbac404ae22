/*
 * Reads a walkthrough, a text with one action per line, and plays it into the world as input and
 * checks. Load and Parse go through ParseInto, which checks each line and unfolds includes into
 * one flat list of steps before anything runs. BeforeFrame then hands the current step to Advance
 * until one needs another frame. state_, startedAt_, repeats_, pending_ and pendingFrame_ hold how
 * far that step has come, so a step can spread over frames. Fail records the error that ends the
 * run.
 */
#include "app/Walkthrough.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/db/Database.h"
#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/text/RichText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "progress/QueryManager.h"
#include "progress/ReadLines.h"
#include "progress/SaveDataSource.h"

namespace soramine {

namespace {

constexpr double kDefaultTimeout = 30;
constexpr double kTapInterval = 0.25;  // taps closer than this may hit the 0.2 s input lock
// Bounds of the numbers a line may give: far beyond any real walkthrough, small enough that a typo
// is an error at load time rather than a run that never ends or a gesture that fills the memory.
constexpr double kMaxSeconds = 3600;
constexpr double kMaxCanvas = 100000;
constexpr int kMaxFrames = 600;
constexpr int kMaxTaps = 10000;
constexpr int kMaxCircleTurns = 50;
constexpr double kMaxHoldSeconds = 60;
constexpr double kFramesPerSecond = 60;

// The whole text must be the number: "1.5s" and "+2" are refused, and isfinite refuses "inf" and
// "nan", which from_chars would accept.
bool ToNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

double NumberOf(const std::string& text) {
    double value = 0;
    return ToNumber(text, value) ? value : 0;
}

// Conditions that may wait ("until ... TIMEOUT"), with how many words they take before it.
int WordsBeforeTimeout(const std::string& condition) {
    if (condition == "scene" || condition == "active" || condition == "inactive" || condition == "gone" ||
        condition == "tappable" || condition == "untappable")
        return 1;
    if (condition == "text" || condition == "sprite" || condition == "setting") return 2;
    // progress and read take no time-out: with their three values they fill the four words that
    // until allows, so the last word belongs to the condition.
    return -1;
}

// The numbers of one line, checked before anything runs; empty when they are fine.
std::string CheckNumbers(const std::vector<std::string>& w) {
    // ParseInto calls this only for a line whose word count fits its Shape, so the fixed indexes
    // below exist. Index 1 is a path for the gestures on an object, and their numbers start at 2.
    const std::string& action = w[0];
    auto number = [&](std::size_t i, double low, double high, const char* what) -> std::string {
        double value = 0;
        if (!ToNumber(w[i], value)) return action + ": " + what + " is not a number: " + w[i];
        if (value < low || value > high)
            return action + ": " + what + " " + w[i] + " is out of range (" +
                   std::to_string(static_cast<int>(low)) + " to " + std::to_string(static_cast<int>(high)) +
                   ")";
        return {};
    };
    auto count = [&](std::size_t i, int low, int high, const char* what) -> std::string {
        int value = 0;
        if (!ToInt(w[i], value) || value < low || value > high)
            return action + ": " + what + " must be a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not " + w[i];
        return {};
    };
    std::string why;
    auto check = [&](std::string problem) {
        if (why.empty()) why = std::move(problem);
    };
    if (action == "wait") {
        check(number(1, 0, kMaxSeconds, "the time"));
    } else if (action == "tap-at") {
        check(number(1, -kMaxCanvas, kMaxCanvas, "x"));
        check(number(2, -kMaxCanvas, kMaxCanvas, "y"));
    } else if (action == "drag" || action == "pinch") {
        check(number(2, -kMaxCanvas, kMaxCanvas, action == "drag" ? "dx" : "the start distance"));
        check(number(3, -kMaxCanvas, kMaxCanvas, action == "drag" ? "dy" : "the end distance"));
        if (w.size() == 5) check(count(4, 1, kMaxFrames, "the frame count"));
    } else if (action == "circle") {
        check(number(2, 1, kMaxCanvas, "the radius"));
        check(count(3, 1, kMaxCircleTurns, "the turn count"));
        if (w.size() == 5) check(count(4, 3, kMaxFrames, "the frame count"));
    } else if (action == "hold") {
        check(number(2, 0, kMaxHoldSeconds, "the time"));
    } else if (action == "advance" || action == "taps") {
        if (w.size() == 3) check(count(2, 0, kMaxTaps, "the tap count"));
    } else if (action == "tap-word") {
        if (w.size() == 4) check(number(3, 0, kMaxSeconds, "the time-out"));
    } else if (action == "until" && WordsBeforeTimeout(w[1]) >= 0 &&
               w.size() == static_cast<std::size_t>(WordsBeforeTimeout(w[1])) + 3) {
        // "until text Box Hello 5" has five words, 2 + 3, so the last one is checked as a
        // time-out. "until text Box Hello" has four and keeps the default.
        check(number(w.size() - 1, 0, kMaxSeconds, "the time-out"));
    }
    // The number of cleared-through is not looked at here; Advance checks it against
    // QueryManager::kStageCount.
    return why;
}

// Words are split at spaces and tabs. Quotes keep spaces inside a word and can give an empty word;
// there is no escape for a quote inside quotes. The line tap "Menu/Start Button" # go gives the
// two words tap and Menu/Start Button.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // Reached only at the start of a word, so a # inside one, as in Box#2, stays part of it.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            std::size_t end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            word = line.substr(i, end - i);
            i = end;
        }
        words.push_back(std::move(word));
    }
    return true;
}

// How many words each action takes: {min, max} after the action name.
struct Shape {
    const char* name;
    std::size_t min, max;
};
// Counts leave out the action itself: tap-at with 2, 2 is three words in all. until and expect
// list the widest range their conditions need, and Check narrows it for the conditions that take
// several values.
constexpr Shape kShapes[] = {
    {"wait", 1, 1},     {"tap", 1, 1},     {"tap-at", 2, 2},     {"drag", 3, 4},
    {"pinch", 3, 4},    {"advance", 1, 2}, {"taps", 2, 2},       {"until", 2, 4},
    {"expect", 2, 4},   {"key", 1, 1},     {"screenshot", 1, 1}, {"cleared-through", 1, 1},
    {"tap-word", 2, 3}, {"circle", 3, 4},  {"hold", 2, 2},       {"include", 1, 2},
};

// Deep enough for a whole game made of chapters; a file that includes itself stops here.
constexpr int kMaxIncludeDepth = 8;

// Conditions shared by "until" and "expect".
const char* const kConditions[] = {"scene",    "active",     "inactive", "gone",   "progress", "setting",
                                   "tappable", "untappable", "text",     "sprite", "read"};

// Whether a press at the centre of `object` would land on it or on one of its children now.
bool TapLandsOn(eng::World& world, const eng::GameObject& object) {
    // With no event system, or a disabled one, no press can land, so objects count as untappable
    // then.
    const eng::EventSystem* input = world.FindObjectOfType<eng::EventSystem>();
    if (!input || !input->enabled()) return false;
    // Climbs from the object hit to its parents, so a press that meets the label on a button
    // counts for the button. A press on something else drawn over it does not.
    for (const eng::GameObject* hit =
             eng::Raycaster::ObjectAt(world, eng::gesture::CanvasPointOf(world, object));
         hit; hit = hit->parent()) {
        if (hit == &object) return true;
    }
    return false;
}

eng::GameObject* ActiveObject(eng::World& world, const std::string& path) {
    eng::GameObject* object = world.FindPath(path);
    return object && object->activeInHierarchy() && !object->destroyPending() ? object : nullptr;
}

// Whether a label at `object` or below it shows exactly `words` (markup aside).
bool ShowsWords(const eng::GameObject& object, const std::string& words) {
    // An exact match, unlike the text condition in Check, which looks for a part of the label.
    if (const auto* label = object.GetComponent<eng::Text>()) {
        if (eng::RichText::Strip(label->text()) == words) return true;
    }
    for (const auto& child : object.children()) {
        // activeSelf is enough because the caller has already made sure that the object itself is
        // shown.
        if (child->activeSelf() && ShowsWords(*child, words)) return true;
    }
    return false;
}

// The first active child of `parent` that shows `words` and that a tap at its centre would reach
// (nothing else drawn over it there); nullptr when there is none yet.
eng::GameObject* WordTarget(eng::World& world, const std::string& parent, const std::string& words) {
    eng::GameObject* box = ActiveObject(world, parent);
    if (!box) return nullptr;
    for (const auto& child : box->children()) {
        if (!child->activeSelf() || child->destroyPending() || !ShowsWords(*child, words)) continue;
        // A child that shows the words but is covered does not end the search; a later one with
        // the same words may be reachable.
        if (TapLandsOn(world, *child)) return child.get();
    }
    return nullptr;
}

}  // namespace

bool Walkthrough::ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing: it would pass as a walkthrough of no steps.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": not a file";
        return false;
    }
    // Binary mode leaves line ends as they are; ParseInto takes off the carriage return. A missing
    // file gets past the test above and is reported here.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    return true;
}

std::optional<Walkthrough> Walkthrough::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!ReadFile(file, text, error)) return std::nullopt;
    return Parse(text, file.string(), error);
}

std::optional<Walkthrough> Walkthrough::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    Walkthrough w;
    if (!ParseInto(text, name, 0, w.steps_, error)) return std::nullopt;
    return w;
}

// Appends the steps of one text to out and calls itself for includes, with depth one higher each
// time. Errors start with the file and line, and an error in an included file is wrapped in the
// place that included it.
bool Walkthrough::ParseInto(const std::string& text, const std::string& name, int depth,
                            std::vector<Step>& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The step keeps its file, line number and text, so a failure or CPU time can be traced to
        // the included file it came from.
        Step step{number, name, line, {}};
        std::string why;
        if (!SplitWords(line, step.words, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        // Blank lines and pure comments make no step but have been counted, so line numbers match
        // the file.
        if (step.words.empty()) continue;
        const Shape* shape = nullptr;
        for (const auto& s : kShapes) {
            if (step.words[0] == s.name) shape = &s;
        }
        std::size_t args = step.words.size() - 1;
        if (!shape)
            why = "unknown action \"" + step.words[0] + "\"";
        else if (args < shape->min || args > shape->max)
            why = "wrong number of words for " + step.words[0];
        else if (step.words[0] == "until" || step.words[0] == "expect") {
            bool known = false;
            for (const char* c : kConditions)
                known = known || step.words[1] == c;
            if (!known) why = "unknown condition \"" + step.words[1] + "\"";
        }
        if (why.empty()) why = CheckNumbers(step.words);
        if (!why.empty()) {
            error = name + ":" + std::to_string(number) + ": " + why + ": " + line;
            return false;
        }
        if (step.words[0] != "include") {
            out.push_back(std::move(step));
            continue;
        }
        // Another walkthrough's lines as if written here; with a scene, only those after its first
        // "until scene SCENE": a chapter's play without the title and stage select that lead to it.
        std::string where = name + ":" + std::to_string(number) + ": ";
        // The first file has depth 0, so eight includes may be nested inside one another and a
        // ninth is refused.
        if (depth >= kMaxIncludeDepth) {
            error = where + "includes nested too deep: " + line;
            return false;
        }
        // Relative to the folder of the file that has the include: in walks/all.txt, include
        // ch1.txt reads walks/ch1.txt. An absolute path is used as it is.
        std::filesystem::path file = std::filesystem::path(name).parent_path() / step.words[1];
        std::string included;
        std::vector<Step> steps;
        if (!ReadFile(file, included, error) ||
            !ParseInto(included, file.string(), depth + 1, steps, error)) {
            error = where + "in the included file: " + error;
            return false;
        }
        auto first = steps.begin();
        if (step.words.size() == 3) {
            // Three words or more, so a line with a time-out matches too. The search sees steps
            // that nested includes have already added.
            first = std::find_if(steps.begin(), steps.end(), [&](const Step& s) {
                return s.words.size() >= 3 && s.words[0] == "until" && s.words[1] == "scene" &&
                       s.words[2] == step.words[2];
            });
            if (first == steps.end()) {
                error = where + file.string() + " has no line \"until scene " + step.words[2] + "\": " + line;
                return false;
            }
            ++first;
        }
        out.insert(out.end(), std::make_move_iterator(first), std::make_move_iterator(steps.end()));
    }
    return true;
}

// Returns false so that Advance can record an error and leave in one statement. BeforeFrame looks
// at failed() to tell this false from that of a step that needs more frames.
bool Walkthrough::Fail(const Step& step, const std::string& why) {
    error_ = step.file + ":" + std::to_string(step.line) + ": " + why + "\n  " + step.text;
    return false;
}

// Tests one condition as the world is now, without waiting; a false answer comes with the reason
// in why. Advance calls it once for expect and once per frame for until.
bool Walkthrough::Check(eng::World& world, const Step& step, const std::string& what,
                        const std::vector<std::string>& a, std::string& why) {
    (void)step;
    if (what == "scene") {
        if (world.activeSceneName() == a.at(0)) return true;
        why = "the scene is \"" + world.activeSceneName() + "\", not \"" + a.at(0) + "\"";
        return false;
    }
    if (what == "active" || what == "inactive" || what == "gone") {
        eng::GameObject* object = world.FindPath(a.at(0));
        // An object marked for destruction counts as inactive while it can still be found, and as
        // gone once it cannot. inactive needs an object that exists, so a mistyped path fails it
        // but passes gone.
        bool active = object && object->activeInHierarchy() && !object->destroyPending();
        bool ok = what == "active" ? active : what == "inactive" ? (object && !active) : !object;
        if (!ok) why = "\"" + a.at(0) + "\" is " + (object ? (active ? "active" : "inactive") : "not there");
        return ok;
    }
    if (what == "tappable" || what == "untappable") {
        eng::GameObject* object = ActiveObject(world, a.at(0));
        // An object that is not shown fails both conditions, so untappable means shown but out of
        // reach of a tap.
        if (!object) {
            why = "\"" + a.at(0) + "\" is not shown";
            return false;
        }
        const bool lands = TapLandsOn(world, *object);
        if (lands == (what == "tappable")) return true;
        why = "a tap on \"" + a.at(0) + "\" " + (lands ? "reaches it" : "does not reach it");
        return false;
    }
    if (what == "text" || what == "sprite") {
        if (a.size() != 2) {
            why = what + " takes a path and a value";
            return false;
        }
        eng::GameObject* object = world.FindPath(a[0]);
        std::string shown;
        bool has = false;
        if (object && what == "text") {
            if (auto* label = object->GetComponent<eng::Text>())
                shown = eng::RichText::Strip(label->text()), has = true;
        } else if (object) {
            if (auto* image = object->GetComponent<eng::Image>())
                shown = image->sprite(), has = true;
            else if (auto* sprite = object->GetComponent<eng::SpriteRenderer>())
                shown = sprite->sprite(), has = true;
        }
        if (!has) {
            why = "\"" + a[0] + "\" has no " + (what == "text" ? "text label" : "picture");
            return false;
        }
        // Text needs to contain the value, a sprite has to equal it: Hello passes on a label that
        // shows Hello there.
        if (what == "text" ? shown.find(a[1]) != std::string::npos : shown == a[1]) return true;
        why = "\"" + a[0] + "\" shows \"" + shown + "\"";
        return false;
    }
    if (what == "read") {
        int row = 0;
        if (a.size() != 3 || !ToInt(a[2], row)) {
            why = "read takes a sheet, a block label and a row of the block";
            return false;
        }
        if (world.Extension<ReadLines>().IsRead(a[0], a[1], row)) return true;
        why = "line " + a[2] + " of " + a[0] + " " + a[1] + " is not marked read";
        return false;
    }
    if (what == "setting") {
        if (a.size() != 2) {
            why = "setting takes a key and a value";
            return false;
        }
        eng::Settings* settings = world.settings();
        // With no settings or no such key the value is empty, so an expected "" tests for a key
        // that was not set.
        std::string value = !settings ? "" : settings->HasKey(a[0]) ? settings->GetString(a[0], "") : "";
        if (settings && value.empty() && settings->HasKey(a[0]))
            value = std::to_string(settings->GetInt(a[0], 0));
        if (value == a[1]) return true;
        why = "setting " + a[0] + " is \"" + value + "\", not \"" + a[1] + "\"";
        return false;
    }
    // progress STAGE COLUMN VALUE: read straight from the save folder's progress table.
    int stage = 0, expected = 0;
    if (a.size() != 3 || !ToInt(a[0], stage) || !ToInt(a[2], expected)) {
        why = "progress takes a stage number, a column and a value";
        return false;
    }
    auto table = SaveDataSource::Describe();
    const auto* column = table.Find(a[1]);
    if (!column) {
        why = "the progress table has no column \"" + a[1] + "\"";
        return false;
    }
    // Opened anew for each check and read-only, so until sees rows written since the frame before.
    auto db = eng::Database::Open((world.saveFolder() / "progress.db").string(), eng::DbOpenMode::ReadOnly);
    if (!db) {
        why = db.message();
        return false;
    }
    auto row = db->SelectFirst<SaveDataSource>("SELECT * FROM SaveDataSource WHERE stage = ?", {stage});
    if (!row || !row->has_value()) {
        why = row ? "no progress row for stage " + a[0] : row.message();
        return false;
    }
    int actual = column->store(**row).AsInt32();
    if (actual == expected) return true;
    why = "progress of stage " + a[0] + " " + a[1] + " is " + std::to_string(actual) + ", not " + a[2];
    return false;
}

// Called once per frame while a step runs. True means the step is finished; false means it needs
// another frame or has failed.
bool Walkthrough::Advance(eng::World& world, const Step& step) {
    const std::string& action = step.words[0];
    std::vector<std::string> a(step.words.begin() + 1, step.words.end());
    double now = world.clock().time();
    bool starting = state_ == State::Ready;
    // Runs in a step's first frame. The time is kept so that waits count from there and not from
    // the start of the walkthrough.
    if (starting) {
        state_ = State::Running;
        startedAt_ = now;
        repeats_ = 0;
    }
    // Game time, not real time. wait allows 1e-9 s of rounding, since adding up steps of 1/60 s
    // can end a hair below a whole second.
    double elapsed = now - startedAt_;

    // Numbers were checked when the file was read (CheckNumbers).
    if (action == "wait") return elapsed + 1e-9 >= NumberOf(a[0]);
    if (action == "until" || action == "expect") {
        std::vector<std::string> args(a.begin() + 1, a.end());
        double timeout = kDefaultTimeout;
        // "until" accepts a trailing number of seconds to wait at most (not for progress/setting values).
        if (action == "until" && WordsBeforeTimeout(a[0]) >= 0 &&
            args.size() == static_cast<std::size_t>(WordsBeforeTimeout(a[0])) + 1) {
            // For "until scene Title 5" args is Title and 5, one more than the 1 that scene takes,
            // so 5 becomes the time-out and Check sees just Title.
            timeout = NumberOf(args.back());
            args.pop_back();
        }
        std::string why;
        if (Check(world, step, a[0], args, why)) return true;
        if (action == "expect") return Fail(step, why);
        if (elapsed > timeout) {
            std::ostringstream after;
            after << "still not so after " << timeout << " s: " << why;
            return Fail(step, after.str());
        }
        return false;
    }
    if (action == "cleared-through") {
        // A save as a player who got this far has it: chapters 1 to N cleared through the progress
        // store, and the opening seen.
        int last = 0;
        if (!ToInt(a[0], last) || last < 0 || last > QueryManager::kStageCount)
            return Fail(step, "cleared-through takes a chapter number from 0 to " +
                                  std::to_string(QueryManager::kStageCount));
        QueryManager& progress = QueryManager::Instance(world);
        if (!progress.IsOpen()) return Fail(step, "the progress table cannot be opened");
        for (int stage = 1; stage <= last; ++stage) {
            if (!progress.SetStageClearFlg(stage))
                return Fail(step, "chapter " + std::to_string(stage) + " could not be recorded as cleared");
        }
        eng::Settings* settings = world.settings();
        if (!settings) return Fail(step, "there are no stored settings");
        settings->SetInt("OPENNINGSAVE", 1);
        if (!settings->Save()) return Fail(step, "the stored settings could not be saved");
        return true;
    }
    if (action == "screenshot") {
        if (!screenshot_ || !screenshot_(world, a[0])) return Fail(step, "the screenshot was not written");
        return true;
    }
    if (action == "key") {
        // Press and release go in together, so the step takes no frame of its own.
        world.input().PushKey(eng::KeyEvent{a[0], true});
        world.input().PushKey(eng::KeyEvent{a[0], false});
        return true;
    }
    // Gestures: resolve the target now, then play frame by frame.
    if (starting) {
        // A gesture fails at once when its object is not shown; it does not wait. Put an until in
        // front when the object may come later. The point is taken in the first frame and stays
        // there if the object moves.
        auto point = [&](const std::string& path, eng::Vec2& out) {
            eng::GameObject* object = ActiveObject(world, path);
            if (!object) return Fail(step, "no active object at \"" + path + "\"");
            out = eng::gesture::CanvasPointOf(world, *object);
            return true;
        };
        eng::Vec2 at;
        if (action == "tap") {
            if (!point(a[0], at)) return false;
            pending_ = eng::gesture::Tap(at);
        } else if (action == "tap-at") {
            pending_ =
                eng::gesture::Tap({static_cast<float>(NumberOf(a[0])), static_cast<float>(NumberOf(a[1]))});
        } else if (action == "drag" || action == "pinch") {
            if (!point(a[0], at)) return false;
            const auto p = static_cast<float>(NumberOf(a[1]));
            const auto q = static_cast<float>(NumberOf(a[2]));
            int frames = 20;
            if (a.size() == 4) ToInt(a[3], frames);
            pending_ = action == "drag" ? eng::gesture::Drag(at, {p, q}, frames)
                                        : eng::gesture::Pinch(at, p, q, frames);
        } else if (action == "circle") {
            if (!point(a[0], at)) return false;
            int turns = 1, frames = 36;
            ToInt(a[2], turns);
            if (a.size() == 4) ToInt(a[3], frames);
            pending_ = eng::gesture::Circle(at, static_cast<float>(NumberOf(a[1])), turns, frames);
        } else if (action == "hold") {
            if (!point(a[0], at)) return false;
            // 0.5 s gives 30 frames. Rounding keeps a product just below a whole number from
            // losing a frame.
            const double frames = std::round(NumberOf(a[1]) * kFramesPerSecond);
            pending_ = eng::gesture::Hold(at, static_cast<int>(frames));
        } else {
            pending_.clear();  // taps of advance/taps are made below, one at a time
        }
        pendingFrame_ = 0;
    }
    // pending_ was cleared in the first frame, so empty means the words have not been found yet.
    // Once the tap is set, this block is passed over and the entries play out below.
    if (action == "tap-word" && pending_.empty()) {
        // tap-word PARENT WORDS [TIMEOUT]: waits for a child of PARENT that shows WORDS, then taps it.
        eng::GameObject* target = WordTarget(world, a[0], a[1]);
        if (!target) {
            const double timeout = a.size() == 3 ? NumberOf(a[2]) : kDefaultTimeout;
            if (elapsed > timeout) {
                std::ostringstream why;
                why << "nothing in \"" << a[0] << "\" showed \"" << a[1] << "\" within " << timeout << " s";
                return Fail(step, why.str());
            }
            return false;
        }
        pending_ = eng::gesture::Tap(eng::gesture::CanvasPointOf(world, *target));
        pendingFrame_ = 0;
    }
    if (action == "advance" || action == "taps") {
        // advance PATH [MAX]: tap the text window every 0.25 s while it is shown, until it closes.
        // taps PATH N: tap it exactly N times, 0.25 s apart.
        int limit = action == "advance" ? 200 : 0;
        // advance gives up after 200 taps when the line has no count.
        if (a.size() >= 2) ToInt(a[1], limit);
        if (pendingFrame_ < pending_.size()) {
            eng::gesture::Push(world, pending_[pendingFrame_++]);
            return false;
        }
        // taps PATH 0 ends here in its first frame without a tap.
        if (action == "taps" && repeats_ >= limit) return true;
        if (elapsed < repeats_ * kTapInterval) return false;
        eng::GameObject* window = ActiveObject(world, a[0]);
        if (!window) {
            // For advance, a window that is gone after at least one tap has closed, which is
            // success. Before the first tap it may still be on its way, and 10 s are allowed for
            // it.
            if (action == "advance" && repeats_ > 0) return true;
            if (elapsed > 10) return Fail(step, "\"" + a[0] + "\" never showed");
            return false;
        }
        if (action == "advance" && repeats_ >= limit)
            return Fail(step, "\"" + a[0] + "\" is still shown after " + std::to_string(limit) + " taps");
        ++repeats_;
        // Moves the start so that the interval counts from this tap. A step begun at 5.0 s whose
        // window shows at 7.1 s taps at 7.1 with startedAt_ 7.1, and next at 7.35. Without this,
        // elapsed would be 2.1 s and taps would follow closer than 0.25 s until repeats_ caught
        // up.
        startedAt_ = now - (repeats_ - 1) * kTapInterval;  // the next tap is one interval from now
        pending_ = eng::gesture::Tap(eng::gesture::CanvasPointOf(world, *window));
        pendingFrame_ = 0;
        eng::gesture::Push(world, pending_[pendingFrame_++]);
        return false;
    }
    if (pendingFrame_ < pending_.size()) {
        // One entry per frame. The step ends in the frame after the last entry, so the world has
        // handled the whole gesture before the next step starts.
        eng::gesture::Push(world, pending_[pendingFrame_++]);
        return false;
    }
    return !failed();
}

// Returns true when the current step needs the coming frame, false when the steps are over or one
// failed. Steps that finish at once, such as expect and key, follow one another within the same
// frame.
bool Walkthrough::BeforeFrame(eng::World& world) {
    while (!done_ && !failed()) {
        if (next_ >= steps_.size()) {
            done_ = true;
            return false;
        }
        const Step& step = steps_[next_];
        // Starts the count at the first step, so loading and setup are charged to no file.
        if (state_ == State::Ready && next_ == 0) stepCpuStart_ = std::clock();
        bool finishedStep = Advance(world, step);
        // Has to come before the next test, since Advance returns false for a failed step too.
        if (failed()) return false;
        if (!finishedStep) return true;
        ChargeCpu(step);
        ++next_;
        state_ = State::Ready;
    }
    return false;
}

// Adds the processor time since the last charge to the step's file. That covers the whole process,
// including the frames played while the step ran.
void Walkthrough::ChargeCpu(const Step& step) {
    std::clock_t now = std::clock();
    double seconds = static_cast<double>(now - stepCpuStart_) / CLOCKS_PER_SEC;
    stepCpuStart_ = now;
    auto it = std::find_if(cpuByFile_.begin(), cpuByFile_.end(),
                           [&](const auto& entry) { return entry.first == step.file; });
    if (it == cpuByFile_.end())
        cpuByFile_.emplace_back(step.file, seconds);
    else
        it->second += seconds;
}

}  // namespace soramine
