// Chapter 18's room played on its own scene and sheet: it opens in the living room, her paint
// box's lid opens once and stays open, a block ending after `Sendclear` leaves for the painting as
// the stage-clear row does, and a `LocationMove` finds no hospital view in the flat.
#include "stages/chapters/Stage18.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kPaints = "UI/UpWindow/paints_item";

void PlayOpening(StageWorld& w) {
    w.Start("Stage18");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

Stage18& Script(StageWorld& w) {
    return w.t.Get<Stage18>("STAGE18");
}

TEST(Stage18, OpensInTheLivingRoomWithItsMusicAndTheFirstBlock) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage18");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    w.t.Run(0.5);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 0);
    CloseChapterCard(w);
    EXPECT_NE(w.SerifText().find("結婚式"), std::string::npos);
    ASSERT_TRUE(TapUntilShown(w, "五つの色のダイヤル"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(Script(w).isSucces);
}

// The lid opens at the first tap on the box only: the box stops taking taps, the note inside
// shows, and a second tap (the bar's own "ItemUse" may send it on) plays nothing again.
TEST(Stage18, ThePaintBoxOpensItsLidOnlyTheFirstTime) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    eng::GameObject& box = w.t.Object(kPaints);
    const std::string detail = std::string(kPaints) + "/detail";
    w.t.Get<ItemController>("Controller/ItemController").UpWindowOpen(&box);
    w.t.Run(0.3);
    ASSERT_TRUE(w.Active(kPaints));
    EXPECT_FALSE(w.Active(detail));
    w.ClearSounds();
    w.t.Tap(kPaints);
    w.t.Run(0.3);
    EXPECT_TRUE(w.Active(detail));
    EXPECT_TRUE(Script(w).isSucces);
    EXPECT_FALSE(w.t.Get<eng::Image>(kPaints).raycastTarget());
    EXPECT_EQ(w.Played("decision28"), 1);
    w.t.Object(detail).SetActive(false);
    Script(w).OnPointerDownOpenPaintsEvent(&box);
    w.t.Run(0.3);
    EXPECT_EQ(w.Played("decision28"), 1);
    EXPECT_FALSE(w.Active(detail));
}

// `Sendclear` only records; the block's end then leaves for the painting. Without it the same
// block ends and the room stays.
TEST(Stage18, SendclearAtABlockEndLeavesForThePainting) {
    struct Case {
        bool sendclear;
        const char* sceneAfter;
    };
    for (const Case c : {Case{true, "Stage18_Mini1"}, Case{false, "Stage18"}}) {
        SCOPED_TRACE(c.sendclear);
        StageWorld w{StageWorld::GameData{}};
        PlayOpening(w);
        if (c.sendclear) Script(w).Sendclear();
        w.t.Get<GameController>("Controller/GameController").SerifShow("冷蔵庫の写真");
        w.t.Run(0.5);
        EXPECT_NE(w.SerifText().find("テープ"), std::string::npos);
        ASSERT_TRUE(w.ReadToEnd());
        EXPECT_FALSE(Script(w).isSendclear);
        w.t.Run(3.0);
        EXPECT_EQ(w.world().activeSceneName(), c.sceneAfter);
    }
}

// The event goes to view 6, the hospital; the flat has views 0 to 3, so nothing moves.
TEST(Stage18, LocationMoveFindsNoHospitalInTheFlatAndLeavesTheRoomAsItIs) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Script(w).LocationMove();
    w.t.Run(2.0);
    auto& screen = w.t.Get<ScreenController>("UI/Screen");
    EXPECT_EQ(screen.now_screen, 0);
    EXPECT_EQ(w.t.Object("UI/Screen/Screen_01").transform().localPosition.x, 0);
    EXPECT_TRUE(w.t.Logged("no view 6"));
    EXPECT_EQ(w.world().activeSceneName(), "Stage18");
}

}  // namespace
}  // namespace soramine::stagetest
