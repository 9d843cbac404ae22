// Chapter 1's room played through its real sheet: the black opening, her waking, the how-to-play
// panel, the bread on the toaster and the hand-over to the dryer game.
#include "stages/chapters/Stage1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/stages/support/StageWorld.h"
#include "ui/myFade.h"

namespace soramine::stagetest {
namespace {

// The cover passes through three checked states: present without a myFade, present with one while
// it fades, and absent from FindPath once the fade has ended.
constexpr const char* kCover = "UI/Screen/Bgblack";

Stage1& Script(StageWorld& w) {
    return w.t.Get<Stage1>("STAGE1");
}

// The chapter card fades in, takes the tap and fades away; then "ノベル1" starts.
void OpenChapter(StageWorld& w) {
    w.t.Run(2.6);
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.0);
    // ASSERT_TRUE returns only from this helper, so after a failure the calling test still runs on
    // and may report follow-on failures.
    ASSERT_TRUE(w.Active("UI/SerifArea"));
}

// Taps on until `text` is the line being shown.
bool TapUntilShown(StageWorld& w, const std::string& text, int maxTaps = 20) {
    // The text is checked before each tap, so a line that is already up is never tapped past.
    for (int i = 0; i < maxTaps; ++i) {
        if (w.SerifText().find(text) != std::string::npos) return true;
        w.t.Tap("UI/SerifArea");
        w.t.Run(0.3);
    }
    // The loop's last tap has not been checked yet; without this look, a line reached by tap
    // number maxTaps would count as missed.
    return w.SerifText().find(text) != std::string::npos;
}

// From the start to the free room: the opening read, the cover gone, "起きる" read, panel closed.
void PlayToFreeRoom(StageWorld& w) {
    OpenChapter(w);
    ASSERT_TRUE(w.ReadToEnd());
    // The second block starts only when the cover's fade has ended, which takes between one and
    // two seconds; with a shorter wait there would be nothing for the next ReadToEnd to read.
    w.t.Run(2.0);
    ASSERT_TRUE(w.ReadToEnd());
    ASSERT_TRUE(w.Active("UI/TutorialView"));
    w.t.Tap("UI/TutorialView/closebtn");
}

TEST(Stage1, TheBlackOpeningFadesIntoTheMorningAndSheWakes) {
    StageWorld w;
    w.Start("Stage1");
    w.t.Step(3);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    EXPECT_EQ(w.Played("erica_short"), 1);
    EXPECT_TRUE(w.Active(kCover));
    EXPECT_FALSE(w.Active("UI/TutorialView"));

    OpenChapter(w);
    EXPECT_NE(w.SerifText().find("目が覚めた"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());

    // The block has ended: the cover fades, and only its end wakes her.
    eng::GameObject* cover = w.world().FindPath(kCover);
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover->GetComponent<myFade>(), nullptr);
    // The flag is already down although the fade has just begun: it marks a request waiting for
    // the block's end, not a fade in progress.
    EXPECT_FALSE(Script(w).isFadebgblack);
    w.t.Run(1.0);
    // Halfway through the wait the cover must still exist, with no new line and no music, which
    // proves that the waking hangs on the fade's end and not on the block's.
    ASSERT_NE(w.world().FindPath(kCover), nullptr);
    EXPECT_FALSE(w.Active("UI/SerifArea"));
    EXPECT_EQ(w.Played("stage_sub2"), 0);

    w.t.Run(1.0);
    EXPECT_EQ(w.world().FindPath(kCover), nullptr);
    // While the waking lines show, the blocker is up and the move button is hidden, so the room
    // cannot be used yet.
    EXPECT_TRUE(w.Active("UI/Blocker"));
    EXPECT_FALSE(w.Active("UI/MoveArea/RightBtn"));
    EXPECT_TRUE(w.Active("UI/SerifArea"));
    EXPECT_NE(w.SerifText().find("寝室のドアが開いて"), std::string::npos);
    eng::GameObject& area = w.t.Object("UI/SerifArea");
    // The waking moves and sizes the text area. EXPECT_FLOAT_EQ allows only a few units in the
    // last place, so these decimals must match the values the script sets.
    EXPECT_FLOAT_EQ(area.transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(area.transform().localPosition.y, -447.2076f);
    EXPECT_FLOAT_EQ(area.GetComponent<eng::RectTransform>()->size().x, 511.9999f);
    EXPECT_FLOAT_EQ(area.GetComponent<eng::RectTransform>()->size().y, 92.86916f);
    EXPECT_TRUE(w.t.Logged("Width: "));
    EXPECT_TRUE(w.t.Logged("Height: "));
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    // The play count alone would not show where the sound went; the clip must also sit on the
    // music channel.
    auto music = w.audio().Clip(eng::AudioDevice::kMusicChannel);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name(), "stage_sub2");
}

TEST(Stage1, TheStoryFlagWaitsForTheBlockEndNotTheRow) {
    StageWorld w;
    w.Start("Stage1");
    OpenChapter(w);
    ASSERT_TRUE(TapUntilShown(w, "カーテンを開けると"));
    // The row naming Sendbgblack is up: recorded, not yet acted on.
    EXPECT_TRUE(Script(w).isFadebgblack);
    EXPECT_EQ(w.t.Object(kCover).GetComponent<myFade>(), nullptr);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(Script(w).isFadebgblack);
    EXPECT_NE(w.t.Object(kCover).GetComponent<myFade>(), nullptr);
}

TEST(Stage1, AfterWakingTheHowToPlayPanelOpensAndCloses) {
    StageWorld w;
    w.Start("Stage1");
    OpenChapter(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(2.0);
    // Counted before the waking block is read, so the expected rise of one covers both the reading
    // and the panel's opening: the reading taps must add no click of their own. Closing the panel
    // makes it two.
    const int clicks = w.Played("keyboard1");
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Step(2);
    EXPECT_TRUE(w.Active("UI/TutorialView"));
    EXPECT_FALSE(Script(w).isSendTutorial);
    EXPECT_EQ(w.Played("keyboard1"), clicks + 1);

    w.t.Tap("UI/TutorialView/closebtn");
    w.t.Step(2);
    EXPECT_FALSE(w.Active("UI/TutorialView"));
    EXPECT_EQ(w.Played("keyboard1"), clicks + 2);
}

TEST(Stage1, BlockEndsWithoutAFlagDoNothing) {
    // This sheet replaces the real one. A row with an empty first column continues the block above
    // it, and no row carries an event, so neither flag can be raised.
    StageWorld w(
        "ノベル1,僕,地の文,,,,静かな朝だった。,,\n"
        ",僕,地の文,,,,まだ暗い。,,\n"
        "終了,,,,,,,,\n"
        "ドア,僕,地の文,,,,ドアノブに手をかけて、やめた。,,\n"
        "終了,,,,,,,,\n"
        "起きる,僕,地の文,,,,寝室のドアが開いた。,,\n"
        "終了,,,,,,,,\n");
    w.Start("Stage1");
    OpenChapter(w);
    ASSERT_TRUE(w.ReadToEnd());
    // The message starts the "ドア" block directly, and its text is expected at once, without a
    // frame in between.
    w.world().SendMessage("STAGE1", "NoDoor");
    EXPECT_NE(w.SerifText().find("ドアノブ"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    // Longer than the two seconds in which a cover fade would finish, so a fade started by mistake
    // would also have had time to start the waking.
    w.t.Run(3.0);

    // One finish for "ノベル1" and one for "ドア"; a third would mean "起きる" had run, although the cover
    // never faded.
    EXPECT_EQ(w.t.CountSent("STAGE1", "SerifShowFinishrow"), 2);
    EXPECT_EQ(w.t.Object(kCover).GetComponent<myFade>(), nullptr);
    EXPECT_FALSE(w.Active("UI/TutorialView"));
    EXPECT_FALSE(w.Active("UI/SerifArea"));
    EXPECT_EQ(w.Played("stage_sub2"), 0);
}

TEST(Stage1, BothFlagsInOneBlockActAtItsEndAndSheWakesOnlyWhenTheCoverIsGone) {
    StageWorld w(
        "ノベル1,僕,地の文,,,event:Sendbgblack,暗い。,,\n"
        ",僕,地の文,,,event:SendTutorial,まだ暗い。,,\n"
        ",僕,地の文,,,,カーテンを開けた。,,\n"
        "終了,,,,,,,,\n"
        "起きる,僕,地の文,,,,寝室のドアが開いた。,,\n"
        "終了,,,,,,,,\n");
    w.Start("Stage1");
    OpenChapter(w);
    // Both events have been sent by the third row; neither acts on a shown row.
    ASSERT_TRUE(TapUntilShown(w, "カーテン"));
    EXPECT_TRUE(Script(w).isFadebgblack);
    EXPECT_TRUE(Script(w).isSendTutorial);
    EXPECT_FALSE(w.Active("UI/TutorialView"));

    ASSERT_TRUE(w.ReadToEnd());
    // Both flags act at the same block end, but only the panel shows at once; the waking lines
    // still wait for the fade, so the text area stays closed.
    EXPECT_TRUE(w.Active("UI/TutorialView"));
    EXPECT_NE(w.t.Object(kCover).GetComponent<myFade>(), nullptr);
    EXPECT_FALSE(w.Active("UI/SerifArea"));
    w.t.Run(2.0);
    EXPECT_EQ(w.world().FindPath(kCover), nullptr);
    EXPECT_NE(w.SerifText().find("寝室のドアが開いた"), std::string::npos);
}

TEST(Stage1, TheToasterAloneOnlyShowsItselfEveryTime) {
    StageWorld w;
    w.Start("Stage1");
    PlayToFreeRoom(w);
    // The second round shows that the toaster's line is not used up by the first tap.
    for (int i = 0; i < 2; ++i) {
        w.t.Tap("UI/Screen/Screen_01/Toaster");
        EXPECT_NE(w.SerifText().find("いつものトースター"), std::string::npos) << "tap " << i;
        ASSERT_TRUE(w.ReadToEnd());
    }
    EXPECT_FALSE(w.t.WasSent("STAGE1", "EscapeClearEvent"));
    // The real hand-over changes the scene within 1.5 seconds, so two seconds are enough to expose
    // an unwanted one.
    w.t.Run(2.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage1");
}

TEST(Stage1, AnyOtherSelectedItemOnTheToasterDoesNothing) {
    StageWorld w;
    w.Start("Stage1");
    PlayToFreeRoom(w);
    ItemController& items = w.t.Get<ItemController>("Controller/ItemController");
    // Given directly instead of being found in the room; the item's window opens with it and has
    // to be closed before the bar and the toaster are tapped.
    items.ItemGet(&w.t.Object("UI/Screen/Screen_01/ノート"));
    w.t.Step();
    w.t.Tap("UI/UpWindow/closebtn");
    ASSERT_FALSE(w.Active("UI/UpWindow"));
    w.t.Tap("UI/Itembox/box0/ノート");
    // Without a selection the next tap would only repeat the empty-handed case, so the test stops
    // here if the note is not selected.
    ASSERT_NE(items.ItemFocusObj.get(), nullptr);

    w.t.Tap("UI/Screen/Screen_01/Toaster");
    w.t.Run(0.5);
    EXPECT_FALSE(w.Active("UI/SerifArea"));
    EXPECT_TRUE(w.Active("UI/Itembox/box0/ノート"));
    // The refused item stays selected as well as staying in the bar.
    EXPECT_EQ(items.ItemFocusObj.get(), w.world().FindPath("UI/Itembox/box0/ノート"));
}

TEST(Stage1, TheBreadOnTheToasterEndsTheRoomAndHandsOverToTheDryer) {
    StageWorld w;
    w.Start("Stage1");
    PlayToFreeRoom(w);
    ItemController& items = w.t.Get<ItemController>("Controller/ItemController");

    // The table's close-up, then the bread in it.
    w.t.Tap("UI/Screen/Screen_01/Table");
    ASSERT_TRUE(w.Active("UI/UpWindow/Table_up/パン"));
    w.t.Tap("UI/UpWindow/Table_up/パン");
    w.t.Step();
    EXPECT_TRUE(w.Active("UI/Itembox/box0/パン"));
    EXPECT_EQ(w.world().FindPath("UI/UpWindow/Table_up/パン"), nullptr);
    // The room's table agrees with its close-up: the bread has gone from both.
    EXPECT_FALSE(w.Active("UI/Screen/Screen_01/BreadPlate"));
    EXPECT_NE(w.SerifText().find("なぞなぞの答え"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/UpWindow/closebtn");
    ASSERT_FALSE(w.Active("UI/UpWindow"));

    w.t.Tap("UI/Itembox/box0/パン");
    ASSERT_NE(items.ItemFocusObj.get(), nullptr);
    w.t.Tap("UI/Screen/Screen_01/Toaster");
    w.t.Step();
    // Using the bread consumes it: the icon leaves the bar and the selection is cleared with it.
    EXPECT_EQ(w.world().FindPath("UI/Itembox/box0/パン"), nullptr);
    EXPECT_EQ(items.ItemFocusObj.get(), nullptr);
    EXPECT_NE(w.SerifText().find("パンをトースターに入れて"), std::string::npos);
    // Looks the sprite up anew on each call, because it changes while the last lines run.
    auto toaster = [&] { return w.t.Get<eng::SpriteRenderer>("UI/Screen/Screen_01/Toaster").sprite(); };
    // The bread goes in with the dial: the toaster shows it baking until the ding.
    EXPECT_EQ(toaster(), "stage1/toaster_in");

    // The room is frozen while the last lines run.
    for (const char* button : {"UI/MoveArea/LeftBtn", "UI/MoveArea/RightBtn", "UI/MoveArea/BottomBtn"})
        EXPECT_FALSE(w.Active(button)) << button;
    // The same tap opened the close-up earlier in this test; now it must do nothing.
    w.t.Tap("UI/Screen/Screen_01/Table");
    EXPECT_FALSE(w.Active("UI/UpWindow"));

    bool dingSeen = false;
    // At most 60 passes of 0.3 seconds, about 18 seconds, so a block that never reaches its clear
    // row fails at the assertion below instead of looping forever.
    for (int i = 0; i < 60 && !w.t.WasSent("STAGE1", "EscapeClearEvent"); ++i) {
        // Baking through the pause; the toast is done exactly when the ding's line shows.
        const bool ding = w.Active("UI/SerifArea") && w.SerifText().find("チン") != std::string::npos;
        // The sprite is compared before this pass taps, while the ding's line is still up. Later
        // passes skip the comparison, and the check after the loop confirms that the toast stayed.
        if (ding && !dingSeen) {
            dingSeen = true;
            EXPECT_EQ(toaster(), "stage1/toaster_toast");
        } else if (!dingSeen) {
            EXPECT_EQ(toaster(), "stage1/toaster_in");
        }
        // The text area is closed during the baking pause, so there is nothing to tap then and
        // only time moves the block on.
        if (w.Active("UI/SerifArea")) w.t.Tap("UI/SerifArea");
        w.t.Run(0.3);
        // Checked on every pass, since a line's end or the pause could otherwise bring the move
        // buttons back before the hand-over.
        for (const char* button : {"UI/MoveArea/LeftBtn", "UI/MoveArea/RightBtn", "UI/MoveArea/BottomBtn"})
            ASSERT_FALSE(w.Active(button)) << button;
    }
    ASSERT_TRUE(w.t.WasSent("STAGE1", "EscapeClearEvent"));
    EXPECT_TRUE(dingSeen);
    EXPECT_EQ(toaster(), "stage1/toaster_toast");
    EXPECT_TRUE(w.t.Logged("EscapeClearEvent"));
    EXPECT_EQ(w.StageClearFlag(1), 9);  // recorded by the mini-games, not here

    w.t.Run(1.5);
    EXPECT_EQ(w.world().activeSceneName(), "Stage1_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
