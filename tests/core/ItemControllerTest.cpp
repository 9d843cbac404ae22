// The item bar and the close-up window: picking up into the first free box, each box's
// select / enlarge / deselect cycle through real taps, the phone and computer windows, using an
// item up, and opening and closing close-ups.
#include "core/ItemController.h"

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/ScreenController.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenario/SerifController.h"
#include "tests/core/CoreWorld.h"

namespace soramine::coretest {
namespace {

// Puts six pickable items, their close-ups and a chest close-up into one room, then works the item
// bar through real taps and direct calls to ItemController. A pickup moves an icon from Hiddenbox
// into one of five boxes, and the helpers find it again by searching those boxes. Picking up or
// enlarging also changes the room's colliders, the move buttons and the dialogue window, so tests
// check these together with the box state. Each test must call Start first, and waits after taps
// let switched-off input come back.
constexpr const char* kSheet =
    "ノベル1,,,,,,最初の行,,\n終了,,,,,,,,\n"
    "鍵_アイテムアップ,,,,,,小さな銀色の鍵だ。,,\n終了,,,,,,,,\n"
    "メモ_アイテムアップ,,,,,,数字が書いてある。,,\n終了,,,,,,,,\n";

// The order matters: an item's index sets its place in the room and, when items are picked up in
// turn, its box. Six names are one more than the bar holds, so 電池 is the one left over.
const std::vector<std::string> kItems{"鍵", "メモ", "写真", "花", "カード", "電池"};

// A room object that is picked up by a tap, as the pickup furniture does.
nlohmann::json Pickup(const std::string& name, int x, int y) {
    // Both trigger calls pass this path as a reference to the tapped object, so it must match
    // where Start places the pickup.
    const std::string path = "UI/Screen/Screen_01/" + name;
    return {
        {"name", name},
        {"position", {x, y}},
        {"size", {100, 100}},
        {"components",
         {{{"type", "Image"}, {"sprite", "items/" + name}, {"raycastTarget", false}},
          {{"type", "BoxCollider2D"}},
          {{"type", "EventTrigger"},
           {"pointerClick",
            {{{"target", "Controller/GameController"}, {"op", "OnPointterEvent"}, {"arg", {{"ref", path}}}},
             {{"target", "Controller/ItemController"}, {"op", "ItemGet"}, {"arg", {{"ref", path}}}}}}}}}};
}

// Shared fixture for the bar tests. The room is built by an explicit Start call rather than by
// SetUp, so the world is empty until a test calls it.
class ItemTest : public ::testing::Test {
protected:
    void Start() {
        StageSetup setup;
        setup.sheet = kSheet;
        setup.items = kItems;
        setup.controllerFields = {{"ChapterWindow", nullptr}};
        setup.uiOverrides = {{"ChapterWindow", {{"remove", true}}}};
        nlohmann::json pickups = nlohmann::json::array();
        nlohmann::json closeUps = nlohmann::json::array();
        for (std::size_t i = 0; i < kItems.size(); ++i) {
            // Centres run from -250 to 250 in steps of 100, equal to the pickup's width, so
            // neighbours touch but do not overlap and a tap at a centre reaches one item.
            pickups.push_back(Pickup(kItems[i], -250 + 100 * static_cast<int>(i), 250));
            // The item name plus _item is how a pickup or an enlarging tap finds its close-up.
            // They start inactive so that a visible one proves it was opened.
            closeUps.push_back(
                {{"name", kItems[i] + "_item"},
                 {"active", false},
                 {"size", {560, 560}},
                 {"components", {{{"type", "Image"}, {"sprite", "items/" + kItems[i] + "_up"}}}}});
        }
        closeUps.push_back({{"name", "Chest_up"}, {"active", false}, {"size", {560, 560}}});
        setup.uiOverrides["Screen/Screen_01"] = {{"children", pickups}};
        setup.uiOverrides["UpWindow"] = {{"children", closeUps}};
        w.Start(setup);
        // Close-ups lie under the close button, as in the stage scenes.
        w.t.Object("UI/UpWindow/closebtn").SetAsLastSibling();
        // Gives the room visible move buttons to begin with. Opening a close-up hides them and
        // closing it must bring them back, which could not be seen if they started hidden.
        w.controller().MoveBtnShow();
    }

    // Picks an item up with a real tap and closes its close-up again.
    void PickUp(const std::string& name) {
        w.t.Tap("UI/Screen/Screen_01/" + name);
        // A tap on a room object switches input off for 0.2 s. Without this 0.25 s wait the tap on
        // the close button would be lost and the close-up would stay open.
        w.t.Run(0.25);
        w.t.Tap("UI/UpWindow/closebtn");
        w.t.Run(0.25);
    }
    void TapIcon(const std::string& name) {
        w.t.Tap(IconPath(name));
        w.t.Run(0.25);
    }
    std::string IconPath(const std::string& name) {
        // Looks the icon up at the time of the call, because its path changes when it moves into a
        // box. An item not in the bar falls back to its place in Hiddenbox.
        eng::GameObject* icon = FindIcon(name);
        return icon ? icon->Path() : "Hiddenbox/" + name;
    }
    eng::GameObject* FindIcon(const std::string& name) {
        // Searches box0 to box4 in order and returns null when none holds the icon; BoxOf turns
        // that null into an empty name.
        for (int i = 0; i < 5; ++i) {
            eng::GameObject* box = w.world().FindPath("UI/Itembox/box" + std::to_string(i));
            if (eng::GameObject* icon = box ? box->FindChild(name) : nullptr) return icon;
        }
        return nullptr;
    }
    std::string BoxOf(const std::string& name) {
        eng::GameObject* icon = FindIcon(name);
        return icon ? icon->parent()->name() : "";
    }
    std::string Frame(int box) {
        return w.t.Get<eng::Image>("UI/Itembox/box" + std::to_string(box)).sprite();
    }
    bool Visible(const std::string& path) {
        eng::GameObject* object = w.world().FindPath(path);
        return object && object->activeInHierarchy();
    }
    std::string Focus() {
        eng::GameObject* focus = w.items().ItemFocusObj.get();
        return focus ? focus->name() : "";
    }

    CoreWorld w;
};

TEST_F(ItemTest, ATapOnARoomItemPutsItsIconInTheFirstBoxAndOpensItsCloseUp) {
    Start();
    w.t.Tap("UI/Screen/Screen_01/鍵");
    EXPECT_EQ(BoxOf("鍵"), "box0");
    EXPECT_EQ(FindIcon("鍵")->transform().localPosition, (eng::Vec3{0, 0, 0}));
    EXPECT_TRUE(Visible("UI/UpWindow/鍵_item"));
    EXPECT_TRUE(Visible("UI/UpWindow/bg"));
    EXPECT_TRUE(Visible("UI/UpWindow/closebtn"));
    EXPECT_FALSE(Visible("UI/UpWindow/メモ_item"));
    EXPECT_TRUE(w.items().isItemWindowEnable);
    EXPECT_FALSE(w.screen().isMoveBtnEnable);
    EXPECT_FALSE(Visible("UI/MoveArea/RightBtn"));
    // The other pickups lose their colliders while a close-up is open, so a tap cannot reach the
    // room behind it.
    EXPECT_FALSE(w.t.Get<eng::BoxCollider2D>("UI/Screen/Screen_01/メモ").enabled());
    // Stays empty because a picked-up item has no set-up to run again on closing, unlike the chest
    // in the test further down.
    EXPECT_FALSE(w.controller().WindowActiveObj);
    EXPECT_EQ(w.world().FindPath("UI/Screen/Screen_01/鍵"), nullptr);

    // Closing the close-up gives the room back.
    w.t.Run(0.25);
    w.t.Tap("UI/UpWindow/closebtn");
    EXPECT_FALSE(Visible("UI/UpWindow"));
    EXPECT_FALSE(w.items().isItemWindowEnable);
    EXPECT_TRUE(w.screen().isMoveBtnEnable);
    EXPECT_TRUE(Visible("UI/MoveArea/RightBtn"));
    EXPECT_TRUE(w.t.Get<eng::BoxCollider2D>("UI/Screen/Screen_01/メモ").enabled());

    w.t.Run(0.25);
    PickUp("メモ");
    EXPECT_EQ(BoxOf("メモ"), "box1");
}

TEST_F(ItemTest, ThreeTapsOnAnIconSelectEnlargeAndDeselectIt) {
    Start();
    PickUp("鍵");
    TapIcon("鍵");
    // First tap: the frame lights and the icon takes the focus, with no window. The second tap
    // keeps both and adds the close-up and its text; the third clears frame, focus and both state
    // flags.
    EXPECT_EQ(Frame(0), "ui/box_on");
    EXPECT_EQ(Focus(), "鍵");
    EXPECT_FALSE(Visible("UI/UpWindow"));

    TapIcon("鍵");
    EXPECT_EQ(Frame(0), "ui/box_on");
    EXPECT_TRUE(Visible("UI/UpWindow/鍵_item"));
    EXPECT_TRUE(w.SerifOpen());
    EXPECT_NE(w.SerifText().find("小さな銀色の鍵だ。"), std::string::npos);
    EXPECT_EQ(Focus(), "鍵");

    ASSERT_TRUE(w.ReadToEnd());
    TapIcon("鍵");
    EXPECT_EQ(Frame(0), "ui/box_off");
    EXPECT_EQ(Focus(), "");
    EXPECT_EQ(w.items().isItem1_Stat, (ItemController::BoxStat{false, false}));
}

TEST_F(ItemTest, ATapOnAnotherBoxResetsTheFirstOne) {
    Start();
    PickUp("鍵");
    PickUp("メモ");
    TapIcon("鍵");
    TapIcon("メモ");
    EXPECT_EQ(Frame(0), "ui/box_off");
    EXPECT_EQ(Frame(1), "ui/box_on");
    // Choosing another box must clear the first box's flags as well as its frame. A flag left true
    // would make the next tap on 鍵 enlarge it instead of selecting it.
    EXPECT_EQ(w.items().isItem1_Stat, (ItemController::BoxStat{false, false}));
    EXPECT_EQ(Focus(), "メモ");

    // Back on the first: selected again, not enlarged.
    TapIcon("鍵");
    EXPECT_EQ(Frame(0), "ui/box_on");
    EXPECT_EQ(Frame(1), "ui/box_off");
    EXPECT_EQ(w.items().isItem1_Stat, (ItemController::BoxStat{true, false}));
    EXPECT_FALSE(Visible("UI/UpWindow"));
    EXPECT_FALSE(w.SerifOpen());
}

TEST_F(ItemTest, WithAPhoneTheSecondTapOnTheFirstBoxSlidesThePhoneIn) {
    Start();
    w.items().isPhoneObject = true;
    PickUp("鍵");
    TapIcon("鍵");
    TapIcon("鍵");
    EXPECT_TRUE(Visible("UI/PhoneUpWindow"));
    EXPECT_FALSE(Visible("UI/UpWindow"));
    EXPECT_FALSE(w.SerifOpen());
    // The frame goes dark when the phone opens, unlike the ordinary close-up, where it stays lit.
    EXPECT_EQ(Frame(0), "ui/box_off");
    // TapIcon has already let 0.25 s pass, so the phone must be in place by 0.55 s after the tap.
    w.t.Run(0.3);
    EXPECT_NEAR(w.t.Object("UI/PhoneUpWindow").transform().localPosition.y, 0, 0.01);
    TapIcon("鍵");
    EXPECT_EQ(w.items().isItem1_Stat, (ItemController::BoxStat{false, false}));
    EXPECT_EQ(Focus(), "");
    // The bar leaves the phone window to the stage script.
    EXPECT_TRUE(Visible("UI/PhoneUpWindow"));
}

TEST_F(ItemTest, WithAComputerTheSecondTapSlidesItInAndTellsTheStageWhenItArrives) {
    Start();
    w.items().isPcObject = true;
    PickUp("鍵");
    TapIcon("鍵");
    TapIcon("鍵");
    EXPECT_TRUE(Visible("UI/PCUpWindow"));
    EXPECT_FALSE(w.t.Get<eng::Image>("UI/PCUpWindow/TapArea").raycastTarget());
    // At 0.25 s the slide is still running: the message has not been sent and the window's tap
    // area is off. By 0.55 s the window rests at y = -170 and the message has gone out once.
    EXPECT_FALSE(w.t.WasSent("STAGE1", "PcviewSuccess"));
    w.t.Run(0.3);
    EXPECT_NEAR(w.t.Object("UI/PCUpWindow").transform().localPosition.y, -170, 0.01);
    EXPECT_EQ(w.journal().Count("STAGE1 PcviewSuccess"), 1);
}

TEST_F(ItemTest, ASixthItemKeepsItsRoomObjectWhenTheBarIsFull) {
    Start();
    for (int i = 0; i < 5; ++i)
        PickUp(kItems[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(BoxOf(kItems[static_cast<std::size_t>(i)]), "box" + std::to_string(i));

    w.t.Tap("UI/Screen/Screen_01/電池");
    w.t.Step();
    EXPECT_TRUE(Visible("UI/UpWindow/電池_item"));
    // A full bar still opens the close-up, but the icon stays in Hiddenbox and the room object is
    // kept, so the item is not lost.
    EXPECT_EQ(FindIcon("電池"), nullptr);
    EXPECT_NE(w.world().FindPath("Hiddenbox/電池"), nullptr);
    // The item cannot be held, so it stays in the room to be picked up later.
    EXPECT_NE(w.world().FindPath("UI/Screen/Screen_01/電池"), nullptr);
    EXPECT_TRUE(w.t.Logged("the item bar is full"));

    // Once a box is free again the same room object can be picked up.
    w.items().ItemUsed(FindIcon("花"));
    w.t.Run(0.25);
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.25);
    PickUp("電池");
    EXPECT_EQ(BoxOf("電池"), "box3");
    EXPECT_EQ(w.world().FindPath("UI/Screen/Screen_01/電池"), nullptr);
}

TEST_F(ItemTest, UsingAnItemEmptiesItsBoxAndClearsTheSelection) {
    Start();
    PickUp("鍵");
    PickUp("メモ");
    TapIcon("メモ");
    ASSERT_EQ(Focus(), "メモ");
    w.items().ItemUsed(FindIcon("メモ"));
    EXPECT_EQ(Focus(), "");
    EXPECT_EQ(Frame(1), "ui/box_off");
    EXPECT_EQ(w.items().isItem2_Stat, (ItemController::BoxStat{false, false}));
    // The box takes the next item in the same frame.
    w.items().ItemGet(&w.t.Object("UI/Screen/Screen_01/写真"));
    EXPECT_EQ(BoxOf("写真"), "box1");
    w.t.Step();
    EXPECT_EQ(FindIcon("メモ"), nullptr);
}

TEST_F(ItemTest, ClosingTheCloseUpAlsoClosesTheDialogueWindow) {
    Start();
    PickUp("鍵");
    TapIcon("鍵");
    TapIcon("鍵");
    ASSERT_TRUE(w.SerifOpen());
    ASSERT_TRUE(Visible("UI/UpWindow"));
    // Called directly while the text is still unread, so closing must also end a dialogue that is
    // under way.
    w.items().UpWindowClose();
    EXPECT_FALSE(w.SerifOpen());
    EXPECT_FALSE(Visible("UI/UpWindow"));
}

TEST_F(ItemTest, ARoomObjectsCloseUpTellsItToSetUpAgainWhenClosed) {
    Start();
    auto& chestObject = w.world().CreateObject("Chest", &w.t.Object("UI/Screen/Screen_01"));
    auto* room = chestObject.AddComponent<TestRoomObject>();
    room->closeUp = w.world().FindPath("UI/UpWindow/Chest_up");
    room->OnTap();
    // The controller remembers which room object opened the close-up; closing uses this to send
    // Init back to it.
    EXPECT_EQ(w.controller().WindowActiveObj.get(), &chestObject);
    EXPECT_TRUE(Visible("UI/UpWindow/Chest_up"));
    w.t.Run(0.25);
    w.t.Tap("UI/UpWindow/closebtn");
    EXPECT_EQ(w.journal().Count("Chest Init"), 1);
    // Its set-up registered it again; the clear that follows the send wins.
    EXPECT_FALSE(w.controller().WindowActiveObj);
    EXPECT_FALSE(Visible("UI/UpWindow/Chest_up"));
    // A second close finds no remembered object, so the chest is not set up twice.
    w.items().UpWindowClose();
    EXPECT_EQ(w.journal().Count("Chest Init"), 1);
}

TEST_F(ItemTest, TheBarCanBeSwitchedOffAndOnAndOnlyBoxesAreHandled) {
    Start();
    PickUp("鍵");
    w.items().ItemAllInteractableNO();
    TapIcon("鍵");
    EXPECT_EQ(Focus(), "");
    EXPECT_FALSE(w.t.Get<eng::Button>(IconPath("鍵")).interactable());
    w.items().ItemAllInteractableYES();
    TapIcon("鍵");
    EXPECT_EQ(Focus(), "鍵");

    // An icon that is not in a box changes nothing but the frames.
    w.items().ItemUse(&w.t.Object("Hiddenbox/メモ"));
    // ItemUse resets the frames before it looks for the icon's box, so with an icon outside the
    // bar the frame goes dark while focus and flags keep the old selection.
    EXPECT_EQ(Focus(), "鍵");
    EXPECT_EQ(Frame(0), "ui/box_off");
    EXPECT_EQ(w.items().isItem1_Stat, (ItemController::BoxStat{true, false}));
    // Null is accepted by all three calls and must do nothing; reaching the end of the test is the
    // check.
    w.items().ItemUse(nullptr);
    w.items().ItemGet(nullptr);
    w.items().ItemUsed(nullptr);
}

TEST_F(ItemTest, TheCloseButtonCanBeHiddenAndShown) {
    Start();
    w.items().UpWindowOpen(w.world().FindPath("UI/UpWindow/Chest_up"));
    w.items().UPWindowCloseBtnHide();
    EXPECT_FALSE(Visible("UI/UpWindow/closebtn"));
    w.items().UPWindowCloseBtnShow();
    EXPECT_TRUE(Visible("UI/UpWindow/closebtn"));
    // Called with the chest close-up still open, so it is this reset that clears the window flag.
    w.items().InitUpWindow();
    EXPECT_FALSE(w.items().isItemWindowEnable);
}

}  // namespace
}  // namespace soramine::coretest
