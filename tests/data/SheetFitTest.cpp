// Every line of every sheet, laid out with the game's own Japanese font in the text box that shows
// it, must fit that box: the story rows in the text window, the hint rows in the hint window. A
// row that overflows fails naming its sheet, its block label and the line.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "audio/AudioClasses.h"
#include "core/CoreClasses.h"
#include "engine/text/RichText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/FlowClasses.h"
#include "minigames/MinigameClasses.h"
#include "platform/render/FontFaces.h"
#include "platform/render/FontLocator.h"
#include "platform/render/TextLayout.h"
#include "progress/ProgressClasses.h"
#include "scenario/CSVReader.h"
#include "scenario/ScenarioClasses.h"
#include "scenario/SerifController.h"
#include "services/ServicesClasses.h"
#include "stages/StageClasses.h"
#include "stages/objects/StageObjectClasses.h"
#include "tests/support/TestWorld.h"
#include "ui/UiClasses.h"

namespace {

namespace fs = std::filesystem;
using soramine::CSVReader;

// Rooted in a path fixed at compile time, so the sheets are found whatever folder the test is
// started from.
const fs::path kData = fs::path(SORAMINE_SOURCE_DIR) / "data";

// The box a line is laid out in, as the scene gives it.
struct Box {
    // BoxOf overwrites all four values, so these defaults never reach a measurement.
    float width = 0, height = 0, fontSize = 20, lineSpacing = 1.0f;
};

// Loads the scene into a world that lives only for this call and copies four numbers out, so the
// returned Box does not depend on that world. The object at `path` must carry both a RectTransform
// and a Text, since neither lookup is checked.
Box BoxOf(const std::string& scene, const std::string& path) {
    eng::TestWorld t{kData};
    eng::ClassRegistry& registry = t->classes();
    // Registration comes before LoadScene, so that the classes are known when the scene's
    // components are built.
    soramine::RegisterCoreClasses(registry);
    soramine::RegisterScenarioClasses(registry);
    soramine::RegisterProgressClasses(registry);
    soramine::RegisterFlowClasses(registry);
    soramine::RegisterAudioClasses(registry);
    soramine::RegisterUiClasses(registry);
    soramine::RegisterServicesClasses(registry);
    soramine::RegisterStageClasses(registry);
    soramine::RegisterStageObjectClasses(registry);
    soramine::RegisterMinigameClasses(registry);
    t.LoadScene(scene);
    eng::GameObject& label = t.Object(path);
    Box box;
    const eng::Vec2 size = label.GetComponent<eng::RectTransform>()->size();
    box.width = size.x, box.height = size.y;
    box.fontSize = label.GetComponent<eng::Text>()->fontSize();
    box.lineSpacing = label.GetComponent<eng::Text>()->lineSpacing();
    return box;
}

// Binary mode keeps the bytes as stored, with no newline translation. A file that cannot be opened
// gives an empty string and no error; for the hint sheet the closing `measured` check then fails.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SheetFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto face = eng::FontLocator::Find(eng::FontQuery{}, error);
        ASSERT_TRUE(face) << error;
        fonts_ = eng::FontFaces::Open(*face, error);
        ASSERT_TRUE(fonts_) << error;
    }
    // Releases the faces when the suite ends instead of leaving them to static destruction.
    static void TearDownTestSuite() { fonts_.reset(); }

    // How many lines `markup` takes in `box`, and whether they fit its height.
    static eng::TextLayout Layout(const std::string& markup, const Box& box) {
        // The box is centred on the origin: 400 by 100 becomes a rectangle starting at -200, -50.
        // The box's font size is only the base for parsing; size markup in the text can replace it
        // for a run.
        eng::TextDraw draw;
        draw.runs = eng::RichText::Parse(markup, box.fontSize, eng::kWhite);
        draw.local = eng::Rect{-box.width / 2, -box.height / 2, box.width, box.height};
        draw.lineSpacing = 1.2f * box.lineSpacing;  // as the text label draws it
        // Advances are scaled by the run's size, so an advance of 0.5 at size 20 takes 10 units of
        // the width.
        return eng::TextLayout::Build(
            draw, [](char32_t c, float size) { return fonts_->Advance(c) * size; }, fonts_->ascent());
    }
    // Sums the line heights, so mixed sizes are counted line by line; a layout without lines
    // measures 0.
    static float Height(const eng::TextLayout& layout) {
        float height = 0;
        for (const auto& line : layout.lines)
            height += line.height;
        return height;
    }

    // Shared by the tests of the suite and opened once. Layout dereferences it unchecked, so it
    // may only run after SetUpTestSuite has succeeded.
    static inline std::unique_ptr<eng::FontFaces> fonts_;
};

// Compares the whole cell, so "wait1" matches but "wait10" does not. A matching row is skipped
// entirely: its text is not measured and it does not replace the current label.
bool IsMarkerOrPause(std::string_view col0) {
    for (std::string_view marker : {"終了", "ステージクリア", "バッドエンド", "ミニゲーム1クリア",
                                    "ミニゲーム2クリア", "アフターストーリークリア", "wait1", "wait2"}) {
        if (col0 == marker) return true;
    }
    return false;
}

// The style guide's limit: two lines in the text window.
constexpr std::size_t kMaxStoryLines = 2;

TEST_F(SheetFit, EveryStoryLineFitsTheTextWindowInTwoLines) {
    // Measured once, before the loop: the Stage2 window is the yardstick for the rows of each
    // sheet.
    const Box window = BoxOf("Stage2", "UI/SerifLayer/SerifArea/Text");
    int measured = 0;
    for (const auto& entry : fs::directory_iterator(kData / "sheets")) {
        const std::string sheet = entry.path().stem().string();
        if (entry.path().extension() != ".csv" || sheet == "HINT" || sheet == "SAVEDATA") continue;
        const CSVReader::Table rows = CSVReader::ParseCSV(ReadFile(entry.path()));
        // Rows with an empty first column belong to the last label seen. It starts afresh for each
        // sheet, so a failure is never reported under a label of the sheet before.
        std::string label;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string_view col0 = CSVReader::Field(rows[i], 0);
            if (IsMarkerOrPause(col0)) continue;
            if (!col0.empty()) label = std::string(col0);
            const std::string_view text = CSVReader::Field(rows[i], 6);
            if (text.empty()) continue;
            // The row's own size wins; an empty cell falls back to the controller's default, and
            // not to the font size of the scene's label.
            std::string_view size = CSVReader::Field(rows[i], 8);
            if (size.empty()) size = soramine::SerifController::kDefaultSize;
            const std::string markup = soramine::SerifController::MarkUp(size, "#ffffff", text);
            const eng::TextLayout layout = Layout(markup, window);
            ++measured;
            // The half unit of slack absorbs rounding in the summed floats: a window 100 high
            // accepts 100.5. The line count is checked separately, because three lines in a small
            // size could fit the height and still break the limit.
            EXPECT_LE(Height(layout), window.height + 0.5f)
                << sheet << " \"" << label << "\" row " << i + 1 << " overflows the text window: " << text;
            EXPECT_LE(layout.lines.size(), kMaxStoryLines)
                << sheet << " \"" << label << "\" row " << i + 1 << " takes " << layout.lines.size()
                << " lines: " << text;
        }
    }
    // Without this, a folder with no usable rows would pass with nothing checked.
    EXPECT_GT(measured, 0);
}

TEST_F(SheetFit, EveryHintFitsTheHintWindow) {
    // Hints are laid out as written, without MarkUp, so the base size is the one of the hint label
    // itself. Only the height limits them; there is no cap on the number of lines.
    const Box window = BoxOf("Stage2", "UI/HintWindow/ScrollView/Viewport/Content");
    const CSVReader::Table rows = CSVReader::ParseCSV(ReadFile(kData / "sheets" / "HINT.csv"));
    int measured = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view label = CSVReader::Field(rows[i], 0);
        if (!label.starts_with("STAGE")) continue;
        const std::string text(CSVReader::Field(rows[i], 1));
        const eng::TextLayout layout = Layout(text, window);
        ++measured;
        EXPECT_LE(Height(layout), window.height + 0.5f)
            << "HINT \"" << label << "\" takes " << layout.lines.size() << " lines: " << text;
    }
    EXPECT_GT(measured, 0);
}

}  // namespace
