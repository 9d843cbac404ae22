#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Gesture.h"

namespace eng {
class World;
}

namespace soramine {

// A recorded solution: one action a line, played against a headless run. The format is in
// docs/walkthroughs.md. Any failure names the file and line.
class Walkthrough {
public:
    struct Step {
        int line = 0;
        std::string file;                // the file it was written in (an included one's own name)
        std::string text;                // the line as written, for messages
        std::vector<std::string> words;  // split at spaces; "quoted words" keep theirs
    };

    // Reads and checks every line before anything runs; nullopt and `error` on a bad file.
    static std::optional<Walkthrough> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<Walkthrough> Parse(const std::string& text, const std::string& name,
                                            std::string& error);

    // What the action "screenshot FILE" calls: writes a picture of the screen now; false on failure.
    using Screenshot = std::function<bool(eng::World&, const std::filesystem::path&)>;
    void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }

    // Called before every frame. False when the walkthrough has ended (see failed()/error()).
    bool BeforeFrame(eng::World& world);

    bool finished() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t stepCount() const { return steps_.size(); }
    // Process CPU seconds spent while each file's steps were played, in the order the files first
    // came: a whole game's cost per chapter.
    const std::vector<std::pair<std::string, double>>& cpuByFile() const { return cpuByFile_; }

private:
    enum class State { Ready, Running };

    // Appends the steps of `text` (named `name`; includes resolve beside it) to `out`.
    static bool ParseInto(const std::string& text, const std::string& name, int depth, std::vector<Step>& out,
                          std::string& error);
    static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error);

    bool Fail(const Step& step, const std::string& why);
    // Starts or continues the current step; true when it is done.
    bool Advance(eng::World& world, const Step& step);
    bool Check(eng::World& world, const Step& step, const std::string& what,
               const std::vector<std::string>& args, std::string& why);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    State state_ = State::Ready;
    double startedAt_ = 0;
    int repeats_ = 0;
    eng::Gesture pending_;
    std::size_t pendingFrame_ = 0;
    bool done_ = false;
    Screenshot screenshot_;
    std::string error_;
    std::vector<std::pair<std::string, double>> cpuByFile_;
    std::clock_t stepCpuStart_ = 0;
    void ChargeCpu(const Step& step);
};

}  // namespace soramine
