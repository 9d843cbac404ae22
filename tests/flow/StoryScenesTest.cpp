/*
 * Plays the opening and ending scenes from small CSV sheets and checks what the player sees and
 * what is left behind: lines, pictures, music, saved flags, analytics and the next scene.
 * StoryScene and EndingPieces build the scene, while Story supplies the world, the scenes to leave
 * for and the taps that turn the lines. A test adds its sheet, lends the pack, loads the scene and
 * then advances line by line. Many checks depend on elapsed time, so changing a Run shifts those
 * that follow it.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Ending.h"
#include "tests/flow/AppFlowWorld.h"
#include "ui/myFade.h"

namespace soramine::appflowtest {
namespace {

// A story scene: the shared stage controllers and UI, the scene's own script object, pictures and
// the analytics object.
nlohmann::json StoryScene(const std::string& stageName, const nlohmann::json& script,
                          const nlohmann::json& extra) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(nlohmann::json::parse(
        R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})"));
    // The controller is told the stage by name, with number 0; the same name is used for the sheet
    // in the pack and for the script's object below.
    objects.push_back(
        {{"template", "CoreController"},
         {"overrides",
          {{"GameController",
            {{"components", {{{"type", "GameController"}, {"StageNo", 0}, {"StageName", stageName}}}}}}}}});
    objects.push_back({{"template", "CoreUI"}});
    objects.push_back(
        nlohmann::json::parse(R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]})"));
    objects.push_back(nlohmann::json::parse(R"({"name": "Hiddenbox", "active": false})"));
    objects.push_back(nlohmann::json::parse(
        R"({"name": "AnalyticsService", "components": [{"type": "AnalyticsService"}]})"));
    // The script's object carries the stage name, so the ending is reachable as "ENDING", both for
    // the home button's onClick target and for the tests.
    objects.push_back({{"name", stageName}, {"components", {script}}});
    for (const auto& object : extra)
        objects.push_back(object);
    return {{"objects", objects}};
}

// Gives the ids in the order they were written, one JSON object per line of the file. If the file
// does not exist the list is empty, so a comparison fails plainly and nothing throws.
std::vector<std::string> AnalyticsIds(const std::filesystem::path& folder) {
    std::vector<std::string> ids;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        ids.push_back(nlohmann::json::parse(line)["id"]);
    return ids;
}

struct Story {
    explicit Story(const std::filesystem::path& folder) : w(folder) {
        // The scenes the stories lead to. They hold a bare marker, because the tests only look at
        // which one was loaded.
        for (const char* scene : {"Stage1", "TitleScene"})
            w.AddScene(scene, {{"objects", {{{"name", "Marker"}}}}});
    }
    std::string Line() { return w.world().FindPath("UI/SerifArea/Text")->GetComponent<eng::Text>()->text(); }
    bool WindowOpen() { return w.world().FindPath("UI/SerifArea")->activeInHierarchy(); }
    // Turns one line. The half second gives the next line time to be typed out before it is read
    // or tapped again.
    void Advance() {
        w.t.Tap("UI/SerifArea");
        w.t.Run(0.5);
    }
    AppFlowWorld w;
};

TEST(StoryScenesTest, OpeningMarksItselfSeenRecordsItsEventAndLeadsIntoStage1) {
    eng::test::TempDir dir;
    Story s(dir.path());
    // The first column names a block or a command and the seventh holds the spoken text; a row
    // with an empty first column continues the block.
    s.w.pack().Add("OPENING", "ノベル1,,,,,,はじまりの朝,,\n,,,,,,二人の部屋,,\nステージクリア,,,,,,,,\n");
    s.w.LendPack();
    s.w.AddSoundPacks({"kalvet_title"}, {"serif_tap"});
    const nlohmann::json opening = nlohmann::json::parse(R"({"type": "Opening", "SheImage": "She",
        "Shes": ["title/she_0", "title/she_1", "title/she_2", "title/she_3"]})");
    const nlohmann::json she =
        nlohmann::json::parse(R"([{"name": "She", "components": [{"type": "Image"}]}])");
    s.w.Load("OpeningScene", StoryScene("OPENING", opening, she));
    s.w.t.Step(2);

    // Read through a second Settings object from the file itself, so the flag is proved to be on
    // disk after two frames and not just held in the world's memory.
    eng::Settings stored(dir.path() / "settings.json", s.w.world().log());
    stored.Load();
    // The fallback 9 tells a flag that was never written from one stored as 0.
    EXPECT_EQ(stored.GetInt("OPENNINGSAVE", 9), 1);
    EXPECT_EQ(AnalyticsIds(dir.path()), (std::vector<std::string>{"opening"}));
    EXPECT_EQ(s.Line().find("はじまりの朝") != std::string::npos, true) << s.Line();

    std::vector<std::string> frames;
    // Five samples at the picture interval of 0.15 s: four pictures in order, and the fifth sample
    // shows the wrap back to the first.
    for (int i = 0; i < 5; ++i) {
        s.w.t.Run(0.15);
        frames.push_back(s.w.t.Get<eng::Image>("She").sprite());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"title/she_0", "title/she_1", "title/she_2", "title/she_3",
                                                "title/she_0"}));
    // The music does not start in a fixed frame, so the test steps until it is heard.
    ASSERT_TRUE(s.w.StepUntil([&] { return SoundManager::Instance(s.w.world()).lastBgm == "kalvet_title"; }));

    s.Advance();
    EXPECT_NE(s.Line().find("二人の部屋"), std::string::npos);
    // This tap leaves the last line and reaches the clear row, which starts the change to Stage1;
    // the 1.2 s below cover that change.
    s.Advance();
    s.w.t.Run(1.2);
    EXPECT_EQ(s.w.t.sceneLoads().back(), "Stage1");
}

// The sixth column carries the events. "Send01" stands on the second line but the crossfade comes
// with the third; "SendKirikae" stands on the fourth and the last picture follows when the block
// ends. The second block is started by the ending script and finishes with the clear row.
const char* const kEndingSheet =
    "ノベル1,,,,,,最初の写真,,\n"
    ",,,,,event:Send01,写真が変わる前,,\n"
    ",,,,,,写真が変わった,,\n"
    ",,,,,event:SendKirikae,最後の写真へ,,\n"
    "終了,,,,,,,,\n"
    "ノベル2,,,,,,式の日,,\n"
    "ステージクリア,,,,,,,,\n";

// The first picture starts opaque and the other two with alpha 0, so a fade has something to
// change. The board starts inactive, and its showing up marks the end of the story.
nlohmann::json EndingPieces() {
    return nlohmann::json::parse(R"([
        {"name": "Pictures", "children": [
            {"name": "Image02", "components": [{"type": "Image"}]},
            {"name": "Image03", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
            {"name": "Image04", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}]},
        {"name": "BoardView", "active": false, "children": [
            {"name": "HomeBtn", "position": [0, -200], "size": [200, 80],
             "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "ENDING", "op": "HomeBtn"}]}]}]}])");
}

// The values are paths into the scene, so they must keep matching the names in EndingPieces and in
// the shared UI.
const nlohmann::json kEnding = nlohmann::json::parse(R"({"type": "Ending",
    "Image02": "Pictures/Image02", "Image03": "Pictures/Image03", "Image04": "Pictures/Image04",
    "BoardView": "BoardView", "HomeBtton": "BoardView/HomeBtn", "SerifArea": "UI/SerifArea",
    "serifcontroller": "Controller/SerifController", "gamecontroller": "Controller/GameController"})");

TEST(StoryScenesTest, EndingCrossfadesWhereTheSheetSaysThenPlaysItsSecondBlockAndShowsTheBoard) {
    eng::test::TempDir dir;
    Story s(dir.path());
    s.w.pack().Add("ENDING", kEndingSheet);
    s.w.LendPack();
    nlohmann::json extra = EndingPieces();
    extra.push_back(
        nlohmann::json::parse(R"({"name": "AppEvents", "components": [{"type": "AppEventsManager"}]})"));
    s.w.Load("EndingScene", StoryScene("ENDING", kEnding, extra));
    s.w.t.Run(0.5);  // the first line has been typed
    // Gives null until a fade has been put on the picture, which lets the test tell "not yet
    // started" from "running".
    auto fading = [&](const char* picture) { return s.w.world().FindPath(picture)->GetComponent<myFade>(); };

    EXPECT_NE(s.Line().find("最初の写真"), std::string::npos);
    s.Advance();  // the line that carries "Send01": no crossfade yet
    EXPECT_NE(s.Line().find("写真が変わる前"), std::string::npos);
    EXPECT_EQ(fading("Pictures/Image03"), nullptr);
    s.Advance();  // the following line crossfades
    ASSERT_NE(fading("Pictures/Image03"), nullptr);
    EXPECT_TRUE(fading("Pictures/Image03")->isFadeIn);
    EXPECT_FLOAT_EQ(fading("Pictures/Image03")->speed, 0.01f);
    ASSERT_NE(fading("Pictures/Image02"), nullptr);
    EXPECT_TRUE(fading("Pictures/Image02")->isFadeOut);

    s.Advance();  // "SendKirikae"
    s.Advance();  // the end of the first block: the last picture fades in, then the second block
    ASSERT_NE(fading("Pictures/Image04"), nullptr);
    EXPECT_FLOAT_EQ(fading("Pictures/Image04")->speed, 0.05f);
    s.w.t.Run(0.5);
    EXPECT_TRUE(s.WindowOpen());
    EXPECT_NE(s.Line().find("式の日"), std::string::npos);
    // Each picture ends fully shown or fully gone: none shows through the last one.
    s.w.t.Run(2.0);
    auto alpha = [&](const char* picture) {
        return s.w.world().FindPath(picture)->GetComponent<eng::Image>()->color().a;
    };
    EXPECT_FLOAT_EQ(alpha("Pictures/Image04"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("Pictures/Image03"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("Pictures/Image02"), 0.0f);

    // A plain tap and not Advance, whose extra half second would upset the timing of the board
    // checked below.
    s.w.t.Tap("UI/SerifArea");  // the clear row
    EXPECT_TRUE(s.w.t.Logged("EscapeClearEvent"));
    EXPECT_FALSE(s.WindowOpen());
    EXPECT_TRUE(s.w.world().FindPath("UI/Blocker")->activeSelf());
    // The board comes up one second after the clear row: still hidden at 0.9 s, shown at 0.9 +
    // 0.15 = 1.05 s.
    s.w.t.Run(0.9);
    EXPECT_FALSE(s.w.world().FindPath("BoardView")->activeSelf());
    s.w.t.Run(0.15);
    ASSERT_TRUE(s.w.world().FindPath("BoardView")->activeSelf());

    s.w.t.Get<Ending>("ENDING").HomeBtn();
    // The second press must have no effect; the exact list of loads below would show a second
    // TitleScene.
    s.w.t.Get<Ending>("ENDING").HomeBtn();
    s.w.t.Run(1.2);
    EXPECT_EQ(s.w.t.sceneLoads(), (std::vector<std::string>{"EndingScene", "TitleScene"}));
}

// A block the sheet lacks ends at once with a log line; the opening and the ending still lead the
// player on instead of leaving a still picture up for ever.
TEST(StoryScenesTest, AStorySceneWhoseBlockIsMissingStillLetsThePlayerGoOn) {
    struct Case {
        const char* what;
        const char* scene;
        const char* sheetName;
        std::string sheet;
        const char* missing;
    };
    const Case cases[] = {
        {"opening without its block", "OpeningScene", "OPENING",
         "別の札,,,,,,はじまりの朝,,\nステージクリア,,,,,,,,\n", "ノベル1"},
        {"ending without its first block", "EndingScene", "ENDING",
         "ノベル2,,,,,,式の日,,\nステージクリア,,,,,,,,\n", "ノベル1"},
        {"ending without its second block", "EndingScene", "ENDING",
         "ノベル1,,,,,,最初の写真,,\n,,,,,event:SendKirikae,最後の写真へ,,\n終了,,,,,,,,\n", "ノベル2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::TempDir dir;
        Story s(dir.path());
        s.w.pack().Add(c.sheetName, c.sheet);
        s.w.LendPack();
        const bool opening = std::string_view(c.scene) == "OpeningScene";
        // The opening runs here without its picture fields and without a "She" object, so it must
        // also cope with having nothing to animate.
        const nlohmann::json script = opening ? nlohmann::json{{"type", "Opening"}} : kEnding;
        s.w.Load(c.scene,
                 StoryScene(c.sheetName, script, opening ? nlohmann::json::array() : EndingPieces()));
        s.w.t.Run(0.5);
        // Taps only while the window is open, three times at the most, since the cases differ in
        // how many lines they have left. The third case needs two: one to reach the event line and
        // one to end the block.
        for (int tap = 0; tap < 3 && s.WindowOpen(); ++tap)
            s.Advance();
        // Long enough for either way out: the change to Stage1 or the second before the board.
        s.w.t.Run(2.0);
        EXPECT_TRUE(s.w.t.Logged(std::string("CSVに") + c.missing + "が見つかりません"));
        if (opening) {
            EXPECT_EQ(s.w.t.sceneLoads().back(), "Stage1");
        } else {
            EXPECT_TRUE(s.w.world().FindPath("BoardView")->activeSelf());
        }
    }
}

TEST(StoryScenesTest, EndingEventIsRecordedOnTheFirstEndingOnly) {
    eng::test::TempDir dir;
    // Both runs share the folder, so the second one starts with the flag the first one saved. The
    // world is torn down between them, as in a restart.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Story s(dir.path());
        s.w.pack().Add("ENDING", kEndingSheet);
        s.w.LendPack();
        s.w.AddSoundPacks({"end"}, {});
        nlohmann::json extra = EndingPieces();
        extra.push_back(
            nlohmann::json::parse(R"({"name": "AppEvents", "components": [{"type": "AppEventsManager"}]})"));
        s.w.Load("EndingScene", StoryScene("ENDING", kEnding, extra));
        s.w.t.Step(2);
        EXPECT_EQ(s.w.settings().GetInt("ENDINGSAVE", 9), 1);
        // Waiting for the music also gives the second run some frames in which a repeated event
        // would be written, before the file is read.
        ASSERT_TRUE(s.w.StepUntil([&] { return SoundManager::Instance(s.w.world()).lastBgm == "end"; }));
        // The file is kept over both runs, so a single id after the second run means that nothing
        // was added.
        EXPECT_EQ(AnalyticsIds(dir.path()), (std::vector<std::string>{"ending"}));
    }
}

}  // namespace
}  // namespace soramine::appflowtest
