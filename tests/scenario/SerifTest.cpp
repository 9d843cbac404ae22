// The standalone text maker: blocks found by label prefix in the scene's own sheet, its own end
// markers, and colour (column 7) and size (column 9) carried across rows and calls.
#include "scenario/Serif.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scenario/ScenarioClasses.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"

namespace soramine {
namespace {

using ::testing::ElementsAre;

// Stands in for whoever waits on the completion event; the tests read how many times it fired.
struct Counter : eng::Tracked {
    int count = 0;
    void Count() { ++count; }
};

class SerifTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScenarioClasses(t_->classes());
        // The sheet entry is named after the scene: scene Stage7 reads "CSV/Stage7", so the name
        // here and the scene name in Load must change together.
        pack_.Add("CSV/Stage7",
                  "前置き,,,,,,無関係,,,\n"
                  "導入A,,,,,,最初,aaaaaa,,18\n"
                  ",,,,,,二番目\n"
                  "wait1\n"
                  "ミニゲーム1クリア,,,,,,ミニ行,,,\n"
                  "ステージクリアです,,,,,,,,,\n"
                  "後半,,,,,,後,,,\n"
                  "終了です,,,,,,,,,\n");
        t_->SetAssets(pack_.Open());
        t_.Load(R"({"objects": [{"name": "Maker", "components": [{"type": "Serif"}]}]})", "Stage7");
        maker().MakeCompleteHandler.Add(&done_, &Counter::Count);
    }

    Serif& maker() { return t_.Get<Serif>("Maker"); }

    eng::TestWorld t_;
    eng::test::PackFixture pack_;
    Counter done_;
};

// "導入" matches the label "導入A" by prefix. The second row leaves colour and size blank and inherits
// aaaaaa and 18. The mini-game marker row does not end this block, but the stage-clear row does,
// and it is queued as the bare marker text without its trailing "です".
TEST_F(SerifTest, ABlockRunsFromAPrefixMatchToItsMarker) {
    maker().Make("導入");
    EXPECT_THAT(maker().dialogueLines,
                ElementsAre("<size=18><color=aaaaaa>最初</color></size>",
                            "<size=18><color=aaaaaa>二番目</color></size>", "wait1",
                            "<size=18><color=aaaaaa>ミニ行</color></size>", "ステージクリア"));
    // Positions are zero-based sheet rows, so the block that begins on the second row gives 1 to
    // 5, in step with dialogueLines.
    EXPECT_THAT(maker().nowposLines, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(done_.count, 1);
}

TEST_F(SerifTest, StyleCarriesOverFromEarlierCallsAndStartsEmpty) {
    maker().Make("後半");
    // No styled row has been read yet, so the tags come out with empty values. The closing "終了です"
    // row ends the block without being queued.
    EXPECT_THAT(maker().dialogueLines, ElementsAre("<size=><color=>後</color></size>"));
    maker().Make("導入");
    maker().Make("後半");
    EXPECT_THAT(maker().dialogueLines, ElementsAre("<size=18><color=aaaaaa>後</color></size>"));
    // Each Make replaces the previous queue instead of appending to it: row 6 alone remains,
    // although the call before had queued five rows.
    EXPECT_THAT(maker().nowposLines, ElementsAre(6));
    EXPECT_EQ(done_.count, 3);
}

TEST_F(SerifTest, AMissingBlockOrSheetQueuesNothingAndStillCompletes) {
    maker().Make("導入");
    // The earlier successful call matters: it leaves lines in the queue, so the empty result shows
    // that a failed search clears them too.
    maker().Make("ない");
    EXPECT_TRUE(maker().dialogueLines.empty());
    EXPECT_TRUE(t_.Logged("CSVにないが見つかりません"));

    t_.Load(R"({"objects": [{"name": "Maker", "components": [{"type": "Serif"}]}]})", "Stage8");
    Counter other;
    maker().MakeCompleteHandler.Add(&other, &Counter::Count);
    maker().Make("導入");
    EXPECT_TRUE(maker().dialogueLines.empty());
    EXPECT_TRUE(t_.Logged("Serif: sheet \"CSV/Stage8\" read as empty"));
    // Completion still fires for an unreadable sheet, so a listener waiting for it does not hang.
    EXPECT_EQ(other.count, 1);
}

}  // namespace
}  // namespace soramine
