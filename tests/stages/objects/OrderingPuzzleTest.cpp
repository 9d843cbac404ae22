/*
 * Plays the two puzzles in which season photos from the item bar go into four slots, running the
 * same tests on both and reading their differences from the case. Place selects an item and taps a
 * slot; the puzzle then updates the slot's picture, its count and its record of right slots, and
 * messages the stage script. The fourth placement brings the verdict, either OnClearEvent or the
 * "CDNG" dialogue, and a reset is needed before another can be given. A last test checks the cover
 * that one of the puzzles has over its slots.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ItemController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "stages/objects/base/OrderingPuzzle.h"
#include "tests/stages/objects/RoomWorld.h"

namespace soramine::objtest {
namespace {

// The two ordering puzzles differ only in what a placement and a wrong order do besides.
struct PuzzleCase {
    std::string cls;
    int stage;
    bool soundsEachPlacement;  // "stage6_daiyaru"
    bool freezesOnWrongOrder;  // item bar untappable, close button hidden
};

// Lets GoogleTest print a failing case by its class name.
void PrintTo(const PuzzleCase& c, std::ostream* os) {
    *os << c.cls;
}

class OrderingPuzzles : public ::testing::TestWithParam<PuzzleCase> {
protected:
    // Slots are the tap buttons 0 to 3 (and the slot images); the four seasons and a key are in
    // the bar; button 4 asks for a reset as the stage script does.
    void SetUp() override {
        // The sprites are listed from spring to winter, which is not the order that solves the
        // puzzle: that is autumn, spring, summer, winter.
        nlohmann::json fields = {{"objects", nlohmann::json::array()},
                                 {"sprites", {"cd/spring", "cd/summer", "cd/autumn", "cd/winter"}}};
        for (int slot = 0; slot < 4; ++slot) {
            fields["objects"].push_back("Taps/B" + std::to_string(slot));
            r.Button("Obj", "Box" + std::to_string(slot + 1) + "Button");
        }
        // Made after the four slots, so that the slots keep the button numbers 0 to 3.
        reset = r.Button("Obj", "SetReset");
        r.Furniture(GetParam().cls, fields);
        r.BarItems({"spring_photo", "summer_photo", "autumn_photo", "winter_photo", "key"});
        r.Start(GetParam().stage);
    }
    void Place(const std::string& item, int slot) {
        // Needed before every tap, because a placement clears the selection and a slot tapped with
        // nothing selected does nothing.
        r.Select(item);
        r.TapButton(slot);
    }
    OrderingPuzzle& puzzle() { return *r.Get("Obj").GetComponent<OrderingPuzzle>(); }
    eng::Image& slot(int n) { return *r.Get("Taps/B" + std::to_string(n)).GetComponent<eng::Image>(); }
    bool BarTappable() {
        return r.Get("UI/Itembox/box0/spring_photo").GetComponent<eng::Button>()->interactable();
    }

    RoomWorld r;
    int reset = 0;
};

TEST_P(OrderingPuzzles, StartsResetWithEmptyTransparentSlots) {
    // No button has been tapped yet, so this one reset comes from the puzzle's own start.
    EXPECT_EQ(r.CountForwarded("OnResetEvent"), 1);
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(r.Shown("Taps/B" + std::to_string(n)));
        EXPECT_EQ(slot(n).sprite(), "");
        EXPECT_EQ(slot(n).color().a, 0);
    }
}

TEST_P(OrderingPuzzles, TheRightOrderClearsOnTheFourthPlacement) {
    Place("autumn_photo", 0);
    Place("spring_photo", 1);
    Place("summer_photo", 2);
    EXPECT_EQ(r.CountForwarded("OnClearEvent"), 0);
    Place("winter_photo", 3);

    EXPECT_EQ(r.CountForwarded("OnClearEvent"), 1);
    EXPECT_FALSE(r.DialogueStarted("CDNG"));
    EXPECT_EQ(r.ForwardedText("OnBox1Event"), "autumn_photo");
    EXPECT_EQ(r.ForwardedText("OnBox4Event"), "winter_photo");
    // The verdict comes before the slot's own message.
    const auto messages = r.ScriptMessages();
    // Guards the two indexed reads from the end of the list below.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2].op, "OnClearEvent");
    EXPECT_EQ(messages.back().op, "OnBox4Event");
    EXPECT_EQ(slot(2).sprite(), "cd/summer");
    EXPECT_EQ(slot(2).color().a, 1);
    EXPECT_EQ(r.core.items().ItemFocusObj.get(), nullptr) << "every placement clears the selection";
    EXPECT_EQ(r.CountSound("stage6_daiyaru"), GetParam().soundsEachPlacement ? 4 : 0);
}

TEST_P(OrderingPuzzles, AWrongSeasonOverARightOneLeavesTheSlotRight) {
    Place("autumn_photo", 0);
    Place("summer_photo", 0);
    EXPECT_EQ(slot(0).sprite(), "cd/summer");
    // The picture follows the latest placement, while the slot's record keeps the earlier right
    // answer.
    EXPECT_TRUE(puzzle().ansers[0]);
    EXPECT_EQ(r.ForwardedText("OnBox1Event"), "summer_photo");
}

TEST_P(OrderingPuzzles, AWrongFourthPlacementStartsCdng) {
    // Spring and autumn are swapped while the last two slots are right, so two wrong slots are
    // enough to fail the order.
    Place("spring_photo", 0);
    Place("autumn_photo", 1);
    Place("summer_photo", 2);
    // Checked before the verdict, so that a frozen bar afterwards can only come from the wrong
    // order.
    EXPECT_TRUE(BarTappable());
    Place("winter_photo", 3);

    EXPECT_EQ(r.CountDialogue("CDNG"), 1);
    EXPECT_EQ(r.CountForwarded("OnClearEvent"), 0);
    EXPECT_EQ(r.ForwardedText("OnBox4Event"), "winter_photo");
    const bool frozen = GetParam().freezesOnWrongOrder;
    EXPECT_EQ(BarTappable(), !frozen);
    EXPECT_EQ(r.Shown("Up/closebtn"), !frozen);
}

TEST_P(OrderingPuzzles, AFifthPlacementWithoutAResetGetsNoVerdict) {
    Place("autumn_photo", 0);
    Place("spring_photo", 1);
    Place("summer_photo", 2);
    Place("winter_photo", 3);
    // Still the right order, yet only the slot's own message is sent again: the verdict belongs to
    // the fourth placement, not to every later one.
    Place("winter_photo", 3);

    EXPECT_EQ(r.CountForwarded("OnBox4Event"), 2);
    EXPECT_EQ(r.CountForwarded("OnClearEvent"), 1);
    EXPECT_FALSE(r.DialogueStarted("CDNG"));
}

TEST_P(OrderingPuzzles, AResetOpensANewRound) {
    // Four placements count whatever they hold; here only the first slot is right, so the round
    // ends in "CDNG".
    Place("autumn_photo", 0);
    Place("autumn_photo", 1);
    Place("autumn_photo", 2);
    Place("autumn_photo", 3);
    ASSERT_EQ(r.CountDialogue("CDNG"), 1);
    r.TapButton(reset);  // as the stage script does after "CDNG"

    EXPECT_EQ(r.CountForwarded("OnResetEvent"), 2);
    EXPECT_EQ(puzzle().SetCnt, 0);
    EXPECT_EQ(slot(0).sprite(), "");
    EXPECT_EQ(slot(0).color().a, 0);
    EXPECT_FALSE(puzzle().ansers[0]);
    // The puzzle that freezes on a wrong order left the bar untappable, and the reset alone is not
    // relied on to free it for the new round.
    r.core.items().ItemAllInteractableYES();
    Place("autumn_photo", 0);
    Place("spring_photo", 1);
    Place("summer_photo", 2);
    Place("winter_photo", 3);
    EXPECT_EQ(r.CountForwarded("OnClearEvent"), 1);
}

TEST_P(OrderingPuzzles, OtherItemsFillNoPictureAndNothingSelectedDoesNothing) {
    r.TapButton(1);
    EXPECT_EQ(r.CountForwarded("OnBox2Event"), 0);
    EXPECT_EQ(puzzle().SetCnt, 0);

    // An item that is no season photo still uses up a placement: the count goes to 1 and the slot
    // turns opaque, but it gets no picture and the message carries no name.
    Place("key", 1);
    EXPECT_EQ(r.ForwardedText("OnBox2Event"), "");
    EXPECT_EQ(slot(1).sprite(), "");
    EXPECT_EQ(slot(1).color().a, 1);
    EXPECT_EQ(puzzle().SetCnt, 1);
}

INSTANTIATE_TEST_SUITE_P(Rooms, OrderingPuzzles,
                         ::testing::Values(PuzzleCase{"ChestHead", 14, false, false},
                                           PuzzleCase{"Tana", 21, true, true}),
                         [](const auto& p) { return p.param.cls; });

// The cover over the shelf's hollows: only stage 21 takes it away.
TEST(TanaCover, IsInFrontOutsideStage21AndOnlyRemarks) {
    for (int stage : {20, 21}) {
        RoomWorld r;
        // "Other" comes after the cover, so the cover is last among its siblings, and therefore in
        // front, only if the puzzle moves it there.
        r.Add({"Cover", "Other"});
        const int cover = r.Button("Obj", "LockObjEvent");
        r.Furniture("Tana", {{"LockObj", std::string(RoomWorld::kView) + "/Cover"}});
        r.Start(stage);
        eng::GameObject& object = r.Get("Cover");
        EXPECT_EQ(object.siblingIndex() + 1, object.parent()->childCount()) << stage;
        // Stage 21 hides the cover, though its place in the order is the same in both stages.
        EXPECT_EQ(r.Shown("Cover"), stage != 21) << stage;

        // Tapped directly, so that input can be checked before any time is run: unlike a wheel or
        // a button with a delay, the remark must not block it.
        r.t.Tap("Taps/B" + std::to_string(cover));
        EXPECT_FALSE(r.InputBlocked());
        r.Run(0.25);
        EXPECT_TRUE(r.Remarked("物を置けるくぼみがある。今は必要ないだろう。"));
    }
}

}  // namespace
}  // namespace soramine::objtest
