#pragma once

#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/object/Arg.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"

namespace soramine::test {

// A scene with the tree every stage shares, cut down to what the dialogue runner touches: the
// controllers under "Controller", the views and move buttons under "UI", the close-up window,
// the text window "UI/SerifArea" (button, label with type-writer, arrow) and the script object.
// The stage's sheet goes into a real asset pack; the progress table is a fresh in-memory one.
struct StageScene {
    struct Options {
        std::string scene = "Stage1";
        std::string stageName = "STAGE1";
        int stageNo = 1;
        std::string sheet;     // the text entry named stageName; none when empty
        bool withPack = true;  // false: the world has no asset pack at all
        std::vector<std::string> scriptObjects = {"STAGE1"};
    };

    explicit StageScene(Options options);

    // Runs the first frame: every Start, so the sheet is parsed and reported.
    void Begin();

    GameController& controller();
    class SerifController& runner();
    class ItemController& items();
    class ScreenController& screen();
    // What the window's label holds now.
    const std::string& Shown();
    bool WindowOpen();
    // The int arguments of every message op sent to target, in order.
    std::vector<int> Rows(const std::string& target, const std::string& op);
    void TapWindow() { t.Tap("UI/SerifArea"); }

    eng::TestWorld t;
    eng::test::PackFixture pack;
    Options options;
};

}  // namespace soramine::test
