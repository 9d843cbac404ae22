/*
 * Turns the command line into one GameApp run whose result is the exit code; a bad line, help and
 * version are answered before any GameApp exists.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    soramine::ParsedOptions parsed = soramine::ParseCommandLine(argc, argv);
    // Tested before help, so a line with both an error and a help request exits with 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "soramine: %s\n\n%s", parsed.error.c_str(), soramine::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(soramine::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("soramine %s\n", SORAMINE_VERSION);
        return 0;
    }
    soramine::GameApp app(std::move(parsed.options));
    return app.Run();
}
