// Chapter 4's tidying: each tap takes a thing away with its sparkle, the face-down photo stand
// stands up, and the seventh thing, in whatever order, goes on into the room.
#include "minigames/tap/Stage4_Mini1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"

#include "tests/stages/support/StageWorld.h"
#include "ui/myFade.h"

namespace soramine::stagetest {
namespace {

const std::string kField = "UI/Screen/Screen_08/";

Stage4_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage4_Mini1>("STAGE4_MINI1");
}

// The chapter card, then "ノベル1": the room is free to tidy.
void Open(StageWorld& w) {
    w.Start("Stage4_Mini1");
    w.t.Run(2.6);
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.0);
    ASSERT_TRUE(w.ReadToEnd());
}

void Tidy(StageWorld& w, std::string_view item) {
    w.t.Tap(kField + std::string(item));
    w.t.Run(0.3);
}

TEST(Stage4Mini1, ATapTakesTheThingAwayWithItsSparkleWhichThenFades) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    w.t.Tap(kField + "book");
    w.t.Step();
    EXPECT_EQ(w.world().FindPath(kField + "book"), nullptr);
    EXPECT_TRUE(w.Active(kField + "book_shine"));
    EXPECT_TRUE(Game(w).isshines[0]);
    EXPECT_EQ(w.Played("kirari"), 1);
    EXPECT_EQ(Game(w).GomiCount, 1);
    // Only that sparkle; it fades out and its fade is taken off.
    EXPECT_FALSE(w.Active(kField + "gomi_shine"));
    w.t.Run(1.0);
    EXPECT_FALSE(Game(w).isshines[0]);
    EXPECT_EQ(w.t.Object(kField + "book_shine").GetComponent<myFade>(), nullptr);
}

TEST(Stage4Mini1, TheFaceDownPhotoStandsUpAgain) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    EXPECT_FALSE(w.Active(kField + "picture01"));
    Tidy(w, "picture02");
    EXPECT_TRUE(w.Active(kField + "picture01"));
    EXPECT_EQ(w.world().FindPath(kField + "picture02"), nullptr);
}

TEST(Stage4Mini1, TheSeventhThingInAnyOrderGoesOnIntoTheRoom) {
    const std::vector<std::vector<std::string_view>> orders = {
        {Stage4_Mini1::kItems.begin(), Stage4_Mini1::kItems.end()},
        {"picture02", "phone", "towei_orange", "gomi", "towei_white", "petbottle", "book"},
    };
    for (const auto& order : orders) {
        StageWorld w{StageWorld::GameData{}};
        Open(w);
        for (std::size_t i = 0; i + 1 < order.size(); ++i)
            Tidy(w, order[i]);
        w.t.Run(2.0);
        EXPECT_EQ(w.world().activeSceneName(), "Stage4_Mini1");
        Tidy(w, order.back());
        w.t.Run(2.5);
        EXPECT_EQ(w.world().activeSceneName(), "Stage4");
        EXPECT_EQ(w.StageClearFlag(4), 9);
    }
}

TEST(Stage4Mini1, AThingOutsideTheListIsTakenButLightsNoSparkle) {
    EXPECT_EQ(Stage4_Mini1::ItemIndex("book"), 0);
    EXPECT_EQ(Stage4_Mini1::ItemIndex("picture02"), 6);
    EXPECT_EQ(Stage4_Mini1::ItemIndex("she"), -1);
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage4_Mini1");
    Game(w).DeleteObj(&w.t.Object(kField + "she"));
    w.t.Step();
    EXPECT_EQ(Game(w).isshines, (std::array<bool, Stage4_Mini1::kItemCount>{}));
    EXPECT_EQ(Game(w).GomiCount, 1);
}

}  // namespace
}  // namespace soramine::stagetest
