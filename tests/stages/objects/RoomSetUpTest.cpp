/*
 * Checks furniture set-up against a table of stages. SetUps builds the rows, and RoomSetUps runs
 * once per row: it creates a fresh RoomWorld, adds the row's objects, attaches the furniture,
 * starts the stage and compares the objects with the row's lists. A row's extra callback runs
 * last, for checks that the lists can't express, such as component fields or forwarded messages.
 * Objects that a row does not name are not checked. A separate test covers the key box, whose
 * place among its siblings matters inside the close-up window.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "stages/objects/entrance/Chest03.h"
#include "stages/objects/entrance/Swich.h"
#include "stages/objects/hospital/Chest07.h"
#include "stages/objects/living/Printer.h"
#include "tests/stages/objects/RoomWorld.h"

namespace soramine::objtest {
namespace {

// What one piece of furniture shows, hides and removes when stage N starts.
struct SetUpCase {
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores. The rows fill this struct by position, so reordering or inserting
    // fields changes the meaning of every row below.
    std::string name;
    std::string cls;
    int stage;
    std::vector<std::string> objects;  // "!" = inactive at first
    // Values set on the furniture component, keyed by field name. References to objects are
    // written as full paths through V.
    nlohmann::json fields = nlohmann::json::object();
    // Shown and hidden describe an object's own active flag, not whether it is visible on screen.
    // Chest_Stage17 expects Obj/ChestOpen/danboru shown while its parent Obj/ChestOpen is hidden.
    std::vector<std::string> shown = {};
    // Switched off but still in the world; an object that was destroyed belongs in removed and
    // fails here.
    std::vector<std::string> hidden = {};
    std::vector<std::string> removed = {};
    std::vector<std::string> inFront = {};  // the last of their siblings
    // Runs after the lists have been checked, so it may change the world, as the Printer rows do
    // when they call Init again.
    std::function<void(RoomWorld&)> extra = nullptr;
};

// gtest finds this through the argument's namespace and prints the row's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const SetUpCase& c, std::ostream* os) {
    *os << c.name;
}

// Field values need the full path, while the RoomWorld calls and the lists in a row take the
// relative one.
std::string V(std::string_view relative) {
    return RoomWorld::Full(relative);
}

// True when the object is the last child of its parent: with three children, index 2 passes
// because 2 + 1 == 3. The object must have a parent. An only child passes too, which is why the
// rows that use inFront list a second object such as Other or lamp beside the one they test.
bool InFront(RoomWorld& r, std::string_view path) {
    eng::GameObject& object = r.Get(path);
    return object.siblingIndex() + 1 == object.parent()->childCount();
}

// All parts start active except Toaster_empty, the reverse of what the rows expect for the two
// toasters, so the set-up has to swap them to pass.
const std::vector<std::string> kKitchen{"Obj/パン",          "Obj/冷蔵庫の写真", "Obj/Freezer_empty",
                                        "Obj/Freezer",       "Obj/kitchen_memo", "Obj/Toaster",
                                        "!Obj/Toaster_empty"};
// Starts in the opposite state to a closed chest: the open parts are active and the right door is
// inactive. A set-up that did nothing would therefore fail every Chest row.
const std::vector<std::string> kChest{"Obj/ChestOpen",
                                      "Obj/ChestOpen/danboru",
                                      "Obj/ChestrightOpen",
                                      "Obj/ChestrightOpen/yellowdumy",
                                      "Obj/ChestrightOpen/pinkdumy",
                                      "!Obj/right",
                                      "Obj/ChestKey",
                                      "Obj/ChestKey/block"};
// The parts that each Chest row expects hidden whatever the stage; the rows add the stage's own
// hidden parts with Join.
const std::vector<std::string> kChestClosed{"Obj/ChestOpen", "Obj/ChestrightOpen", "Obj/ChestKey"};

// Takes the first list by value, so the shared constants passed in stay unchanged. The second list
// is appended in order, and duplicates are kept.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Many rows come in pairs on both sides of a stage where the behaviour changes, such as Washing
// keeping its cover in stage 7 and losing it in stage 8. When such a limit moves, both rows need
// attention. The Flower rows also depend on siblings following the order of the objects list:
// flower_base is listed third, so index 2 means untouched, and stage 16 moves it to index 0.
std::vector<SetUpCase> SetUps() {
    // Shared by all Kitchen rows, but in two roles: stages 5 and 17 expect these four parts
    // removed, the other stages in the table expect them shown.
    const std::vector<std::string> kitchenKept{"Obj/パン", "Obj/冷蔵庫の写真", "Obj/Freezer_empty",
                                               "Obj/Freezer"};
    return {
        // clang-format off
        {"Kitchen_Stage1KeepsEverything", "Kitchen", 1, kKitchen, {},
         Join(kitchenKept, {"Obj/kitchen_memo", "Obj/Toaster_empty"}), {"Obj/Toaster"}},
        {"Kitchen_Stage2KeepsEverything", "Kitchen", 2, kKitchen, {},
         Join(kitchenKept, {"Obj/kitchen_memo", "Obj/Toaster_empty"}), {"Obj/Toaster"}},
        {"Kitchen_Stage5TakesTheBreadAndFridgeOut", "Kitchen", 5, kKitchen, {},
         {"Obj/kitchen_memo", "Obj/Toaster_empty"}, {"Obj/Toaster"}, kitchenKept},
        {"Kitchen_Stage17TakesTheBreadAndFridgeOut", "Kitchen", 17, kKitchen, {},
         {"Obj/kitchen_memo", "Obj/Toaster_empty"}, {"Obj/Toaster"}, kitchenKept},
        {"Kitchen_Stage18HidesTheManual", "Kitchen", 18, kKitchen, {}, Join(kitchenKept, {"Obj/Toaster_empty"}),
         {"Obj/kitchen_memo", "Obj/Toaster"}},
        {"Kitchen_Stage22HidesTheManual", "Kitchen", 22, kKitchen, {}, Join(kitchenKept, {"Obj/Toaster_empty"}),
         {"Obj/kitchen_memo", "Obj/Toaster"}},
        // Chapter 19 keeps the taped photo on the fridge: its tap reads the sheet's block.
        {"Kitchen_Stage19KeepsThePhoto", "Kitchen", 19, kKitchen, {}, Join(kitchenKept, {"Obj/Toaster_empty"}),
         {"Obj/kitchen_memo", "Obj/Toaster"}},
        {"KitchenMemo_HidesTheEnlargedNote", "KitchenMemo", 1, {"Obj/detail"}, {}, {}, {"Obj/detail"}},
        {"Chest_Stage17", "Chest", 17, kChest, {},
         {"Obj/right", "Obj/ChestrightOpen/yellowdumy", "Obj/ChestrightOpen/pinkdumy", "Obj/ChestKey/block",
          "Obj/ChestOpen/danboru"},
         kChestClosed},
        {"Chest_Stage18HidesTheDummies", "Chest", 18, kChest, {},
         {"Obj/right", "Obj/ChestKey/block", "Obj/ChestOpen/danboru"},
         Join(kChestClosed, {"Obj/ChestrightOpen/yellowdumy", "Obj/ChestrightOpen/pinkdumy"})},
        {"Chest_Stage19UncoversTheDial", "Chest", 19, kChest, {}, {"Obj/right", "Obj/ChestOpen/danboru"},
         Join(kChestClosed,
              {"Obj/ChestKey/block", "Obj/ChestrightOpen/yellowdumy", "Obj/ChestrightOpen/pinkdumy"})},
        {"Chest_Stage20HidesTheCardboard", "Chest", 20, kChest, {}, {"Obj/right", "Obj/ChestKey/block"},
         Join(kChestClosed,
              {"Obj/ChestOpen/danboru", "Obj/ChestrightOpen/yellowdumy", "Obj/ChestrightOpen/pinkdumy"})},
        {"Chest03_Stage14KeepsTheCard", "Chest03", 14, {"Obj/card", "EntraceBoxOpen"}, {}, {"Obj/card"}, {}, {}, {},
         [](RoomWorld& r) {
             // The row passes no fields, so the component has to find this object itself, although
             // it lies outside Obj.
             EXPECT_EQ(r.Component<Chest03>().EntraceBoxOpen.get(), &r.Get("EntraceBoxOpen"));
         }},
        {"Chest03_Stage15RemovesTheCard", "Chest03", 15, {"Obj/card"}, {}, {}, {}, {"Obj/card"}},
        {"Chest04_Stage8KeepsTheBottles", "Chest04", 8, {"Obj/soft", "Obj/senzai"}, {}, {"Obj/soft", "Obj/senzai"}},
        {"Chest04_Stage9HidesTheBottles", "Chest04", 9, {"Obj/soft", "Obj/senzai"}, {}, {},
         {"Obj/soft", "Obj/senzai"}},
        {"Chest07_Stage15KeepsCameraAndBattery", "Chest07", 15,
         {"Obj/Chest07_TOP_Open/camera", "Obj/Chest07_TOP_Open/battery", "Up/Chest07Bottom"}, {},
         {"Obj/Chest07_TOP_Open/camera", "Obj/Chest07_TOP_Open/battery"}, {}, {}, {},
         [](RoomWorld& r) {
             // As with Chest03, no field supplies the reference; the component must find the
             // drawer's close-up under Up by itself.
             EXPECT_EQ(r.Component<Chest07>().chest07bottomObj.get(), &r.Get("Up/Chest07Bottom"));
         }},
        {"Chest07_Stage16HidesWhatIsStillThere", "Chest07", 16, {"Obj/Chest07_TOP_Open/camera"}, {}, {},
         {"Obj/Chest07_TOP_Open/camera"}},
        {"Dress_ShowsTheBareRack", "Dress", 22, {"!Empty", "Dress01"},
         {{"Empty", V("Empty")}, {"Dress01", V("Dress01")}}, {"Empty"}, {"Dress01"}},
        {"Dustbox_Stage7RemovesTheCover", "Dustbox", 7, {"Block", "Other"}, {{"Block", V("Block")}}, {}, {},
         {"Block"}},
        {"Dustbox_Stage6PutsTheCoverInFront", "Dustbox", 6, {"Block", "Other"}, {{"Block", V("Block")}}, {"Block"},
         {}, {}, {"Block"}},
        {"EntraceBox_Stage8KeepsTheCover", "EntraceBox", 8, {"Obj/block", "Other"}, {}, {"Obj/block"}, {}, {},
         {"Obj"}},
        {"EntraceBox_Stage9UncoversTheBox", "EntraceBox", 9, {"Obj/block", "Other"}, {}, {}, {}, {"Obj/block"},
         {"Obj"}},
        {"Flower_Stage16", "Flower", 16, {"Obj/flower", "Obj/Other", "Obj/flower_base", "!Obj/flower17_1"}, {},
         {"Obj/flower17_1"}, {"Obj/flower"}, {}, {},
         [](RoomWorld& r) { EXPECT_EQ(r.Get("Obj/flower_base").siblingIndex(), 0u); }},
        {"Flower_Stage15LeavesItAlone", "Flower", 15,
         {"Obj/flower", "Obj/Other", "Obj/flower_base", "!Obj/flower17_1"}, {}, {"Obj/flower"}, {"Obj/flower17_1"},
         {}, {}, [](RoomWorld& r) { EXPECT_EQ(r.Get("Obj/flower_base").siblingIndex(), 2u); }},
        {"Memo_ShowsPageOneFirst", "Memo", 1, {"Up/Wallmemo", "Up/Wallmemo2"}, {}, {"Up/Wallmemo"},
         {"Up/Wallmemo2"}},
        {"Personal_Stage6ResetsTheDialAndTellsTheScript", "Personal", 6, {"Obj/dialupwindow/dialup"}, {}, {},
         {"Obj/dialupwindow"}, {}, {}, [](RoomWorld& r) { EXPECT_EQ(r.CountForwarded("CloseWindowUp"), 1); }},
        {"Personal_Stage5ResetsTheDialOnly", "Personal", 5, {"Obj/dialupwindow/dialup"}, {}, {},
         {"Obj/dialupwindow"}, {}, {}, [](RoomWorld& r) { EXPECT_EQ(r.CountForwarded("CloseWindowUp"), 0); }},
        {"Printer_Stage17ShowsTheInkPanel", "Printer", 17,
         {"Obj/panel", "Obj/panel2", "!Obj/panelObj/panel01", "Obj/panelObj/panel02"}, {}, {"Obj/panelObj/panel01"},
         {"Obj/panel", "Obj/panel2", "Obj/panelObj/panel02"}, {}, {},
         [](RoomWorld& r) {
             // The start has shown panel01 because the flag was still false. Setting it and
             // running Init again must swap the two panels, which proves that the choice is made
             // from the flag on each run.
             r.Component<Printer>().isInkSucess = true;
             r.Component<Printer>().Init();
             EXPECT_TRUE(r.Shown("Obj/panelObj/panel02"));
             EXPECT_FALSE(r.Shown("Obj/panelObj/panel01"));
         }},
        {"Printer_Stage16ShowsNoPanel", "Printer", 16,
         {"Obj/panel", "Obj/panel2", "Obj/panelObj/panel01", "Obj/panelObj/panel02"}, {}, {"Obj/panel2"},
         {"Obj/panel", "Obj/panelObj/panel01", "Obj/panelObj/panel02"}},
        {"Printer_Stage18ShowsNoPanelEvenWithTheInksIn", "Printer", 18,
         {"Obj/panel", "Obj/panel2", "Obj/panelObj/panel01", "Obj/panelObj/panel02"}, {}, {"Obj/panel2"},
         {"Obj/panel", "Obj/panelObj/panel01", "Obj/panelObj/panel02"}, {}, {},
         [](RoomWorld& r) {
             // The same steps as in the stage 17 row, with the opposite result: outside that stage
             // the flag must not bring up either panel.
             r.Component<Printer>().isInkSucess = true;
             r.Component<Printer>().Init();
             EXPECT_FALSE(r.Shown("Obj/panelObj/panel01"));
             EXPECT_FALSE(r.Shown("Obj/panelObj/panel02"));
         }},
        {"Rack_Stage18", "Rack", 18, {"!Obj/open_touchi", "Obj/open", "Obj/open/paints"}, {},
         {"Obj/open_touchi", "Obj/open/paints"}, {"Obj/open"}},
        {"Rack_Stage19HidesThePaints", "Rack", 19, {"!Obj/open_touchi", "Obj/open", "Obj/open/paints"}, {},
         {"Obj/open_touchi"}, {"Obj/open", "Obj/open/paints"}},
        {"Share_Stage13PutsTheCoverInFront", "Share", 13, {"Obj/bloker2", "Obj/lamp"}, {}, {}, {}, {},
         {"Obj/bloker2"}},
        {"Share_Stage12LeavesTheCover", "Share", 12, {"Obj/bloker2", "Obj/lamp"}, {}, {}, {}, {}, {},
         [](RoomWorld& r) { EXPECT_FALSE(InFront(r, "Obj/bloker2")); }},
        {"Shoebox_Stage17KeepsTheInks", "Shoebox", 17, {"Obj/blue", "Obj/black"}, {}, {"Obj/blue", "Obj/black"}},
        {"Shoebox_Stage18HidesTheInks", "Shoebox", 18, {"Obj/blue", "Obj/black"}, {}, {},
         {"Obj/blue", "Obj/black"}},
        {"Shoebox_Stage19HidesTheInks", "Shoebox", 19, {"Obj/blue", "Obj/black"}, {}, {},
         {"Obj/blue", "Obj/black"}},
        {"Washing_Stage8RemovesTheCover", "Washing", 8, {"Block"}, {{"Block", V("Block")}}, {}, {}, {"Block"}},
        {"Washing_Stage7KeepsTheCover", "Washing", 7, {"Block"}, {{"Block", V("Block")}}, {"Block"}},
        {"SC06_Key_Stage2Stays", "SC06_Key", 2, {"Obj"}, {}, {"Obj"}},
        {"SC06_Key_Stage3Goes", "SC06_Key", 3, {"Obj"}, {}, {}, {}, {"Obj"}},
        {"SC06_Taiya_Stage14Stays", "SC06_Taiya", 14, {"Obj"}, {}, {"Obj"}},
        {"SC06_Taiya_Stage13Goes", "SC06_Taiya", 13, {"Obj"}, {}, {}, {}, {"Obj"}},
        {"Dust_ComesToTheFront", "Dust", 1, {"Obj", "Other"}, {}, {}, {}, {}, {"Obj"}},
        {"Wash_TapIsOff", "Wash", 16, {"!Obj/wash_off", "Obj/wash_on"}, {}, {"Obj/wash_off"}, {"Obj/wash_on"}},
        {"Swich_FlagIsSetAtStart", "Swich", 1, {}, {}, {}, {}, {}, {},
         [](RoomWorld& r) { EXPECT_TRUE(Swich::isSwich(r.t.world())); }},
        {"Clock_RegistersForTheCloseUpAtStart", "Clock", 7, {}, {}, {}, {}, {}, {},
         [](RoomWorld& r) {
             // No tap has happened yet, so the registration must come from the start itself. The
             // stage name is built from the number: stage 7 gives STAGE7.
             EXPECT_EQ(r.core.controller().WindowActiveObj.get(), &r.Get("Obj"));
             EXPECT_EQ(r.Component<RoomObject>().Stagename, "STAGE7");
         }},
        {"Kitchen_Stage20HidesTheManualKeepsThePhoto", "Kitchen", 20, kKitchen, {},
         Join(kitchenKept, {"Obj/Toaster_empty"}), {"Obj/kitchen_memo", "Obj/Toaster"}},
        {"Printer_Stage20ShowsNoPanel", "Printer", 20,
         {"Obj/panel", "Obj/panel2", "Obj/panelObj/panel01", "Obj/panelObj/panel02"}, {}, {"Obj/panel2"},
         {"Obj/panel", "Obj/panelObj/panel01", "Obj/panelObj/panel02"}},
        {"Rack_Stage20HidesThePaints", "Rack", 20, {"!Obj/open_touchi", "Obj/open", "Obj/open/paints"}, {},
         {"Obj/open_touchi"}, {"Obj/open", "Obj/open/paints"}},
        {"Shoebox_Stage20HidesTheInks", "Shoebox", 20, {"Obj/blue", "Obj/black"}, {}, {},
         {"Obj/blue", "Obj/black"}},
        {"Table_SetsUpOnlyWhenTapped", "Table", 1, {}, {}, {}, {}, {}, {},
         [](RoomWorld& r) {
             // The counterpart to the Clock row: after the start alone nothing is registered and
             // the stage name is still empty. The Table row in RoomTapTest.cpp sees it become
             // STAGE1 after a tap.
             EXPECT_EQ(r.core.controller().WindowActiveObj.get(), nullptr);
             EXPECT_EQ(r.Component<RoomObject>().Stagename, "");
         }},
        // clang-format on
    };
}

// Holds no state of its own; the world is created in the test body, so rows can't influence each
// other.
class RoomSetUps : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(RoomSetUps, ShowHideAndRemoveForTheStage) {
    const SetUpCase& c = GetParam();
    RoomWorld r;
    // The objects have to exist before Start, because that is when the set-up looks for them and
    // changes them.
    r.Add(c.objects);
    // A dial left turned from the last visit.
    if (c.cls == "Personal") r.Patch("Obj/dialupwindow/dialup", {{"rotation", 45}});
    r.Furniture(c.cls, c.fields);
    r.Start(c.stage);

    for (const auto& path : c.shown)
        EXPECT_TRUE(r.Shown(path)) << path;
    // Checking Removed first keeps the two outcomes apart: a part that the set-up destroyed must
    // not pass as merely hidden.
    for (const auto& path : c.hidden) {
        EXPECT_FALSE(r.Removed(path)) << path;
        EXPECT_FALSE(r.Shown(path)) << path;
    }
    for (const auto& path : c.removed)
        EXPECT_TRUE(r.Removed(path)) << path;
    for (const auto& path : c.inFront)
        EXPECT_TRUE(InFront(r, path)) << path;
    // The dial was given a rotation of 45 before the start, so 0 here can only come from the
    // set-up turning it back.
    if (c.cls == "Personal") {
        EXPECT_EQ(r.Get("Obj/dialupwindow/dialup").transform().localRotation, 0);
    }
    // Most rows leave this null, and calling an empty std::function would throw, hence the test.
    if (c.extra) c.extra(r);
}

// The generator names each test after its row instead of its index, so adding a row in the middle
// doesn't rename the others.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomSetUps, ::testing::ValuesIn(SetUps()),
                         [](const auto& p) { return p.param.name; });

// The key box's lock sits on its close-up: the set-up of its opening tap brings it to the front
// there, under the close button, which it would otherwise cover, leaving no way out of the lock.
TEST(RoomSetUpsInTheCloseUpWindow, TheKeyBoxStaysUnderTheCloseButton) {
    RoomWorld r;
    // Other gives the box a sibling to pass. BoxUp is listed before it, so the box reaches its
    // expected place only by being moved.
    r.Add({"!Up/BoxUp", "Up/Other"});
    // The component sits on the close-up itself here, not on Obj, so bringing itself to the front
    // happens among the children of Up.
    r.Furniture("EntraceBox", {}, "Up/BoxUp");
    const int open = r.Button("Up/BoxUp", "OnPointerDownEntraceBoxEvent", RoomWorld::Ref("Up/BoxUp"));
    r.Start(9);
    r.TapButton(open);
    eng::GameObject& box = r.Get("Up/BoxUp");
    ASSERT_TRUE(r.Shown("Up/BoxUp"));
    EXPECT_TRUE(InFront(r, "Up/closebtn"));
    // Second to last, directly below the close button: with four children the button has index 3
    // and the box index 2, and 2 + 2 == 4.
    EXPECT_EQ(box.siblingIndex() + 2, box.parent()->childCount());
}

}  // namespace
}  // namespace soramine::objtest
