// Chapter 21's room played on its own scene and sheet: it opens in her hospital room with the four
// CDs in the bar; each placement takes the disc named out of the bar (and nothing else), a wrong
// order's "CDNG" gives every disc back only once it has been read, and a tap on her holds input.
#include "stages/chapters/Stage21.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "stages/objects/hospital/Tana.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kShelf = "UI/UpWindow/UpTana";

Stage21& Script(StageWorld& w) {
    return w.t.Get<Stage21>("STAGE21");
}

std::string Disc(const char* season, int box) {
    return "UI/Itembox/box" + std::to_string(box) + "/" + season + "_photo";
}

bool AllDiscsInTheBar(StageWorld& w) {
    return w.Active(Disc("spring", 0)) && w.Active(Disc("summer", 1)) && w.Active(Disc("autumn", 2)) &&
           w.Active(Disc("winter", 3));
}

TEST(Stage21, OpensInHerRoomWithTheFourDiscsInTheBar) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage21");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    w.t.Run(0.2);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 6);
    EXPECT_TRUE(AllDiscsInTheBar(w));
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "聞いた順番に"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.Active("UI/Blocker"));
}

// Only the disc a slot names leaves the bar: another name or an empty one (a slot tapped with
// something else selected) takes nothing; the reset brings back every one.
TEST(Stage21, APlacementTakesOnlyTheDiscItNamesAndTheResetBringsThemAllBack) {
    struct Case {
        const char* name;
        const char* gone;  // nullptr: every disc stays
    };
    const Case cases[] = {
        {"spring_photo", "spring"},
        {"summer_photo", "summer"},
        {"autumn_photo", "autumn"},
        {"winter_photo", "winter"},
        {"", nullptr},
        {"スマホ", nullptr},
        {"atumn_photo", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageWorld w{StageWorld::GameData{}};
        w.Start("Stage21");
        w.t.Step(2);
        Stage21& s = Script(w);
        s.OnBox3Event(c.name);
        const char* seasons[] = {"spring", "summer", "autumn", "winter"};
        for (int box = 0; box < 4; ++box) {
            const bool gone = c.gone && std::string(c.gone) == seasons[box];
            EXPECT_EQ(w.Active(Disc(seasons[box], box)), !gone) << seasons[box];
        }
        s.OnResetEvent();
        EXPECT_TRUE(AllDiscsInTheBar(w));
    }
}

// "CDNG" names SendNg: the hollows are emptied and the discs come back when the block has been
// read, not while it shows; the bar, frozen by the shelf's verdict, is usable again then.
TEST(Stage21, AWrongOrderGivesTheDiscsBackOnceCdngHasBeenRead) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage21");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/Screen/Screen_07/Tana");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kShelf));
    ASSERT_TRUE(w.ReadToEnd());
    const char* seasons[] = {"spring", "summer", "autumn", "winter"};
    for (int slot = 1; slot <= 4; ++slot) {
        w.t.Tap(Disc(seasons[slot - 1], slot - 1));
        w.t.Run(0.3);
        w.t.Tap(std::string(kShelf) + "/slot" + std::to_string(slot));
        w.t.Run(0.3);
    }
    Tana& tana = w.t.Get<Tana>(kShelf);
    EXPECT_EQ(tana.SetCnt, 4);
    ASSERT_NE(w.SerifText().find("ちがうよ"), std::string::npos);
    EXPECT_FALSE(w.Active(Disc("spring", 0)));
    EXPECT_FALSE(w.Active(Disc("winter", 3)));
    ASSERT_TRUE(TapUntilShown(w, "並べ直そう"));
    EXPECT_TRUE(Script(w).isSendNg);
    EXPECT_FALSE(w.Active(Disc("spring", 0))) << "the discs come back only at the block's end";
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(Script(w).isSendNg);
    EXPECT_EQ(tana.SetCnt, 0);
    EXPECT_TRUE(AllDiscsInTheBar(w));
    EXPECT_TRUE(w.Active(kShelf));
    EXPECT_EQ(w.world().activeSceneName(), "Stage21");
}

TEST(Stage21, HerTapHoldsInputAndGivesTheClue) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage21");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    Script(w).WomanTap();
    w.t.Step();
    EXPECT_FALSE(w.t.Object("EventSystem").activeSelf());
    w.t.Run(0.5);
    EXPECT_TRUE(w.t.Object("EventSystem").activeSelf());
    EXPECT_NE(w.SerifText().find("最初は秋"), std::string::npos);
}

}  // namespace
}  // namespace soramine::stagetest
