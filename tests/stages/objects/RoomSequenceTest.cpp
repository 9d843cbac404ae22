/*
 * Plays short sequences of taps, drags and elapsed time and checks the furniture's state along the
 * way. A test adds the objects, attaches furniture and buttons to them, and only then calls Start
 * with the stage number; taps and time steps follow. Button returns the index that TapButton takes
 * later, while TapPath taps an object by its path. The timing tests depend on the sum of the Run
 * calls before each check, so changing one duration shifts the later ones.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/stages/objects/RoomWorld.h"

namespace soramine::objtest {
namespace {

// Find's result is used without a null check, so the world must contain an object at Up.
bool WindowOpen(RoomWorld& r) {
    return r.Find("Up")->activeSelf();
}

TEST(KitchenMemo, ShowsTheNoteInTheCloseUpUntilTheWindowCloses) {
    RoomWorld r;
    // The detail starts active, so the last check passes only if something switches it off.
    r.Add({"!Up/Memo", "Up/Memo/detail"});
    r.Furniture("KitchenMemo", {}, "Up/Memo");
    const int note = r.Button("Up/Memo", "OnPointerDownKitchenMemoEvent", RoomWorld::Ref("Up/Memo"));
    r.Start(1);

    r.TapButton(note);
    EXPECT_TRUE(r.CloseUpOpen("Up/Memo/detail"));
    EXPECT_EQ(r.CountSound("kami"), 1);

    r.TapPath("Up/closebtn");
    EXPECT_FALSE(WindowOpen(r));
    // The own flag is read because the closed window already hides everything below it on screen.
    EXPECT_FALSE(r.Get("Up/Memo/detail").activeSelf()) << "closing the window sets it up again";
}

TEST(RoomObjectCloseUp, ClosingTheWindowSetsTheRegisteredObjectUpAgain) {
    RoomWorld r;
    r.Add({"!Up/Chest", "Up/Chest/right", "!Up/Chest/ChestrightOpen", "!Up/Chest/ChestOpen",
           "!Up/Chest/ChestKey"});
    r.Furniture("Chest", {}, "Up/Chest");
    const int chest = r.Button("Up/Chest", "OnPointerDownChestEvent", RoomWorld::Ref("Up/Chest"));
    const int door =
        r.Button("Up/Chest", "OnPointerDownRightDoorEvent", RoomWorld::Ref("Up/Chest/ChestrightOpen"));
    r.Start(17);

    r.TapButton(chest);
    r.TapButton(door);
    // These must hold before the window closes: the state expected at the end equals the starting
    // state, so a door that never opened would go unnoticed.
    ASSERT_TRUE(r.CloseUpOpen("Up/Chest/ChestrightOpen"));
    ASSERT_FALSE(r.Shown("Up/Chest/right"));

    r.TapPath("Up/closebtn");
    EXPECT_FALSE(r.Shown("Up/Chest/ChestrightOpen"));
    EXPECT_TRUE(r.Shown("Up/Chest/right"));
}

TEST(Kitchen, TakesItsContentsOutOnlyOnce) {
    RoomWorld r;
    r.Add({"!Up/KitchenUp", "Obj/パン", "Obj/冷蔵庫の写真", "Obj/Freezer_empty", "Obj/Freezer", "Obj/Toaster",
           "Obj/Toaster_empty"});
    r.Furniture("Kitchen");
    const int open = r.Button("Obj", "OnPointerDownKitchenEvent", RoomWorld::Ref("Up/KitchenUp"));
    r.Start(5);
    ASSERT_TRUE(r.Removed("Obj/パン"));

    r.TapButton(open);
    r.TapPath("Up/closebtn");
    // By now the bread is gone; a further attempt to take the contents out would show up in the
    // log lines read below.
    r.TapButton(open);
    for (const auto& line : r.t.logLines())
        EXPECT_EQ(line.find("Kitchen: no part"), std::string::npos) << line;
    EXPECT_TRUE(r.CloseUpOpen("Up/KitchenUp"));
}

TEST(Card, StaysInTheRoomWhenTheBarIsFull) {
    RoomWorld r;
    r.Furniture("Card");
    const int card = r.Button("Obj", "OnPointerDownCardEvent", RoomWorld::Ref("Obj"));
    // Five items fill the bar, so the card has no place to go. The dialogue still starts, but the
    // card must remain.
    r.BarItems({"a", "b", "c", "d", "e"});
    r.HiddenItems({"Obj"});
    r.Start(14);

    r.TapButton(card);
    EXPECT_TRUE(r.DialogueStarted("カード入手"));
    EXPECT_FALSE(r.Removed("Obj"));
}

// The basin's tap: button 0 turns the water on, button 1 off.
class WashTap : public ::testing::Test {
protected:
    // The order of the two Button calls fixes the indices that kOn and kOff stand for. Each event
    // belongs to the picture being touched, so tapping wash_off is what starts the water.
    void Build(int stage) {
        r.Add({"Obj/wash_off", "!Obj/wash_on"});
        r.Furniture("Wash");
        r.Button("Obj", "OnPointerDownWashOffEvent", RoomWorld::Ref("Obj/wash_off"));
        r.Button("Obj", "OnPointerDownWashOnEvent", RoomWorld::Ref("Obj/wash_on"));
        r.Start(stage);
    }
    static constexpr int kOn = 0;
    static constexpr int kOff = 1;
    RoomWorld r;
};

TEST_F(WashTap, RunsTheWaterUntilTheTapIsTurnedOff) {
    Build(16);
    r.TapButton(kOn);
    EXPECT_TRUE(r.Shown("Obj/wash_on"));
    EXPECT_FALSE(r.Shown("Obj/wash_off"));
    r.Run(1.3);  // 1.55 s of water: plays at 0, 0.7 and 1.4 s
    EXPECT_EQ(r.CountSound("senganloop"), 3);

    r.TapButton(kOff);
    EXPECT_TRUE(r.Shown("Obj/wash_off"));
    EXPECT_EQ(r.CountForwarded("OnPointerDownWashOnEvent"), 1);
    EXPECT_EQ(r.ForwardedObject("OnPointerDownWashOnEvent"), r.Find("Obj/wash_on"));
    // Two more seconds would leave room for at least two plays at the 0.7 s interval.
    r.Run(2);
    EXPECT_EQ(r.CountSound("senganloop"), 3) << "the water sound stopped";
}

TEST_F(WashTap, OutsideStage16TurningItOffTellsNobody) {
    Build(15);
    r.TapButton(kOn);
    r.TapButton(kOff);
    EXPECT_EQ(r.CountForwarded("OnPointerDownWashOnEvent"), 0);
}

TEST(Lamp, FlashesFromHalfASecondToSixTenths) {
    for (const char* cls : {"Lamp", "Lamp2"}) {
        RoomWorld r;
        r.Furniture(cls);
        r.Start(1);
        eng::Image& image = *r.Get("Obj").GetComponent<eng::Image>();
        // Switched off by hand so that the lamp itself must enable it. The checks fall at 0.45,
        // 0.55, 0.65 and 1.15 s; with a cycle ending at 0.6 s, the next flash spans 1.1 to 1.2 s.
        image.SetEnabled(false);
        r.Run(0.45);
        EXPECT_FALSE(image.enabled()) << cls;
        r.Run(0.1);
        EXPECT_TRUE(image.enabled()) << cls;
        r.Run(0.1);
        EXPECT_FALSE(image.enabled()) << cls;
        r.Run(0.5);
        EXPECT_TRUE(image.enabled()) << cls << ": the next cycle";
    }
}

TEST(Lamp, KeepsBlinkingAfterALongFrame) {
    RoomWorld r;
    r.Furniture("Lamp");
    r.Start(1);
    eng::Image& image = *r.Get("Obj").GetComponent<eng::Image>();
    r.Run(0.45);
    r.t->Step(1.5f);  // a hitch: the cycle overshoots by far
    EXPECT_FALSE(image.enabled());
    // The new cycle counts from zero after the long frame, so 0.55 s lies inside the flash.
    // Carrying the overshoot on would give 1.95 - 1.8 + 0.55 = 0.7 s, which is 0.1 s into another
    // cycle, with the image off.
    r.Run(0.55);
    EXPECT_TRUE(image.enabled());
}

TEST(Dust, FollowsTheFingerSidewaysWithinItsRange) {
    struct Case {
        float dx;
        float x;
    };
    // A drag of 100 ends inside the range, 400 stops at the upper limit 170 and -300 at the lower
    // limit 22. The vertical 30 is ignored.
    for (const Case& c : {Case{100, 100}, Case{400, 170}, Case{-300, 22}}) {
        RoomWorld r;
        r.Furniture("Dust");
        r.Furniture("EventTrigger", {{"drag", {{{"target", RoomWorld::Full("Obj")}, {"op", "OnDrug"}}}}});
        r.Tappable("Obj");
        r.Start(1);
        r.t.Drag(RoomWorld::Full("Obj"), {c.dx, 30});
        const eng::Vec3& position = r.Get("Obj").transform().localPosition;
        EXPECT_FLOAT_EQ(position.x, c.x) << c.dx;
        EXPECT_FLOAT_EQ(position.y, -64) << c.dx;
    }
}

TEST(WallPhoto, NeverTakesTaps) {
    RoomWorld r;
    r.Furniture("WallPhoto");
    r.Tappable("Obj");
    r.Start(2);
    eng::Image& image = *r.Get("Obj").GetComponent<eng::Image>();
    r.t.Step();
    EXPECT_FALSE(image.raycastTarget());
    // Turning taps back on proves that the photo switches them off again on a later step, not just
    // once at the start.
    image.SetRaycastTarget(true);
    r.t.Step();
    EXPECT_FALSE(image.raycastTarget());
}

TEST(NewerRoomObjects, OutsideRoomScenesOpenNoCloseUp) {
    RoomWorld r;
    r.scene = "Stage5_Mini1";
    r.Add({"!Up/Calender"});
    r.Furniture("SC02_Calender");
    r.Tappable("Obj");
    r.Start(5);
    r.TapPath("Obj");
    EXPECT_FALSE(WindowOpen(r));
}

}  // namespace
}  // namespace soramine::objtest
