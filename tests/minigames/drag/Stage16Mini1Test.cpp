// Chapter 16's photo wiping, a wipe game: 51 side-to-side sweeps clear the dust and the chapter a
// second later; a block ending at row 12 clears it at once with the music lowered. Whichever
// comes first, the chapter is cleared once.
#include "minigames/drag/Stage16_Mini1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kCloth = "UI/Screen/Screen_08/Brushi";
constexpr const char* kDusty = "UI/Screen/Screen_08/Picture1";
// Across the photo, inside the cloth's clamp.
constexpr float kLeft = -120, kRight = 120, kY = 50;

Stage16_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage16_Mini1>("STAGE16_MINI1");
}

eng::Vec2 Local(StageWorld& w, const char* path) {
    return w.t.Object(path).transform().localPosition.xy();
}

void FinishedRow(StageWorld& w, int row) {
    w.world().SendMessage("STAGE16_MINI1", "SerifShowFinishrow", eng::Arg{row});
}

TEST(Stage16Mini1, StartsOnViewSevenWithItsMusicAndTheClothOverThePhoto) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage16_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 7);
    EXPECT_EQ(w.world().FindPath("UI/ChapterWindow"), nullptr);
    EXPECT_EQ(Local(w, kCloth), (eng::Vec2{141, 129}));
    EXPECT_FLOAT_EQ(Game(w).alpha, 0.02f);
    EXPECT_EQ(WipeGame::SweepsToWin(Stage16_Mini1::Design().step), 51);

    // The cloth keeps to the photo: its clamp, and up and down never counts.
    Finger finger(w.t, kCloth);
    finger.Down();
    for (int i = 0; i < 5; ++i) {
        finger.To({0, -300});
        finger.To({0, 300});
    }
    EXPECT_FLOAT_EQ(Game(w).MoveCnt, 0);
    finger.To({-400, -400});
    EXPECT_EQ(Local(w, kCloth), (eng::Vec2{-137, -35}));
    finger.To({400, 400});
    EXPECT_EQ(Local(w, kCloth), (eng::Vec2{141, 129}));
    EXPECT_FLOAT_EQ(Game(w).MoveCnt, 0.04f);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Image>(kDusty).color().a, 0.96f);
}

TEST(Stage16Mini1, FiftyOneSweepsWipeThePhotoAndClearTheChapterASecondLater) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage16_Mini1");
    Finger finger(w.t, kCloth);
    finger.Down();
    finger.Sweeps(49, kLeft, kRight, kY);  // the way from its rest to the left is the first
    EXPECT_FALSE(Game(w).won());
    finger.Sweeps(1, kLeft, kRight, kY);
    EXPECT_TRUE(Game(w).won());
    EXPECT_LT(w.t.Get<eng::Image>(kDusty).color().a, 1e-4f);
    w.t.Run(0.5);
    EXPECT_EQ(Local(w, kCloth), (eng::Vec2{141, 129}));
    EXPECT_EQ(w.StageClearFlag(16), 9);
    w.t.Run(0.6);
    EXPECT_EQ(w.StageClearFlag(16), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    finger.Up();
}

// No block plays in this scene; should one ever end at row 12, the chapter clears at once with
// the music lowered, and only once, whatever came before or comes after.
TEST(Stage16Mini1, ABlockEndingAtRowTwelveClearsAtOnceAndOnlyOnce) {
    struct Case {
        const char* name;
        int sweepsBefore;  // counted before the block ends
        int row;
        int sweepsAfter;
        int clearAtOnce;  // the chapter's clear flag right after the block's end
        float musicAfter;
    };
    const Case cases[] = {
        {"RowTwelveAtTheStart", 0, 12, 51, 1, 0.1f},
        {"RowTwelveMidWay", 20, 12, 31, 1, 0.1f},
        {"AnotherRowDoesNothing", 0, 11, 0, 9, 0.5f},
        {"RowTwelveAfterTheWin", 51, 12, 0, 9, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageWorld w{StageWorld::GameData{}};
        w.Start("Stage16_Mini1");
        w.t.Run(0.5);
        Finger finger(w.t, kCloth);
        finger.Down();
        if (c.sweepsBefore > 0) finger.Sweeps(c.sweepsBefore, kLeft, kRight, kY);
        w.ClearSounds();
        FinishedRow(w, c.row);
        EXPECT_EQ(w.StageClearFlag(16), c.clearAtOnce);
        EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, c.musicAfter);
        if (c.sweepsAfter > 0) finger.Sweeps(c.sweepsAfter, kLeft, kRight, kY);
        finger.Up();
        w.t.Run(3.0);
        const bool everCleared = c.row == 12 || c.sweepsBefore + c.sweepsAfter >= 51;
        EXPECT_EQ(w.StageClearFlag(16), everCleared ? 1 : 9);
        EXPECT_EQ(w.Played("result"), everCleared ? 1 : 0);
        EXPECT_EQ(w.Active("UI/ResultWindow/NextBtn"), everCleared);
        EXPECT_EQ(w.world().activeSceneName(), "Stage16_Mini1");
    }
}

}  // namespace
}  // namespace soramine::stagetest
