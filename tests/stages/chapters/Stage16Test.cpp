// Chapter 16's room played on its own scene and sheet: her hospital room while she sleeps. The
// basin wets the cloth and washes the vase, a tenth of a second before the washed thing comes
// back; the stains go in any order, and the room is clean at whichever task comes last.
#include "stages/chapters/Stage16.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kRoom = "UI/Screen/Screen_07/";
constexpr const char* kWash = "UI/UpWindow/Wash/";
constexpr const char* kVase = "UI/UpWindow/Flower/";

void PlayOpening(StageWorld& w) {
    w.Start("Stage16");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

void Tap(StageWorld& w, const std::string& path, double wait = 0.3) {
    w.t.Tap(path);
    w.t.Run(wait);
}

void CloseWindow(StageWorld& w) {
    Tap(w, "UI/UpWindow/closebtn", 0.5);
}

// The item in the bar box `box`, selected by one tap.
void Select(StageWorld& w, int box, const std::string& item) {
    Tap(w, "UI/Itembox/box" + std::to_string(box) + "/" + item);
}

bool InBar(StageWorld& w, int box, const std::string& item) {
    return w.Active("UI/Itembox/box" + std::to_string(box) + "/" + item);
}

// The basin: water on, the bar's `item` in box `box` selected (none for -1), water off.
void WashAtTheBasin(StageWorld& w, int box, const std::string& item) {
    Tap(w, std::string(kRoom) + "Basin", 0.5);
    ASSERT_TRUE(w.Active("UI/UpWindow/Wash"));
    Tap(w, std::string(kWash) + "wash_off");
    ASSERT_TRUE(w.Active(std::string(kWash) + "wash_on"));
    if (box >= 0) Select(w, box, item);
    w.t.Tap(std::string(kWash) + "wash_on");
}

// The dry cloth into box 0, wetted: the wet one in box 0, the close-up window shut.
void WetTheCloth(StageWorld& w) {
    Tap(w, std::string(kRoom) + "cloth");
    ASSERT_TRUE(w.ReadToEnd());
    CloseWindow(w);
    WashAtTheBasin(w, 0, "cloth");
    w.t.Run(0.3);
    ASSERT_TRUE(w.ReadToEnd());
    CloseWindow(w);
    ASSERT_TRUE(InBar(w, 0, "cloth2"));
}

// The dirty vase taken, washed and set back, the clean one in box `box` on the way.
void PutTheVaseBack(StageWorld& w, int box) {
    Tap(w, std::string(kRoom) + "Flower01_Obj", 0.5);
    Tap(w, std::string(kVase) + "flower17_1");
    ASSERT_TRUE(w.ReadToEnd());
    CloseWindow(w);
    WashAtTheBasin(w, box, "flower17_1");
    w.t.Run(0.3);
    ASSERT_TRUE(w.ReadToEnd());
    CloseWindow(w);
    Tap(w, std::string(kRoom) + "Flower01_Obj", 0.5);
    Select(w, box, "flower17_2");
    Tap(w, std::string(kVase) + "flower_base");
}

TEST(Stage16, OpensInHerRoomWhileSheSleepsAfterTheDoctorsWords) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage16");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    w.t.Run(0.2);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 6);
    EXPECT_EQ(w.t.Get<eng::SpriteRenderer>(std::string(kRoom) + "Flower01_Obj").sprite(),
              "stage16/vase_dirty");
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "『春まで、もつかどうか』"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.Active("UI/Blocker"));
}

// The basin washes only the dirty vase or the dry cloth; water turned off with nothing or with
// anything else in hand changes nothing.
TEST(Stage16, TheBasinWashesOnlyTheDirtyVaseAndTheDryCloth) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    WashAtTheBasin(w, -1, "");
    w.t.Run(0.5);
    EXPECT_FALSE(w.Active(w.serifArea()));
    EXPECT_TRUE(w.Active(std::string(kWash) + "wash_off"));
    CloseWindow(w);

    WetTheCloth(w);
    WashAtTheBasin(w, 0, "cloth2");
    w.t.Run(0.5);
    EXPECT_FALSE(w.Active(w.serifArea()));
    EXPECT_TRUE(InBar(w, 0, "cloth2"));
    EXPECT_FALSE(InBar(w, 1, "cloth2"));
}

TEST(Stage16, TheWashedVaseComesBackATenthOfASecondAfterItsLinesStart) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Tap(w, std::string(kRoom) + "Flower01_Obj", 0.5);
    Tap(w, std::string(kVase) + "flower17_1");
    EXPECT_NE(w.SerifText().find("花瓶を手に取った"), std::string::npos);
    // The vase has left the chest in the room and in the close-up.
    EXPECT_FALSE(w.t.Get<eng::SpriteRenderer>(std::string(kRoom) + "Flower01_Obj").enabled());
    ASSERT_TRUE(w.ReadToEnd());
    CloseWindow(w);
    ASSERT_TRUE(InBar(w, 0, "flower17_1"));

    WashAtTheBasin(w, 0, "flower17_1");
    w.t.Step(3);
    EXPECT_TRUE(w.Active(w.serifArea()));
    EXPECT_FALSE(InBar(w, 0, "flower17_1"));
    EXPECT_FALSE(InBar(w, 0, "flower17_2"));
    w.t.Run(0.1);
    EXPECT_TRUE(InBar(w, 0, "flower17_2"));
    EXPECT_TRUE(w.Active("UI/UpWindow/flower17_2_item"));
    ASSERT_TRUE(TapUntilShown(w, "元気な一輪"));
}

// Each wrong thing gets its one line and changes nothing.
TEST(Stage16, TheWrongThingOnAStainOrOnTheMatOnlyGetsItsLine) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Tap(w, std::string(kRoom) + "cloth");
    ASSERT_TRUE(w.ReadToEnd());
    CloseWindow(w);
    Tap(w, std::string(kRoom) + "Flower01_Obj", 0.5);
    Tap(w, std::string(kVase) + "flower17_1");
    ASSERT_TRUE(w.ReadToEnd());
    CloseWindow(w);

    struct Case {
        int box;           // the bar box selected first, -1 for none
        const char* item;  // its item
        const char* target;
        const char* line;  // "" for no line at all
    };
    const Case cases[] = {
        {-1, "", "UI/Screen/Screen_07/Wall1", "布巾があれば拭けそうだ"},
        {1, "flower17_1", "UI/Screen/Screen_07/Wall2", "布巾があれば拭けそうだ"},
        {0, "cloth", "UI/Screen/Screen_07/Wall3", "乾いた布巾では、しみは落ちない"},
        {0, "cloth", "UI/UpWindow/Flower/flower_base", "花瓶が置いてあった場所だ"},
        {1, "flower17_1", "UI/UpWindow/Flower/flower_base", "花瓶が置いてあった場所だ"},
        {-1, "", "UI/UpWindow/Flower/flower_base", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " with " + c.item);
        const bool onTheMat = std::string(c.target).starts_with("UI/UpWindow");
        if (onTheMat) Tap(w, std::string(kRoom) + "Flower01_Obj", 0.5);
        if (c.box >= 0) Select(w, c.box, c.item);
        w.ClearSounds();
        Tap(w, c.target);
        if (*c.line) {
            EXPECT_NE(w.SerifText().find(c.line), std::string::npos);
            ASSERT_TRUE(w.ReadToEnd());
        } else {
            EXPECT_FALSE(w.Active(w.serifArea()));
        }
        EXPECT_EQ(w.Played("kirari"), 0);
        EXPECT_TRUE(w.Active(c.target));
        EXPECT_TRUE(InBar(w, 0, "cloth"));
        EXPECT_TRUE(InBar(w, 1, "flower17_1"));
        if (onTheMat) CloseWindow(w);
        // Deselect for the next case: the bar's selection is cleared by shutting the window.
        w.t.Get<Stage16>("STAGE16").itemcontroller->InitItem();
    }
    EXPECT_EQ(w.t.Get<Stage16>("STAGE16").wallcnt, 0);
    EXPECT_FALSE(w.t.Get<Stage16>("STAGE16").isKabinClear);
}

// The vase first, then the stains in another order: the room is clean when the third stain's
// sparkle has faded, and a stain already wiped counts once however often it is tapped.
TEST(Stage16, StainsWipedAfterTheVaseCleanTheRoomAtTheThird) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    WetTheCloth(w);
    PutTheVaseBack(w, 1);
    Stage16& stage = w.t.Get<Stage16>("STAGE16");
    EXPECT_TRUE(stage.isKabinClear);
    EXPECT_FALSE(stage.isAllWall);
    EXPECT_TRUE(w.Active(std::string(kVase) + "flower17_2"));
    EXPECT_EQ(w.t.Get<eng::SpriteRenderer>(std::string(kRoom) + "Flower01_Obj").sprite(),
              "stage16/vase_clean");
    EXPECT_NE(w.SerifText().find("花瓶を元の場所に戻した"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.Active("UI/Blocker"));
    CloseWindow(w);

    Select(w, 0, "cloth2");
    w.ClearSounds();
    for (const char* stain : {"Wall3", "Wall1"}) {
        Tap(w, std::string(kRoom) + stain);
        Tap(w, std::string(kRoom) + stain);  // during its sparkle: no second count
    }
    w.t.Run(2.0);
    EXPECT_EQ(stage.wallcnt, 2);
    EXPECT_EQ(w.Played("kirari"), 2);
    EXPECT_FALSE(w.Active(w.serifArea()));
    EXPECT_EQ(w.world().FindPath(std::string(kRoom) + "Wall3"), nullptr);

    Tap(w, std::string(kRoom) + "Wall2");
    EXPECT_TRUE(w.Active(std::string(kRoom) + "Wall2/shine"));
    EXPECT_FALSE(stage.isAllWall);
    w.t.Run(1.8);
    EXPECT_TRUE(stage.isAllWall);
    EXPECT_EQ(stage.wallcnt, 3);
    EXPECT_NE(w.SerifText().find("壁のしみも消えて"), std::string::npos);
    EXPECT_TRUE(w.Active("UI/Blocker"));
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage16_Mini1");
}

// A stain whose sparkle is missing from the scene still goes and counts at once, so the room
// can be finished.
TEST(Stage16, AStainWithoutItsSparkleStillCounts) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    WetTheCloth(w);
    w.world().Destroy(&w.t.Object(std::string(kRoom) + "Wall2/shine"));
    w.t.Step();
    Select(w, 0, "cloth2");
    Tap(w, std::string(kRoom) + "Wall2");
    EXPECT_EQ(w.t.Get<Stage16>("STAGE16").wallcnt, 1);
    EXPECT_EQ(w.Played("kirari"), 1);
    EXPECT_EQ(w.world().FindPath(std::string(kRoom) + "Wall2"), nullptr);
}

}  // namespace
}  // namespace soramine::stagetest
