/*
 * Taps a medicine tray's buttons and checks its slots, its Block object and what it sends to the
 * stage 11 script. SetUp builds and starts the scene, so each test begins with hidden slots; Pick
 * then fills them in tap order. The verdict falls on the seventh pick: a right order closes the
 * tray, a wrong one puts the count back to zero.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "stages/objects/hospital/MedicineView.h"
#include "tests/stages/objects/RoomWorld.h"

namespace soramine::objtest {
namespace {

// Buttons 0 to 5 pick medicines 0 to 5 (green, red, black, yellow, white, blue); button 6
// empties the tray; button 7 is a button with no medicine behind it.
class MedicineTray : public ::testing::Test {
protected:
    void SetUp() override {
        nlohmann::json fields = {
            {"Kusurisprites",
             {"items/item_medicine-green", "items/item_medicine-red", "items/item_medicine-blk",
              "items/item_medicine-yellow", "items/item_medicine-wht", "items/item_medicine-blue"}},
            {"KusuriObjs", nlohmann::json::array()},
            {"Block", std::string(RoomWorld::kView) + "/Block"}};
        // Seven slots serve six medicines because the right order uses medicine 5 twice.
        for (int slot = 0; slot < 7; ++slot) {
            const std::string path = "Tray/Slot" + std::to_string(slot);
            r.Add({"!" + path});
            fields["KusuriObjs"].push_back(std::string(RoomWorld::kView) + "/" + path);
        }
        r.Add({"!Block"});
        // These must be the first buttons made, since Pick passes a medicine's number straight to
        // TapButton as the button's index.
        for (int c = 0; c < 6; ++c)
            r.Button("Obj", "SelectKusuri", c);
        redo = r.Button("Obj", "Yarinaosi");
        unknown = r.Button("Obj", "SelectKusuri", 9);
        r.Furniture("MedicineView", fields);
        r.Start(11);
    }
    void Pick(std::initializer_list<int> medicines) {
        for (int c : medicines)
            r.TapButton(c);
    }
    MedicineView& tray() { return r.Component<MedicineView>(); }
    std::string Slot(int n) {
        return r.Get("Tray/Slot" + std::to_string(n)).GetComponent<eng::Image>()->sprite();
    }
    int Sent(const char* op) { return r.t.CountSent("STAGE11", op); }

    RoomWorld r;
    int redo = 0;
    int unknown = 0;
};

TEST_F(MedicineTray, TheRightOrderSucceedsAtTheSeventhPick) {
    Pick({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(Sent("KusuriSucess"), 0);
    EXPECT_FALSE(r.Shown("Block"));
    EXPECT_EQ(Slot(5), "items/item_medicine-blue");
    EXPECT_TRUE(r.Shown("Tray/Slot5"));
    // The right order is 0, 1, 2, 3, 4, 5, 5, so the six correct picks before this one give no
    // verdict.
    Pick({5});

    EXPECT_EQ(Sent("KusuriSucess"), 1);
    EXPECT_EQ(Sent("KusuriNg"), 0);
    EXPECT_TRUE(r.Shown("Block"));
    EXPECT_EQ(tray().KusuriCnt, 7);
    EXPECT_EQ(r.CountSound("btn"), 7);

    Pick({1});  // a solved tray takes no more
    EXPECT_EQ(Slot(0), "items/item_medicine-green");
    EXPECT_EQ(Sent("KusuriSucess"), 1);
}

TEST_F(MedicineTray, AWrongOrderFailsAndStartsOverFromTheFirstSlot) {
    Pick({1, 0, 2, 3, 4, 5, 5});
    EXPECT_EQ(Sent("KusuriNg"), 1);
    EXPECT_EQ(Sent("KusuriSucess"), 0);
    EXPECT_EQ(tray().KusuriCnt, 0);
    EXPECT_TRUE(r.Shown("Block"));

    r.TapButton(redo);
    EXPECT_FALSE(r.Shown("Block"));
    // Emptying hides the slots and also puts the first sprite back in them.
    for (int n = 0; n < 7; ++n) {
        EXPECT_FALSE(r.Shown("Tray/Slot" + std::to_string(n)));
        EXPECT_EQ(Slot(n), "items/item_medicine-green");
    }
    Pick({0, 1, 2, 3, 4, 5, 5});
    EXPECT_EQ(Sent("KusuriSucess"), 1);
}

TEST_F(MedicineTray, EmptyingTheTrayMidwayKeepsTheCount) {
    Pick({0, 1, 2});
    r.TapButton(redo);
    EXPECT_EQ(tray().KusuriCnt, 3);
    EXPECT_FALSE(r.Shown("Tray/Slot0"));
    // The count is still 3, so this medicine lands in Slot3 and Slot0 stays hidden.
    Pick({3});
    EXPECT_TRUE(r.Shown("Tray/Slot3"));
    EXPECT_FALSE(r.Shown("Tray/Slot0"));
}

TEST_F(MedicineTray, AButtonWithoutAMedicinePlacesNothing) {
    // Index 9 lies beyond the six sprites; such a pick must neither count nor show a slot.
    r.TapButton(unknown);
    EXPECT_EQ(tray().KusuriCnt, 0);
    EXPECT_FALSE(r.Shown("Tray/Slot0"));
}

}  // namespace
}  // namespace soramine::objtest
