// Chapter 15's room played on its own scene and sheet: the camera and its battery from her chest,
// the camera refused while the battery is empty, the night on the charger, the charged battery and
// the camera made whole, which ends the room.
#include "stages/chapters/Stage15.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kRoom = "UI/Screen/Screen_07";
constexpr const char* kChest = "UI/UpWindow/Chest07_up";
constexpr const char* kPlug = "UI/UpWindow/Plug_up";
constexpr const char* kCamera = "UI/UpWindow/camera_item";

void PlayOpening(StageWorld& w) {
    w.Start("Stage15");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

// Camera and battery from the top drawer, each read to its end.
void TakeCameraAndBattery(StageWorld& w) {
    w.t.Tap(std::string(kRoom) + "/Chest07");
    w.t.Run(0.5);
    w.t.Tap(std::string(kChest) + "/Chest07_Close");
    w.t.Run(0.5);
    w.t.Tap(std::string(kChest) + "/Chest07_TOP_Open/camera");
    w.t.Run(0.5);
    ASSERT_TRUE(w.ReadToEnd());
    ASSERT_TRUE(w.Active("UI/Itembox/box0/camera"));
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.5);
    w.t.Tap(std::string(kRoom) + "/Chest07");  // the drawer is still open
    w.t.Run(0.5);
    w.t.Tap(std::string(kChest) + "/Chest07_TOP_Open/battery");
    w.t.Run(0.5);
    ASSERT_TRUE(w.ReadToEnd());
    ASSERT_TRUE(w.Active("UI/Itembox/box1/battery"));
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.5);
}

// Tapped once the icon is selected, twice its close-up opens.
void OpenCameraCloseUp(StageWorld& w) {
    w.t.Tap("UI/Itembox/box0/camera");
    w.t.Run(0.3);
    w.t.Tap("UI/Itembox/box0/camera");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kCamera));
    ASSERT_TRUE(w.ReadToEnd());
}

// The battery selected and put on the charger: the night starts at the block's end.
void ChargeTheBattery(StageWorld& w) {
    w.t.Tap("UI/Itembox/box1/battery");
    w.t.Run(0.3);
    w.t.Tap(std::string(kRoom) + "/Plug");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kPlug));
    w.t.Tap(std::string(kPlug) + "/batteryarea");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(std::string(kPlug) + "/battery"));
    EXPECT_NE(w.SerifText().find("充電器に差しこむ"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
}

TEST(Stage15, OpensInHerRoomWithoutMoveButtons) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage15");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    w.t.Run(0.5);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 6);
    EXPECT_FALSE(w.Active("UI/MoveArea/LeftBtn"));
    EXPECT_FALSE(w.Active("UI/MoveArea/RightBtn"));
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "上の引き出し"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.Active("UI/Blocker"));
}

// Before the night the camera will not start, whichever of its things is selected; nothing is
// used up. With nothing selected the tap does nothing at all.
TEST(Stage15, TheCameraWithAnEmptyBatteryIsRefused) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    TakeCameraAndBattery(w);
    OpenCameraCloseUp(w);  // the camera is selected
    w.t.Tap(kCamera);
    w.t.Run(0.5);
    EXPECT_NE(w.SerifText().find("電源が入らない"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());

    w.t.Tap("UI/Itembox/box1/battery");  // the battery selected instead
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kCamera));
    w.t.Tap(kCamera);
    w.t.Run(0.5);
    EXPECT_NE(w.SerifText().find("電源が入らない"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active("UI/Itembox/box0/camera"));
    EXPECT_TRUE(w.Active("UI/Itembox/box1/battery"));

    // Nothing selected (as after an item has been used): the tap does nothing.
    w.t.Get<ItemController>("Controller/ItemController").ItemFocusObj.reset();
    w.t.Tap(kCamera);
    w.t.Run(0.5);
    EXPECT_FALSE(w.Active(w.serifArea()));
    EXPECT_FALSE(w.Active("UI/Blocker"));
    EXPECT_EQ(w.world().activeSceneName(), "Stage15");
}

// The night: the cover comes up over everything, the close button goes, the cover goes again and
// the morning's block starts. Until then the battery on the charger cannot be taken.
TEST(Stage15, TheNightChargesTheBattery) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    TakeCameraAndBattery(w);
    ChargeTheBattery(w);
    auto& stage = w.t.Get<Stage15>("STAGE15");
    EXPECT_TRUE(w.Active("UI/BlackBg"));
    EXPECT_FALSE(stage.isBatteryMax);
    stage.BatteryGet(nullptr);
    w.t.Run(0.3);
    EXPECT_TRUE(w.Active(std::string(kPlug) + "/battery"));
    EXPECT_FALSE(w.Active("UI/Itembox/box0/battery2") || w.Active("UI/Itembox/box1/battery2"));

    // 0.01 a frame: dark after about 100 frames, then a second, then light again.
    w.t.Run(2.0);
    const auto& black = w.t.Get<eng::Image>("UI/BlackBg");
    EXPECT_GT(black.color().a, 0.95f);
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_FALSE(w.Active(w.serifArea()));
    w.t.Run(2.8);
    EXPECT_TRUE(stage.isBatteryMax);
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_NE(w.SerifText().find("朝の光"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(0.1);
    EXPECT_EQ(w.world().Find("UI/BlackBg"), nullptr);

    // Now the battery comes off the charger as the charged one.
    w.t.Tap(std::string(kPlug) + "/battery");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active("UI/Itembox/box1/battery2"));
    EXPECT_TRUE(w.Active("UI/UpWindow/battery2_item"));
    EXPECT_EQ(w.world().Find(std::string(kPlug) + "/battery"), nullptr);
    EXPECT_NE(w.SerifText().find("充電の済んだ"), std::string::npos);
}

TEST(Stage15, TheChargedBatteryMakesTheCameraWholeAndEndsTheRoom) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    TakeCameraAndBattery(w);
    ChargeTheBattery(w);
    w.t.Run(5.0);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap(std::string(kPlug) + "/battery");
    w.t.Run(0.5);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.5);
    OpenCameraCloseUp(w);
    w.ClearSounds();
    w.t.Tap(kCamera);
    w.t.Run(0.5);
    EXPECT_EQ(w.Played("decision28"), 1);
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    EXPECT_TRUE(w.Active("UI/Blocker"));
    EXPECT_EQ(w.world().Find("Hiddenbox/camera"), nullptr);
    EXPECT_EQ(w.world().Find("UI/Itembox/box0/camera"), nullptr);
    EXPECT_EQ(w.world().Find("UI/Itembox/box1/battery2"), nullptr);
    EXPECT_NE(w.SerifText().find("ぱっと明るく"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage15_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
