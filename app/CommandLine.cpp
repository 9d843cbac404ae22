/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the
 * usage text. ParseCommandLine returns at the first argument it cannot accept, with the reason in
 * error; the options read up to then stay filled in, so a caller has to look at error before using
 * them. Numbers go through ParseSeconds and ParseSeed, which accept an argument only as a whole.
 * Rules that tie two options together are checked after the loop.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace soramine {

namespace {

// from_chars stops at the first character that does not fit, so the ptr test is what refuses "5s".
// It also reads "inf" and "nan" as numbers, hence the isfinite test. Empty text fails with an
// error code.
bool ParseSeconds(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out) && out >= 0;
}

// An unsigned target takes no minus sign, so "-1" is refused, as is a number over 64 bits.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

std::string UsageText() {
    return "usage: soramine [--data DIR] [--save DIR] [--headless] [--scene NAME] [--walkthrough FILE]\n"
           "                [--screenshot FILE --at SECONDS] [--quit-after SECONDS] [--seed N] [--log]\n"
           "                [--help] [--version]\n"
           "\n"
           "  --data DIR          folder of the packs myresources, bgm and se\n"
           "  --save DIR          folder for settings and progress (default: ~/.local/share/soramine)\n"
           "  --headless          run without a window at a fixed 1/60 s step, as fast as possible\n"
           "  --scene NAME        start in this scene instead of the boot scene\n"
           "  --walkthrough FILE  play a recorded solution (headless); fails naming the line that failed\n"
           "  --screenshot FILE   write a PNG of the screen at --at SECONDS of game time\n"
           "  --quit-after S      stop after S seconds of game time (headless with only a screenshot\n"
           "                      asked for: after the shot)\n"
           "  --seed N            seed of the random source (default 1)\n"
           "  --log               print diagnostic log lines to stderr\n";
}

ParsedOptions ParseCommandLine(int argc, const char* const* argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i on to the value, so the loop's own ++i then steps past it. The next argument is
        // taken whatever it looks like: "--save --log" saves to a folder named "--log".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                parsed.error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Parses into a local first, so out stays unset when the text is refused.
        auto seconds = [&](std::optional<double>& out) {
            std::string text;
            if (!value(text)) return false;
            double v = 0;
            if (!ParseSeconds(text, v)) {
                parsed.error = std::string(arg) + " takes a number of seconds, not \"" + text + "\"";
                return false;
            }
            out = v;
            return true;
        };
        bool ok = true;
        if (arg == "--data")
            ok = value(o.dataDir);
        else if (arg == "--save")
            ok = value(o.saveDir);
        else if (arg == "--headless")
            o.headless = true;
        else if (arg == "--scene")
            ok = value(o.scene);
        else if (arg == "--walkthrough")
            ok = value(o.walkthrough);
        else if (arg == "--screenshot")
            ok = value(o.screenshot);
        else if (arg == "--at")
            ok = seconds(o.at);
        else if (arg == "--quit-after")
            ok = seconds(o.quitAfter);
        else if (arg == "--seed") {
            std::string text;
            ok = value(text);
            if (ok && !ParseSeed(text, o.seed)) {
                parsed.error = "--seed takes a whole number, not \"" + text + "\"";
                ok = false;
            }
        } else if (arg == "--log")
            o.log = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--version")
            o.version = true;
        else {
            parsed.error = "unknown option " + std::string(arg);
            ok = false;
        }
        if (!ok) return parsed;
    }
    // Checked after the loop because the two options may come in either order. at is an optional,
    // so "--at 0" counts as given.
    if (!o.screenshot.empty() && !o.at)
        parsed.error = "--screenshot needs --at SECONDS";
    else if (o.at && o.screenshot.empty())
        parsed.error = "--at goes with --screenshot FILE";
    return parsed;
}

}  // namespace soramine
