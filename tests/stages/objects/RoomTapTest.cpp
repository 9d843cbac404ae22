/*
 * Drives single taps on furniture from a table and checks every kind of effect that a tap can
 * have. Taps lists the individual rows and appends those from Openers, which generates the rows
 * for classes that merely open a close-up. RoomTaps runs each row in its own RoomWorld: build,
 * start the stage, apply the before callback, clear the records, tap, and then compare messages,
 * remark, dialogue, sound, window and objects with the row. Several fields left empty still assert
 * something, namely that the effect did not happen, so a row also guards against side effects.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/ui/Image.h"
#include "stages/objects/dressing/Laundry.h"
#include "stages/objects/entrance/EntraceBox.h"
#include "stages/objects/entrance/Swich.h"
#include "stages/objects/hall/Dustbox.h"
#include "stages/objects/hospital/Flower.h"
#include "stages/objects/living/Chest.h"
#include "stages/objects/parking/Key.h"
#include "tests/stages/objects/RoomWorld.h"

namespace soramine::objtest {
namespace {

// Skips both the check for an open window and the one for a shut window. The rows that pick an
// item up and remove it from the room use it.
constexpr const char* kAny = "-";  // close-up window not looked at

// One tap on a piece of furniture in stage N and what it does: a message to the stage script,
// a remark, a dialogue block, a sound, a close-up, parts shown, hidden or removed, or nothing.
struct TapCase {
    // Used as the gtest name, so it must be unique and hold only letters, digits and underscores.
    // RoomTaps also compares it with Card_ElsewhereIsOnlyLookedAt to add a second piece of
    // furniture, so renaming that row means changing the test body as well.
    std::string name;
    // Class name of the component placed on Obj. Openers also builds the handler names from it.
    std::string cls;
    int stage;
    std::vector<std::string> objects = {};  // "!" = inactive at first
    // The fields from objects on have defaults, so rows name just what they need. Designated
    // initialisers must follow the declaration order, so moving a field here breaks the rows that
    // use it.
    nlohmann::json fields = nlohmann::json::object();
    std::string op = {};  // empty: a click on the furniture itself
    // What the handler receives: Ref for a touched object, a plain string for the Calender pages,
    // or null for handlers such as TopToggle and NoActive that are called without one.
    nlohmann::json arg = nullptr;
    // Placed in the bar before the start but selected only after the before callback. Some rows
    // select the wrong item, or the right one in the wrong stage, to show that nothing is used up.
    std::string selected = {};  // the bar item selected before the tap
    std::string pickup = {};    // an item the tap may pick up (its icon waits in Hiddenbox)
    // Compared in both directions right after the tap: a row with false fails if input is blocked.
    // Whatever the value, input must be free again 0.25 s later.
    bool blocks = true;         // input off for 0.2 s
    // Empty means that the tap must send no message at all. Otherwise exactly one must arrive, so
    // a second message of any kind fails the row.
    std::string forward = {};   // the one room-object message to the stage script
    // Path of the object that the message must carry. When empty, the object is not checked, as in
    // the Toaster and Chest07 magazine rows.
    std::string forwardArg = {};
    // Empty asserts that no remark is open after the tap.
    std::string remark = {};
    // Empty asserts that no dialogue block was started; otherwise the named block must have
    // started exactly once.
    std::string dialogue = {};
    // Unlike remark and dialogue, an empty value checks nothing, so an unexpected sound does not
    // fail a row. A named sound must play at least once.
    std::string sound = {};
    std::string closeUp = {};  // opened; empty: the window stays shut; kAny: not looked at
    std::vector<std::string> shown = {};
    std::vector<std::string> hidden = {};
    std::vector<std::string> removed = {};
    // State that the stage's set-up would overwrite has to be put in place here. The chest's
    // set-up hides ChestKey, for example, so rows that expect the tap to hide it first switch it
    // on again.
    std::function<void(RoomWorld&)> before = nullptr;  // after the start, before the tap
    // Runs after all the checks that come from the row, so it may tap again or let more time pass
    // without disturbing them.
    std::function<void(RoomWorld&)> after = nullptr;
};

// Makes gtest print the row's name in a failure instead of the bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds the JSON form of an object reference for a handler's argument. Component fields take the
// bare path from V instead.
nlohmann::json Ref(std::string_view path) {
    return RoomWorld::Ref(path);
}
// Full path as plain text, for object references inside fields.
std::string V(std::string_view relative) {
    return RoomWorld::Full(relative);
}

// A world without an Up object counts as shut, so the check also works when a row adds nothing
// under the window.
bool WindowOpen(RoomWorld& r) {
    eng::GameObject* window = r.Find("Up");
    return window && window->activeSelf();
}

// The classes whose main tap just opens their close-up.
std::vector<TapCase> Openers() {
    std::vector<TapCase> cases;
    // Each class gets the same row with its name filled in: Clock calls OnPointerDownClockEvent
    // with Up/CloseUp as the touched object. A class fits this list only if its handler follows
    // that naming and opens the close-up in stage 1 without a remark, a dialogue or a message.
    for (const char* cls : {"Clock", "Freezer", "Mirror",  "Piano",     "Picture07", "Rimokon",   "Kitchen",
                            "Chest", "Chest03", "Chest04", "Chest07",   "Dress",     "Flower",    "Memo",
                            "Plug",  "Printer", "Shoebox", "Uppicture", "Washing",   "ChestHead", "Tana"}) {
        // cls is a plain char pointer, so it is turned into a std::string before anything is
        // appended to it.
        TapCase c{.name = std::string(cls) + "_OpensItsCloseUp",
                  .cls = cls,
                  .stage = 1,
                  .objects = {"!Up/CloseUp"},
                  .op = "OnPointerDown" + std::string(cls) + "Event",
                  .arg = Ref("Up/CloseUp"),
                  .closeUp = "Up/CloseUp"};
        // Opening the close-up must also register the furniture as the window's active object.
        // This is the object that gets set up again when the window closes, as
        // RoomSequenceTest.cpp shows with the chest.
        c.after = [](RoomWorld& r) { EXPECT_EQ(r.core.controller().WindowActiveObj.get(), &r.Get("Obj")); };
        cases.push_back(c);
    }
    // These two classes have a second handler, named with Up before Event, such as
    // OnPointerDownTanaUpEvent. It must open the touched object as well; the registration is not
    // checked for it.
    for (const char* cls : {"ChestHead", "Tana"}) {
        cases.push_back({.name = std::string(cls) + "_SecondTapOpensACloseUp",
                         .cls = cls,
                         .stage = 1,
                         .objects = {"!Up/CloseUp"},
                         .op = "OnPointerDown" + std::string(cls) + "UpEvent",
                         .arg = Ref("Up/CloseUp"),
                         .closeUp = "Up/CloseUp"});
    }
    // The newer ones click on themselves and open their close-up by name.
    const std::vector<std::pair<const char*, const char*>> named{{"SC02_Calender", "Calender"},
                                                                 {"SC02_Photopiano", "Photopiano"},
                                                                 {"SC02_Rack", "Rack"},
                                                                 {"SC07_Wash", "Wash"},
                                                                 {"Wallmemo", "Wallmemo"}};
    // No op is given, so the tap lands on Obj itself and the class must find its close-up by name:
    // a click on SC02_Calender has to open Up/Calender. The object starts inactive, so the row
    // can't pass without the click.
    for (const auto& [cls, closeUp] : named) {
        cases.push_back({.name = std::string(cls) + "_ClickOpens" + closeUp,
                         .cls = cls,
                         .stage = 1,
                         .objects = {"!Up/" + std::string(closeUp)},
                         .closeUp = "Up/" + std::string(closeUp)});
    }
    // Kept out of the list above because it needs stage 14; RoomSetUpTest.cpp shows that the
    // object is removed when stage 13 starts.
    cases.push_back({.name = "SC06_Taiya_Stage14ClickOpensTheBike",
                     .cls = "SC06_Taiya",
                     .stage = 14,
                     .objects = {"!Up/Up_bike"},
                     .closeUp = "Up/Up_bike"});
    return cases;
}

// Rows for one handler usually come as a set: the stage in which the tap matters, and one named
// Elsewhere for a stage in which it only remarks or does nothing. When the stages of a handler
// change, look for both. Rows near the end add further stages for classes that already appear
// above, so search by class name before adding a new one.
std::vector<TapCase> Taps() {
    // The chest and the shoebox must give the same remark for their inks, so the text is shared
    // between their rows.
    const std::string ink = "プリンターのインクだ。今は必要ない。";
    // Box_Stage14CardShowsTheLock shows how the fields combine. CardUp is placed in the bar and
    // selected, then the reader is tapped. The row expects the sound decision28 and one dialogue
    // CardUp使用, boxnum switched on and touchcard off, and the icon gone from UI/Itembox/box0. Its
    // remark and forward are empty, so neither a remark nor a message may appear, and since
    // closeUp is empty too, the window must stay shut.
    std::vector<TapCase> cases = {
        // clang-format off
        // --- the first morning
        {.name = "Table_OpensItsCloseUp", .cls = "Table", .stage = 1, .objects = {"!Up/TableUp"},
         .op = "OnPointerDownTableEvent", .arg = Ref("Up/TableUp"), .closeUp = "Up/TableUp",
         .after = [](RoomWorld& r) {
             // The log line carries the stage name and the name of the touched object. Table has
             // no stage name before this tap, as RoomSetUpTest.cpp checks, so both values must
             // come from the tap itself.
             EXPECT_TRUE(r.t.Logged("STAGE1 == Living == TableUp"));
             EXPECT_EQ(r.Component<RoomObject>().Stagename, "STAGE1");
         }},
        {.name = "Table_BreadGoesToTheScript", .cls = "Table", .stage = 1, .objects = {"Up/TableUp/パン"},
         .op = "OnPointerDownPanEvent", .arg = Ref("Up/TableUp/パン"), .forward = "OnPointerDownPanEvent",
         .forwardArg = "Up/TableUp/パン"},
        {.name = "Toaster_GoesToTheScript", .cls = "Toaster", .stage = 1, .op = "OnPointerDownToasterEvent",
         .arg = Ref("Obj"), .forward = "OnToasterUpDownEvent"},
        {.name = "Kitchen_FridgePhotoForwardsInStage2", .cls = "Kitchen", .stage = 2, .objects = {"Obj/冷蔵庫の写真"},
         .op = "OnPointerDownFreezerPhotoEvent", .arg = Ref("Obj/冷蔵庫の写真"),
         .forward = "OnPointerDownFreezerPhotoEvent", .forwardArg = "Obj/冷蔵庫の写真"},
        {.name = "Kitchen_FridgePhotoElsewhereIsItsDialogue", .cls = "Kitchen", .stage = 18,
         .objects = {"Obj/冷蔵庫の写真"}, .op = "OnPointerDownFreezerPhotoEvent", .arg = Ref("Obj/冷蔵庫の写真"),
         .blocks = false, .dialogue = "冷蔵庫の写真"},
        {.name = "Kitchen_ManualForwardsInStage17", .cls = "Kitchen", .stage = 17, .objects = {"Obj/kitchen_memo"},
         .op = "OnPointerDownMemoEvent", .arg = Ref("Obj/kitchen_memo"), .forward = "OnPointerDownMemoEvent",
         .forwardArg = "Obj/kitchen_memo"},
        {.name = "Kitchen_ManualElsewhereRemarks", .cls = "Kitchen", .stage = 1, .objects = {"Obj/kitchen_memo"},
         .op = "OnPointerDownMemoEvent", .arg = Ref("Obj/kitchen_memo"), .blocks = false,
         .remark = "プリンターの説明書だ。今は必要ない。"},
        // --- living room
        {.name = "Calender_Page9TurnsTo10", .cls = "Calender", .stage = 1, .objects = {"Obj/9", "!Obj/10"},
         .op = "OnPointerDownMonthEvent", .arg = "9", .sound = "kami", .shown = {"Obj/10"}, .hidden = {"Obj/9"}},
        {.name = "Calender_Page12TurnsTo9", .cls = "Calender", .stage = 1, .objects = {"!Obj/9", "Obj/12"},
         .op = "OnPointerDownMonthEvent", .arg = "12", .sound = "kami", .shown = {"Obj/9"}, .hidden = {"Obj/12"}},
        {.name = "Calender_OtherTextOnlyRustles", .cls = "Calender", .stage = 1, .objects = {"Obj/9"},
         .op = "OnPointerDownMonthEvent", .arg = "5", .sound = "kami", .shown = {"Obj/9"}},
        {.name = "Photopiano_Remarks", .cls = "Photopiano", .stage = 1, .op = "OnPointerDownPhotopianoEvent",
         .arg = Ref("Obj"), .remark = "彼女が写っている写真だ。"},
        {.name = "Rack_OpensItsDoors", .cls = "Rack", .stage = 5, .objects = {"Obj/open_touchi", "!Obj/open"},
         .op = "OnPointerDownRackEvent", .arg = Ref("Obj"), .sound = "living_tana", .shown = {"Obj/open"},
         .hidden = {"Obj/open_touchi"}},
        {.name = "Rack_Stage18PicksThePaintsUp", .cls = "Rack", .stage = 18, .objects = {"Obj/open/paints"},
         .op = "OnPointerDownPaintsEvent", .arg = Ref("Obj/open/paints"), .pickup = "paints", .dialogue = "絵の具入手",
         .closeUp = kAny, .removed = {"Obj/open/paints"}},
        {.name = "Rack_PaintsElsewhereRemark", .cls = "Rack", .stage = 19, .objects = {"Obj/open/paints"},
         .op = "OnPointerDownPaintsEvent", .arg = Ref("Obj/open/paints"), .remark = "絵の具だ。今は必要ないだろう。"},
        {.name = "Memo_PageOneTurnsToPageTwo", .cls = "Memo", .stage = 1,
         .objects = {"Up/Wallmemo", "Up/Wallmemo2"}, .op = "OnPointerDownPage1Event", .sound = "kami",
         .shown = {"Up/Wallmemo2"}, .hidden = {"Up/Wallmemo"}},
        {.name = "Memo_PageTwoTurnsBack", .cls = "Memo", .stage = 1, .objects = {"!Up/Wallmemo", "Up/Wallmemo2"},
         .op = "OnPointerDownPage2Event", .sound = "kami", .shown = {"Up/Wallmemo"}, .hidden = {"Up/Wallmemo2"},
         .before = [](RoomWorld& r) { r.Get("Up/Wallmemo2").SetActive(true); }},
        // --- the low chest
        {.name = "Chest_Stage17InkForwards", .cls = "Chest", .stage = 17, .objects = {"Obj/ink"},
         .op = "OnPointerDownInkuGetEvent", .arg = Ref("Obj/ink"), .forward = "OnPointerDownInkuGetEvent",
         .forwardArg = "Obj/ink"},
        {.name = "Chest_InkElsewhereRemarks", .cls = "Chest", .stage = 18, .objects = {"Obj/ink"},
         .op = "OnPointerDownInkuGetEvent", .arg = Ref("Obj/ink"), .blocks = false, .remark = ink},
        {.name = "Chest_Stage19BlockOpensTheChest", .cls = "Chest", .stage = 19,
         .objects = {"Obj/ChestOpen", "Obj/ChestKey"}, .op = "OnPointerDownBlockEvent", .arg = Ref("Obj"),
         .sound = "ChestOpen", .shown = {"Obj/ChestOpen"}, .hidden = {"Obj/ChestKey"},
         .before = [](RoomWorld& r) { r.Get("Obj/ChestKey").SetActive(true); }},
        {.name = "Chest_Stage18BlockIsLocked", .cls = "Chest", .stage = 18, .objects = {"Obj/ChestOpen"},
         .op = "OnPointerDownBlockEvent", .arg = Ref("Obj"), .remark = "鍵がかかっているようだ。今は開ける必要がないだろう。",
         .sound = "woodlock", .hidden = {"Obj/ChestOpen"}},
        {.name = "Chest_Event2BeforeTheDialOpensTheTouched", .cls = "Chest", .stage = 19,
         .objects = {"!Up/Dial", "Obj/ChestOpen"}, .op = "OnPointerDownChestEvent2", .arg = Ref("Up/Dial"),
         .closeUp = "Up/Dial", .hidden = {"Obj/ChestOpen"}},
        {.name = "Chest_Event2AfterTheDialOpensTheChest", .cls = "Chest", .stage = 19,
         .objects = {"!Up/Dial", "Obj/ChestOpen", "Obj/ChestKey"}, .op = "OnPointerDownChestEvent2",
         .arg = Ref("Up/Dial"), .closeUp = "Obj/ChestOpen", .hidden = {"Up/Dial", "Obj/ChestKey"},
         .before = [](RoomWorld& r) { r.Component<Chest>().isLockKaijyo = true; }},
        {.name = "Chest_Stage19LeftDoorOpensTheChest", .cls = "Chest", .stage = 19,
         .objects = {"!Up/Door", "Obj/ChestOpen"}, .op = "OnPointerDownLeftDoorEvent", .arg = Ref("Up/Door"),
         .sound = "ChestOpen", .closeUp = "Obj/ChestOpen", .hidden = {"Up/Door"}},
        {.name = "Chest_LeftDoorElsewhereOpensTheTouched", .cls = "Chest", .stage = 17,
         .objects = {"!Up/Door", "Obj/ChestOpen"}, .op = "OnPointerDownLeftDoorEvent", .arg = Ref("Up/Door"),
         .closeUp = "Up/Door", .hidden = {"Obj/ChestOpen"}},
        {.name = "Chest_LeftCloseShutsIt", .cls = "Chest", .stage = 19, .objects = {"Obj/ChestOpen"},
         .op = "OnPointerDownLeftCloseEvent", .arg = Ref("Obj"), .hidden = {"Obj/ChestOpen"},
         .before = [](RoomWorld& r) { r.Get("Obj/ChestOpen").SetActive(true); }},
        {.name = "Chest_RightDoorOpens", .cls = "Chest", .stage = 17,
         .objects = {"Obj/right", "Obj/ChestrightOpen"}, .op = "OnPointerDownRightDoorEvent",
         .arg = Ref("Obj/ChestrightOpen"), .sound = "ChestOpen", .closeUp = "Obj/ChestrightOpen",
         .hidden = {"Obj/right"}},
        {.name = "Chest_RightCloseShutsIt", .cls = "Chest", .stage = 17,
         .objects = {"Obj/right", "Obj/ChestrightOpen"}, .op = "OnPointerDownRightCloseEvent",
         .arg = Ref("Obj/ChestrightOpen"), .sound = "ChestOpen", .shown = {"Obj/right"},
         .hidden = {"Obj/ChestrightOpen"},
         .before = [](RoomWorld& r) {
             // The set-up at the start closes the right door, so the open state is recreated by
             // hand. Without these two lines the door would already be shut and the flags would
             // match before the tap.
             r.Get("Obj/ChestrightOpen").SetActive(true);
             r.Get("Obj/right").SetActive(false);
         }},
        {.name = "Chest_CardboardForwardsInEveryStage", .cls = "Chest", .stage = 5,
         .objects = {"Obj/danboru", "!Cardboard"}, .fields = {{"Danboru", V("Cardboard")}},
         .op = "OnPointerDownDanboruEvent", .arg = Ref("Obj/danboru"), .forward = "OnPointerDownDanboruEvent",
         .forwardArg = "Obj/danboru", .sound = "decision28", .shown = {"Cardboard"}, .hidden = {"Obj"}},
        // --- entrance
        {.name = "Chest03_Stage18PhotoSaysNothing", .cls = "Chest03", .stage = 18, .objects = {"Obj/photo"},
         .op = "OnPointerDownPhotoEvent", .arg = Ref("Obj/photo")},
        {.name = "Chest03_PhotoElsewhereRemarks", .cls = "Chest03", .stage = 14, .objects = {"Obj/photo"},
         .op = "OnPointerDownPhotoEvent", .arg = Ref("Obj/photo"), .remark = "彼女が友人と写っている写真だ。"},
        {.name = "Card_Stage14PicksItUp", .cls = "Card", .stage = 14, .op = "OnPointerDownCardEvent",
         .arg = Ref("Obj"), .pickup = "Obj", .dialogue = "カード入手", .closeUp = kAny, .removed = {"Obj"},
         .after = [](RoomWorld& r) { EXPECT_NE(r.Find("UI/Itembox/box0/Obj"), nullptr); }},
        {.name = "Card_ElsewhereIsOnlyLookedAt", .cls = "Card", .stage = 13,
         .objects = {"!Up/CardUp", "Chest03Obj"}, .op = "OnPointerDownCardEvent", .arg = Ref("Up/CardUp"),
         .remark = "カードキーだ。今は必要ないだろう。", .closeUp = "Up/CardUp", .hidden = {"Chest03Obj"}},
        {.name = "Shoebox_Stage17InkForwards", .cls = "Shoebox", .stage = 17, .objects = {"Obj/blue"},
         .op = "OnPointerDownInkuGetEvent", .arg = Ref("Obj/blue"), .forward = "OnPointerDownInkuGetEvent",
         .forwardArg = "Obj/blue"},
        {.name = "Shoebox_InkElsewhereRemarks", .cls = "Shoebox", .stage = 16, .objects = {"Obj/blue"},
         .op = "OnPointerDownInkuGetEvent", .arg = Ref("Obj/blue"), .blocks = false, .remark = ink},
        {.name = "EntraceBox_BoxOutsideStage9Remarks", .cls = "EntraceBox", .stage = 8, .objects = {"!Up/BoxUp"},
         .op = "OnPointerDownEntraceBoxEvent", .arg = Ref("Up/BoxUp"), .remark = "箱がある。今は必要ないだろう。"},
        {.name = "EntraceBox_Stage9OpensTheBox", .cls = "EntraceBox", .stage = 9,
         .objects = {"!Up/BoxUp", "!Up/Open"}, .fields = {{"BoxOpenObj", V("Up/Open")}},
         .op = "OnPointerDownEntraceBoxEvent", .arg = Ref("Up/BoxUp"), .closeUp = "Up/BoxUp",
         .hidden = {"Up/Open"}},
        {.name = "EntraceBox_Stage9SolvedOpensItOpen", .cls = "EntraceBox", .stage = 9,
         .objects = {"!Up/BoxUp", "!Up/Open"}, .fields = {{"BoxOpenObj", V("Up/Open")}},
         .op = "OnPointerDownEntraceBoxEvent", .arg = Ref("Up/BoxUp"), .closeUp = "Up/BoxUp", .shown = {"Up/Open"},
         .before = [](RoomWorld& r) { r.Component<EntraceBox>().isClear = true; }},
        {.name = "EntraceBox_CoverUpToStage8Remarks", .cls = "EntraceBox", .stage = 8, .objects = {"Obj/block"},
         .op = "OnPointerDownBlockEvent", .arg = Ref("Obj/block"), .remark = "鍵を入れている箱だ。今は必要ないだろう。"},
        {.name = "EntraceBox_CoverLaterShowsTheOpenBox", .cls = "EntraceBox", .stage = 10,
         .objects = {"Obj/block", "!Opened"}, .fields = {{"BoxOpenObj", V("Opened")}},
         .op = "OnPointerDownBlockEvent", .arg = Ref("Obj/block"), .shown = {"Opened"}},
        {.name = "Wall_Stage2OpensItsCloseUp", .cls = "Wall", .stage = 2, .objects = {"!Up/WallUp"},
         .op = "OnPointerDownWallEvent", .arg = Ref("Up/WallUp"), .closeUp = "Up/WallUp"},
        {.name = "Wall_ElsewhereDoesNothing", .cls = "Wall", .stage = 3, .objects = {"!Up/WallUp"},
         .op = "OnPointerDownWallEvent", .arg = Ref("Up/WallUp")},
        {.name = "Wall_Stage2PhotoForwardsWithoutBlocking", .cls = "Wall", .stage = 2, .objects = {"Obj/photo"},
         .op = "OnPointerDownWallPhotoEvent", .arg = Ref("Obj/photo"), .blocks = false,
         .forward = "OnPointerDownWallPhotoEvent", .forwardArg = "Obj/photo"},
        {.name = "Wall_PhotoElsewhereDoesNothing", .cls = "Wall", .stage = 3, .objects = {"Obj/photo"},
         .op = "OnPointerDownWallPhotoEvent", .arg = Ref("Obj/photo"), .blocks = false},
        // --- bathroom
        {.name = "Chest04_Stage8DetergentForwards", .cls = "Chest04", .stage = 8, .objects = {"Obj/senzai"},
         .op = "OnPointerDownSenzailEvent", .arg = Ref("Obj/senzai"), .forward = "OnPointerDownSenzailEvent",
         .forwardArg = "Obj/senzai"},
        {.name = "Chest04_DetergentElsewhereRemarks", .cls = "Chest04", .stage = 9, .objects = {"Obj/senzai"},
         .op = "OnPointerDownSenzailEvent", .arg = Ref("Obj/senzai"), .remark = "今は必要ないだろう"},
        {.name = "Chest04_Stage8SoftenerForwards", .cls = "Chest04", .stage = 8, .objects = {"Obj/soft"},
         .op = "OnPointerDownSoftEvent", .arg = Ref("Obj/soft"), .forward = "OnPointerDownSoftEvent",
         .forwardArg = "Obj/soft"},
        {.name = "Chest04_SoftenerElsewhereRemarks", .cls = "Chest04", .stage = 12, .objects = {"Obj/soft"},
         .op = "OnPointerDownSoftEvent", .arg = Ref("Obj/soft"), .remark = "今は必要ないだろう"},
        {.name = "Washing_CoverRemarks", .cls = "Washing", .stage = 7, .op = "NoActive",
         .remark = "今は操作する必要ないだろう。"},
        {.name = "Laundry_Stage9OpensItsCloseUp", .cls = "Laundry", .stage = 9, .objects = {"!Up/Basket"},
         .op = "OnPointerDownLaundryEvent", .arg = Ref("Up/Basket"), .closeUp = "Up/Basket"},
        {.name = "Laundry_ElsewhereDoesNothing", .cls = "Laundry", .stage = 8, .objects = {"!Up/Basket"},
         .op = "OnPointerDownLaundryEvent", .arg = Ref("Up/Basket")},
        {.name = "Laundry_Stage9PocketFirstFindsTheKey", .cls = "Laundry", .stage = 9, .objects = {"Obj/key"},
         .op = "OnPointerDownPoketEvent", .arg = Ref("Obj/key"), .pickup = "key", .dialogue = "poket発見",
         .shown = {"Obj/key"}},
        {.name = "Laundry_Stage9PocketThenTakesIt", .cls = "Laundry", .stage = 9, .objects = {"Obj/key"},
         .op = "OnPointerDownPoketEvent", .arg = Ref("Obj/key"), .pickup = "key", .dialogue = "poket_入手",
         .closeUp = kAny, .removed = {"Obj/key"},
         .before = [](RoomWorld& r) { r.Component<Laundry>().isPoketFound = true; }},
        {.name = "Laundry_PocketElsewhereDoesNothing", .cls = "Laundry", .stage = 10, .objects = {"Obj/key"},
         .op = "OnPointerDownPoketEvent", .arg = Ref("Obj/key"), .pickup = "key", .shown = {"Obj/key"}},
        // --- entrance hall
        {.name = "Personal_Stage6Forwards", .cls = "Personal", .stage = 6, .objects = {"!Up/Mail"},
         .op = "OnPointerDownPersonalEvent", .arg = Ref("Up/Mail"), .forward = "OnPointerDownPersonalEvent",
         .forwardArg = "Up/Mail"},
        {.name = "Personal_ElsewhereOpensItsCloseUp", .cls = "Personal", .stage = 5, .objects = {"!Up/Mail"},
         .op = "OnPointerDownPersonalEvent", .arg = Ref("Up/Mail"), .closeUp = "Up/Mail"},
        {.name = "Personal_Stage6DialOpensTheDialWindow", .cls = "Personal", .stage = 6,
         .objects = {"Obj/dialupwindow/dialup"}, .op = "OnPointerDownDialEvent", .arg = Ref("Obj"),
         .forward = "CloseWindowUp", .closeUp = "Obj/dialupwindow"},
        {.name = "Personal_DialElsewhereRemarks", .cls = "Personal", .stage = 5, .objects = {"Obj/dialupwindow"},
         .op = "OnPointerDownDialEvent", .arg = Ref("Obj"), .remark = "郵便物はきていないようだ。",
         .hidden = {"Obj/dialupwindow"}},
        {.name = "Share_Stage13LightsTheLamp", .cls = "Share", .stage = 13, .objects = {"!Obj/lamp", "!Up/ShareUp"},
         .op = "OnPointerDownShareEvent", .arg = Ref("Up/ShareUp"), .closeUp = "Up/ShareUp", .shown = {"Obj/lamp"}},
        {.name = "Share_ElsewhereOnlyOpens", .cls = "Share", .stage = 12, .objects = {"!Obj/lamp", "!Up/ShareUp"},
         .op = "OnPointerDownShareEvent", .arg = Ref("Up/ShareUp"), .closeUp = "Up/ShareUp",
         .hidden = {"Obj/lamp"}},
        {.name = "Share_Stage13CoverForwards", .cls = "Share", .stage = 13, .objects = {"Obj/bloker"},
         .op = "OnPointerDownBlokerEvent", .arg = Ref("Obj/bloker"), .forward = "OnPointerDownBlokerEvent",
         .forwardArg = "Obj/bloker"},
        {.name = "Share_CoverElsewhereRemarks", .cls = "Share", .stage = 12, .objects = {"Obj/bloker"},
         .op = "OnPointerDownBlokerEvent", .arg = Ref("Obj/bloker"), .remark = "荷物は届いていないようだ。"},
        {.name = "Dustbox_BeforeTheLockOpensItsCloseUp", .cls = "Dustbox", .stage = 7,
         .objects = {"!Up/DustUp", "!Door"}, .fields = {{"DoorObj", V("Door")}}, .op = "OnPointerDownDustboxEvent",
         .arg = Ref("Up/DustUp"), .closeUp = "Up/DustUp", .hidden = {"Door"}},
        {.name = "Dustbox_AfterTheLockShowsTheDoor", .cls = "Dustbox", .stage = 7,
         .objects = {"!Up/DustUp", "!Door"}, .fields = {{"DoorObj", V("Door")}}, .op = "OnPointerDownDustboxEvent",
         .arg = Ref("Up/DustUp"), .blocks = false, .shown = {"Door"},
         .before = [](RoomWorld& r) { r.Component<Dustbox>().isCleared = true; }},
        {.name = "Dustbox_CoverRemarksWithoutBlocking", .cls = "Dustbox", .stage = 5, .op = "NoActive",
         .blocks = false, .remark = "今はゴミ置き場に用はない。"},
        // --- bicycle parking
        {.name = "Key_TapRestartsTheDelayAndForwards", .cls = "Key", .stage = 2, .objects = {"!Up/KeyUp"},
         .op = "OnPointerDownKeyEvent", .arg = Ref("Up/KeyUp"), .forward = "OnKeyDownEvent",
         .forwardArg = "Up/KeyUp",
         .before = [](RoomWorld& r) {
             // Puts the delay almost at its end. If the tap did not restart it, OnKeyClearEvent
             // would go out within the next 0.25 s and break the check for exactly one message.
             r.Component<Key>().isadtime = true;
             r.Component<Key>().addTime = 0.9f;
         },
         .after = [](RoomWorld& r) {
             // The test body has already run 0.25 s after the tap, so this reaches about 0.8 s,
             // still before the event. The next 0.3 s bring it to about 1.1 s, by which time
             // exactly one must have been sent.
             r.Run(0.5);
             EXPECT_EQ(r.CountForwarded("OnKeyClearEvent"), 0) << "0.8 s after the tap";
             r.Run(0.3);
             EXPECT_EQ(r.CountForwarded("OnKeyClearEvent"), 1);
         }},
        {.name = "Upbike_TireIsFlat", .cls = "Upbike", .stage = 14, .op = "OnPointerDownTaiyaEvent",
         .arg = Ref("Obj"), .dialogue = "空気抜け",
         .after = [](RoomWorld& r) { EXPECT_FALSE(r.Get("Obj").GetComponent<eng::Image>()->raycastTarget()); }},
        // The tire in the close-up is the touched image; the component's own object keeps its taps.
        {.name = "Upbike_TheTouchedTireGoesQuiet", .cls = "Upbike", .stage = 14, .objects = {"Up/Up_bike/taiya"},
         .op = "OnPointerDownTaiyaEvent", .arg = Ref("Up/Up_bike/taiya"), .dialogue = "空気抜け",
         .before =
             [](RoomWorld& r) {
                 // Both images start out accepting taps, so the checks afterwards can tell which
                 // of the two the handler changed.
                 for (const char* path : {"Obj", "Up/Up_bike/taiya"})
                     r.Get(path).GetComponent<eng::Image>()->SetRaycastTarget(true);
             },
         .after = [](RoomWorld& r) {
             EXPECT_FALSE(r.Get("Up/Up_bike/taiya").GetComponent<eng::Image>()->raycastTarget());
             // Guards against the handler switching off its own object's image instead of the one
             // it was given.
             EXPECT_TRUE(r.Get("Obj").GetComponent<eng::Image>()->raycastTarget());
         }},
    {.name = "Box_Stage7ShutsTheDoorAndOpens", .cls = "Box", .stage = 7,
     .objects = {"!Up/Box", "Screen_06/door-open"}, .closeUp = "Up/Box", .hidden = {"Screen_06/door-open"}},
    {.name = "Box_Stage14Opens", .cls = "Box", .stage = 14, .objects = {"!Up/Box", "Screen_06/door-open"},
     .closeUp = "Up/Box", .shown = {"Screen_06/door-open"}},
    {.name = "Box_Stage14CardShowsTheLock", .cls = "Box", .stage = 14,
     .objects = {"!Obj/boxnum", "Obj/touchcard"}, .op = "OnPointerDownTouchCardEvent",
     .arg = Ref("Obj/touchcard"), .selected = "CardUp", .dialogue = "CardUp使用", .sound = "decision28",
     .shown = {"Obj/boxnum"}, .hidden = {"Obj/touchcard"}, .removed = {"UI/Itembox/box0/CardUp"}},
    {.name = "Box_Stage14WithoutTheCardRemarks", .cls = "Box", .stage = 14,
     .objects = {"!Obj/boxnum", "Obj/touchcard"}, .op = "OnPointerDownTouchCardEvent",
     .arg = Ref("Obj/touchcard"), .remark = "「TOUCH CARD」と書いてある。カードをかざすようだ。", .hidden = {"Obj/boxnum"}},
    {.name = "Box_CardReaderElsewhereRemarks", .cls = "Box", .stage = 7, .objects = {"!Obj/boxnum"},
     .op = "OnPointerDownTouchCardEvent", .arg = Ref("Obj"), .selected = "CardUp",
     .remark = "「TOUCH CARD」と書いてある。", .hidden = {"Obj/boxnum"}},
    // --- hospital room
    {.name = "Chest07_TopDrawerOpens", .cls = "Chest07", .stage = 15, .objects = {"Obj/Close", "!Obj/TopOpen"},
     .fields = {{"Chest07_Close", V("Obj/Close")}, {"Chest07_Top_Open", V("Obj/TopOpen")}}, .op = "TopToggle",
     .sound = "ChestOpen", .shown = {"Obj/TopOpen"}, .hidden = {"Obj/Close"},
     .after =
         [](RoomWorld& r) {
             // A second tap on the same button must swap the two drawers back. The index is 0
             // because the test creates a single button per row, and input is free again by now.
             r.TapButton(0);
             EXPECT_TRUE(r.Shown("Obj/Close"));
             EXPECT_FALSE(r.Shown("Obj/TopOpen"));
         }},
        {.name = "Chest07_Stage12BottomDrawerShowsItsLock", .cls = "Chest07", .stage = 12,
         .objects = {"!Up/Chest07Bottom"}, .op = "BottomTogggle", .dialogue = "引き出しロック",
         .closeUp = "Up/Chest07Bottom"},
        {.name = "Chest07_BottomDrawerElsewhereIsLocked", .cls = "Chest07", .stage = 15,
         .objects = {"!Up/Chest07Bottom"}, .op = "BottomTogggle", .remark = "鍵がかかっている。", .sound = "woodlock"},
        {.name = "Chest07_MagazineForwards", .cls = "Chest07", .stage = 12, .op = "ZasshiGet",
         .forward = "ZasshiGet"},
        {.name = "Chest07_Stage15PicksTheCameraUp", .cls = "Chest07", .stage = 15,
         .objects = {"Obj/Chest07_TOP_Open/camera"}, .op = "OnPointerDownCameraEvent",
         .arg = Ref("Obj/Chest07_TOP_Open/camera"), .pickup = "camera", .dialogue = "カメラ_入手", .closeUp = kAny,
         .removed = {"Obj/Chest07_TOP_Open/camera"}},
        {.name = "Chest07_CameraElsewhereRemarks", .cls = "Chest07", .stage = 12,
         .objects = {"Obj/Chest07_TOP_Open/camera"}, .op = "OnPointerDownCameraEvent",
         .arg = Ref("Obj/Chest07_TOP_Open/camera"), .pickup = "camera", .remark = "カメラだ。今は必要ないだろう。",
         .shown = {"Obj/Chest07_TOP_Open/camera"}},
        {.name = "Chest07_Stage15PicksTheBatteryUp", .cls = "Chest07", .stage = 15,
         .objects = {"Obj/Chest07_TOP_Open/battery"}, .op = "OnPointerDownBatteryEvent",
         .arg = Ref("Obj/Chest07_TOP_Open/battery"), .pickup = "battery", .dialogue = "バッテリー_入手", .closeUp = kAny,
         .removed = {"Obj/Chest07_TOP_Open/battery"}},
        {.name = "Chest07_BatteryElsewhereRemarks", .cls = "Chest07", .stage = 12,
         .objects = {"Obj/Chest07_TOP_Open/battery"}, .op = "OnPointerDownBatteryEvent",
         .arg = Ref("Obj/Chest07_TOP_Open/battery"), .remark = "バッテリーだ。今は必要ないだろう。"},
        {.name = "Chest07_DryCellRemarks", .cls = "Chest07", .stage = 15, .op = "OnPointerDownDenchiEvent",
         .arg = Ref("Obj"), .remark = "電池だ。今は必要ないだろう。"},
        {.name = "Plug_Stage15ChargesTheBattery", .cls = "Plug", .stage = 15,
         .objects = {"Obj/batteryarea", "!Obj/battery"}, .op = "OnPointerDownBatteryAreaEvent", .arg = Ref("Obj"),
         .selected = "battery", .dialogue = "バッテリー装着", .sound = "decision28", .shown = {"Obj/battery"},
         .removed = {"Obj/batteryarea", "UI/Itembox/box0/battery"}},
        {.name = "Plug_Stage15WithoutTheBatteryDoesNothing", .cls = "Plug", .stage = 15,
         .objects = {"Obj/batteryarea", "!Obj/battery"}, .op = "OnPointerDownBatteryAreaEvent", .arg = Ref("Obj"),
         .selected = "camera", .shown = {"Obj/batteryarea"}, .hidden = {"Obj/battery"}},
        {.name = "Plug_ElsewhereDoesNothing", .cls = "Plug", .stage = 14,
         .objects = {"Obj/batteryarea", "!Obj/battery"}, .op = "OnPointerDownBatteryAreaEvent", .arg = Ref("Obj"),
         .selected = "battery", .shown = {"Obj/batteryarea"}, .hidden = {"Obj/battery"}},
        {.name = "Flower_Stage16FirstFlowerForwards", .cls = "Flower", .stage = 16, .objects = {"Obj/flower17_1"},
         .op = "OnPointerDowngetFlower1Event", .arg = Ref("Obj/flower17_1"),
         .forward = "OnPointerDowngetFlower1Event", .forwardArg = "Obj/flower17_1",
         .after = [](RoomWorld& r) { EXPECT_TRUE(r.Component<Flower>().isFlower1Get); }},
        {.name = "Flower_FirstFlowerForwardsInEveryStage", .cls = "Flower", .stage = 5,
         .objects = {"Obj/flower17_1"}, .op = "OnPointerDowngetFlower1Event", .arg = Ref("Obj/flower17_1"),
         .forward = "OnPointerDowngetFlower1Event", .forwardArg = "Obj/flower17_1"},
        {.name = "Flower_BaseForwards", .cls = "Flower", .stage = 16, .objects = {"Obj/flower_base"},
         .op = "OnPointerDownFlowerBaseEvent", .arg = Ref("Obj/flower_base"),
         .forward = "OnPointerDownFlowerBaseEvent", .forwardArg = "Obj/flower_base"},
        {.name = "Printer_Stage17PanelForwards", .cls = "Printer", .stage = 17, .objects = {"Obj/panel"},
         .op = "OnPointerDownPanelEvent", .arg = Ref("Obj/panel"), .forward = "OnPointerDownPanelEvent",
         .forwardArg = "Obj/panel"},
        {.name = "Printer_PanelElsewhereRemarks", .cls = "Printer", .stage = 16, .objects = {"Obj/panel"},
         .op = "OnPointerDownPanelEvent", .arg = Ref("Obj/panel"), .remark = "プリンターだ。今は必要ないだろう。"},
        {.name = "Printer_PanelTouchForwardsInEveryStage", .cls = "Printer", .stage = 5, .objects = {"Obj/touch"},
         .op = "OnPointerDownPaneltouchiEvent", .arg = Ref("Obj/touch"), .forward = "OnPointerDownPaneltouchiEvent",
         .forwardArg = "Obj/touch"},
        {.name = "Chest_Stage20BlockOpensTheChest", .cls = "Chest", .stage = 20,
         .objects = {"Obj/ChestOpen", "Obj/ChestKey"}, .op = "OnPointerDownBlockEvent", .arg = Ref("Obj"),
         .sound = "ChestOpen", .shown = {"Obj/ChestOpen"}, .hidden = {"Obj/ChestKey"},
         .before = [](RoomWorld& r) { r.Get("Obj/ChestKey").SetActive(true); }},
        {.name = "Chest_Stage20LeftDoorOpensTheChest", .cls = "Chest", .stage = 20,
         .objects = {"!Up/Door", "Obj/ChestOpen"}, .op = "OnPointerDownLeftDoorEvent", .arg = Ref("Up/Door"),
         .sound = "ChestOpen", .closeUp = "Obj/ChestOpen", .hidden = {"Up/Door"}},
        {.name = "Printer_Stage20PanelRemarks", .cls = "Printer", .stage = 20, .objects = {"Obj/panel"},
         .op = "OnPointerDownPanelEvent", .arg = Ref("Obj/panel"), .remark = "プリンターだ。今は必要ないだろう。"},
        {.name = "Rack_Stage20PaintsRemark", .cls = "Rack", .stage = 20, .objects = {"Obj/open/paints"},
         .op = "OnPointerDownPaintsEvent", .arg = Ref("Obj/open/paints"), .remark = "絵の具だ。今は必要ないだろう。"},
        {.name = "Shoebox_Stage20InkRemarks", .cls = "Shoebox", .stage = 20, .objects = {"Obj/blue"},
         .op = "OnPointerDownInkuGetEvent", .arg = Ref("Obj/blue"), .blocks = false, .remark = ink},
        {.name = "Kitchen_Stage20FridgePhotoIsItsDialogue", .cls = "Kitchen", .stage = 20,
         .objects = {"Obj/冷蔵庫の写真"}, .op = "OnPointerDownFreezerPhotoEvent", .arg = Ref("Obj/冷蔵庫の写真"),
         .blocks = false, .dialogue = "冷蔵庫の写真"},
        {.name = "SC07_Tana_Stage21SaysWhatGoesThere", .cls = "SC07_Tana", .stage = 21, .objects = {"!Up/UpTana"},
         .remark = "小さな頃に聞いていたCD順に並べよう。", .closeUp = "Up/UpTana"},
        {.name = "SC07_Tana_Stage22OnlySaysTheDressComesFirst", .cls = "SC07_Tana", .stage = 22,
         .objects = {"!Up/UpTana"}, .remark = "今はドレスのロックを解除しよう。"},
        {.name = "SC07_Tana_ElsewhereShowsTheHollows", .cls = "SC07_Tana", .stage = 20, .objects = {"!Up/UpTana"},
         .remark = "物を置けるくぼみがある。", .closeUp = "Up/UpTana"},
        {.name = "Swich_TapTurnsItOff", .cls = "Swich", .stage = 1, .op = "OnPointerDownSwichEvent",
         .arg = Ref("Obj"), .hidden = {"Obj"},
         .after = [](RoomWorld& r) {
             EXPECT_FALSE(Swich::isSwich(r.t.world()));
             // The button is an object of its own under Taps, so it can still be tapped while Obj
             // is hidden. The second tap must restore both the picture and the flag, which shows
             // that they change together.
             r.TapButton(0);
             EXPECT_TRUE(r.Shown("Obj"));
             EXPECT_TRUE(Swich::isSwich(r.t.world()));
         }},
        // --- stage 18, the paints and the frame: the printer, its inks and the chest are not needed
        {.name = "Printer_Stage18PanelRemarks", .cls = "Printer", .stage = 18, .objects = {"Obj/panel"},
         .op = "OnPointerDownPanelEvent", .arg = Ref("Obj/panel"), .remark = "プリンターだ。今は必要ないだろう。"},
        {.name = "Shoebox_Stage18InkRemarks", .cls = "Shoebox", .stage = 18, .objects = {"Obj/blue"},
         .op = "OnPointerDownInkuGetEvent", .arg = Ref("Obj/blue"), .blocks = false, .remark = ink},
        {.name = "Kitchen_Stage18ManualRemarks", .cls = "Kitchen", .stage = 18, .objects = {"Obj/kitchen_memo"},
         .op = "OnPointerDownMemoEvent", .arg = Ref("Obj/kitchen_memo"), .blocks = false,
         .remark = "プリンターの説明書だ。今は必要ない。"},
        {.name = "Chest_Stage18LeftDoorOpensTheTouched", .cls = "Chest", .stage = 18,
         .objects = {"!Up/Door", "Obj/ChestOpen"}, .op = "OnPointerDownLeftDoorEvent", .arg = Ref("Up/Door"),
         .closeUp = "Up/Door", .hidden = {"Obj/ChestOpen"}},
        {.name = "Chest_Stage18Event2BeforeTheDialOpensTheTouched", .cls = "Chest", .stage = 18,
         .objects = {"!Up/Door", "Obj/ChestOpen"}, .op = "OnPointerDownChestEvent2", .arg = Ref("Up/Door"),
         .closeUp = "Up/Door", .hidden = {"Obj/ChestOpen"}},
        {.name = "Uppicture_Stage18OpensItsCloseUp", .cls = "Uppicture", .stage = 18, .objects = {"!Up/CloseUp"},
         .op = "OnPointerDownUppictureEvent", .arg = Ref("Up/CloseUp"), .closeUp = "Up/CloseUp"},
        // clang-format on
    };
    // The generated rows are moved out of the temporary vector, which lives until the loop ends.
    // They share the suite with the rows above, so their names must not clash with any of those.
    for (TapCase& c : Openers())
        cases.push_back(std::move(c));
    return cases;
}

// Empty on purpose: each row builds its own world in the test body, so no state passes from one
// row to the next.
class RoomTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(RoomTaps, DoWhatTheStageAsks) {
    const TapCase& c = GetParam();
    RoomWorld r;
    r.Add(c.objects);
    // This row expects the tap on the card to hide Chest03Obj as well, so that object needs its
    // own Chest03 component. It is attached to the object that the row's list has just created.
    if (c.name == "Card_ElsewhereIsOnlyLookedAt") r.Furniture("Chest03", {}, "Chest03Obj");
    r.Furniture(c.cls, c.fields);
    // Without a handler name the click goes to the furniture itself, which must first be made able
    // to receive it.
    if (c.op.empty()) r.Tappable("Obj");
    // Minus one marks a row without a button. Otherwise the button is the first and only one, so
    // it has index 0, and the after callbacks count on that.
    const int button = c.op.empty() ? -1 : r.Button("Obj", c.op, c.arg);
    // The item is only put in the bar here; it is selected after the start, just before the tap.
    if (!c.selected.empty()) r.BarItems({c.selected});
    // Gives the item a waiting icon, which picking it up moves to the bar. The Card row for stage
    // 14 then looks for that icon in box0.
    if (!c.pickup.empty()) r.HiddenItems({c.pickup});
    r.Start(c.stage);
    // Must come after Start, because the set-up would otherwise undo changes such as a part
    // switched on again.
    if (c.before) c.before(r);
    if (!c.selected.empty()) r.Select(c.selected);
    // Drops what the start itself produced, so that the checks below count the tap alone. Personal
    // sends CloseWindowUp when stage 6 starts; without this line its dial row would see two
    // messages instead of one.
    r.ClearRecords();

    // Taps through the path instead of TapButton because the next check must see the input block
    // before any time is run. A button's path is built from its index: index 0 gives Taps/B0.
    r.t.Tap(button < 0 ? RoomWorld::Full("Obj") : "Taps/B" + std::to_string(button));
    // An equality, not just a check for true, so rows with blocks set to false fail if their
    // handler starts to block input.
    EXPECT_EQ(r.InputBlocked(), c.blocks) << "input off for 0.2 s";
    // Slightly longer than the 0.2 s block, so that input must be free again in every row, and
    // long enough for the effects checked below to appear.
    r.Run(0.25);
    EXPECT_FALSE(r.InputBlocked());

    const auto messages = r.ScriptMessages();
    if (c.forward.empty()) {
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().op);
    } else {
        // Stops the test here, because the next line reads element 0 and would be out of range if
        // no message had arrived.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].op, c.forward);
        if (!c.forwardArg.empty()) {
            // Compares the objects themselves and not their names, so forwarding another object
            // with the same name fails.
            EXPECT_EQ(r.ForwardedObject(c.forward), r.Find(c.forwardArg));
        }
    }
    // Read 0.25 s after the tap, so a remark must neither be missing nor have closed again by
    // then.
    if (c.remark.empty()) {
        EXPECT_FALSE(r.core.SerifOpen()) << "no remark";
    } else {
        EXPECT_TRUE(r.Remarked(c.remark)) << c.remark;
    }
    if (c.dialogue.empty()) {
        // A log line starting with this prefix reports a dialogue block, so one such line is
        // enough to fail a row that expects none. Changing that log text would make this check
        // pass without testing anything.
        for (const auto& line : r.t.logLines())
            EXPECT_FALSE(line.starts_with("str === ")) << line;
    } else {
        // Exactly one, so a tap that starts the same block twice is caught.
        EXPECT_EQ(r.CountDialogue(c.dialogue), 1) << c.dialogue;
    }
    if (!c.sound.empty()) {
        // At least one and not exactly one, since a sound may be repeated while time runs.
        EXPECT_GE(r.CountSound(c.sound), 1) << c.sound;
    }
    // Three cases: an empty path demands a shut window, kAny skips the check, and any other value
    // demands that this very object is open in the window.
    if (c.closeUp.empty()) {
        EXPECT_FALSE(WindowOpen(r)) << "the close-up window stays shut";
    } else if (c.closeUp != kAny) {
        EXPECT_TRUE(r.CloseUpOpen(c.closeUp)) << c.closeUp;
    }
    // As in RoomSetUpTest.cpp, these lists look at an object's own flag. Rack_OpensItsDoors, for
    // instance, needs open switched on and open_touchi switched off by the same tap.
    for (const auto& path : c.shown)
        EXPECT_TRUE(r.Shown(path)) << path;
    // Only asks that the part is not shown. A row that needs the object destroyed has to name it
    // in removed.
    for (const auto& path : c.hidden)
        EXPECT_FALSE(r.Shown(path)) << path;
    // Can also name icons in the item bar: UI/Itembox/box0/battery must be gone once the battery
    // has been put on the charger.
    for (const auto& path : c.removed)
        EXPECT_TRUE(r.Removed(path)) << path;
    // Last, because some callbacks tap again or run the clock, which would change what the checks
    // above look at.
    if (c.after) c.after(r);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomTaps, ::testing::ValuesIn(Taps()),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace soramine::objtest
