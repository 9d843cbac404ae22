/*
 * Runs one set of checks over the rooms' number locks, with a table row giving each lock's wheels,
 * code, sounds, message and side effects. Build turns a row into a scene whose wheels are tap
 * buttons, Turn steps them forward, and the tests count the messages forwarded to the stage
 * script. Timing is central: a match is noted at once but reported a second after the last turn,
 * so simulated time must be advanced before a success is expected. A separate test covers a lock
 * whose close-up is shut during that second.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "stages/objects/base/NumberLock.h"
#include "stages/objects/entrance/EntraceBox.h"
#include "stages/objects/hall/Dustbox.h"
#include "stages/objects/living/Chest.h"
#include "tests/stages/objects/RoomWorld.h"

namespace soramine::objtest {
namespace {

// One number lock of the rooms, as a player meets it.
struct LockCase {
    // Names the component to build and also the test instance, so it must be unique in the table
    // and contain only characters GoogleTest accepts in a test name.
    std::string cls;
    int stage;
    // A wheel with n positions shows 0 to n - 1 and starts at 0, so a solution digit is also the
    // number of turns that reaches it.
    std::vector<int> positions;  // per wheel
    std::vector<int> solution;
    std::string sound;    // at every turn
    std::string message;  // to the stage script, 1 s after the solution
    // The wheel's number, counted from 1, is appended: "LockNo" gives "LockNo1" for the first
    // wheel, "LockNo1_" gives "LockNo1_1".
    std::string wheelOp = "LockNo";
    // Extra objects the lock acts on; a leading "!" adds one inactive.
    std::vector<std::string> parts = {};
    nlohmann::json fields = nlohmann::json::object();
    // The lock's other effects: checked before the success (false) and after it (true).
    std::function<void(RoomWorld&, bool)> effects = [](RoomWorld&, bool) {};
};

// GoogleTest finds this by argument-dependent lookup and prints the lock's name for a failing
// case.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.cls;
}

std::vector<LockCase> Locks() {
    return {
        // clang-format off
        {"Chest", 19, {12, 12, 12, 12}, {11, 8, 10, 4}, "stage6_daiyaru", "OnKeySucess", "LockNo", {"Obj/ChestKey"},
         {},
         [](RoomWorld& r, bool done) {
             // The call before the success also prepares the scene: the key is switched on here,
             // so finding it hidden afterwards proves that the success hid it.
             if (!done) r.Get("Obj/ChestKey").SetActive(true);
             EXPECT_EQ(r.Shown("Obj/ChestKey"), !done);
             EXPECT_TRUE(r.Component<Chest>().isLockKaijyo);  // set by the matching check
         }},
        {"Key", 2, {10, 10, 10, 10}, {3, 5, 7, 8}, "stage2_key", "OnKeyClearEvent"},
        {"Dustbox", 7, {12, 12, 12, 12}, {1, 3, 10, 11}, "stage6_daiyaru", "GomiClearEvent", "LockNo", {}, {},
         [](RoomWorld& r, bool done) { EXPECT_EQ(r.Component<Dustbox>().isCleared, done); }},
        {"Washing", 8, {10, 10, 10, 10, 10}, {4, 5, 5, 2, 0}, "denshi_btn", "WashClearEvent"},
        {"EntraceBox", 9, {10, 10, 10, 10, 10}, {1, 4, 5, 6, 9}, "stage6_daiyaru", "BoClearEvent", "LockNo",
         {"Opened", "Other"}, {{"BoxOpenObj", std::string(RoomWorld::kView) + "/Opened"}},
         [](RoomWorld& r, bool done) {
             EXPECT_EQ(r.CountSound("ChestOpen"), done ? 1 : 0);
             eng::GameObject& opened = r.Get("Opened");
             // The last sibling is drawn in front. "Other" is added after "Opened" so that the
             // opened box does not start out last and the move can be seen.
             EXPECT_EQ(opened.siblingIndex() + 1 == opened.parent()->childCount(), done);
             // Expected in both calls, because the flag is set when the code matches and not when
             // the success is reported.
             EXPECT_TRUE(r.Component<EntraceBox>().isClear);
         }},
        {"Chest07Bottom", 12, {10, 10, 10, 10, 10}, {9, 4, 6, 8, 8}, "stage6_daiyaru", "ClearEvent", "LockNo1_",
         {"Drawer"}, {{"OpenDrawer", std::string(RoomWorld::kView) + "/Drawer"}},
         [](RoomWorld& r, bool done) {
             // Made tappable first, so that the change to untappable can only come from the
             // success.
             if (!done) r.Get("Drawer").GetComponent<eng::Image>()->SetRaycastTarget(true);
             EXPECT_EQ(r.CountSound("woodlock"), done ? 1 : 0);
             EXPECT_EQ(r.Shown("Obj"), !done);
             EXPECT_EQ(r.Get("Drawer").GetComponent<eng::Image>()->raycastTarget(), !done);
         }},
        {"Share", 13, {10, 10, 10}, {0, 2, 3}, "stage6_daiyaru", "ClearEvent", "LockNo", {}, {},
         [](RoomWorld& r, bool done) { EXPECT_EQ(r.CountSound("woodlock"), done ? 1 : 0); }},
        {"Box", 14, {10, 10, 10, 10, 10}, {8, 1, 2, 6, 9}, "stage6_daiyaru", "OnBoxClearEvent", "LockNo", {}, {},
         [](RoomWorld& r, bool done) { EXPECT_EQ(r.CountSound("woodlock"), done ? 1 : 0); }},
        {"Printer", 17, {4, 4, 4, 4}, {2, 0, 3, 1}, "denshi_btn", "OnprinterSucess"},
        {"Uppicture", 18, {9, 9, 9, 9, 9}, {7, 4, 2, 3, 5}, "stage6_daiyaru", "OnPictureSucess"},
        {"Dress", 22, {9, 10, 10, 10, 10}, {4, 5, 8, 9, 5}, "stage6_daiyaru", "OnDressSucess", "LockNo",
         {"Dress01", "!Dress02"},
         {{"Dress01", std::string(RoomWorld::kView) + "/Dress01"},
          {"Dress02", std::string(RoomWorld::kView) + "/Dress02"}},
         [](RoomWorld& r, bool done) {
             if (!done) r.Get("Dress01").SetActive(true);
             EXPECT_EQ(r.CountSound("living_tana"), done ? 1 : 0);
             EXPECT_EQ(r.Shown("Dress02"), done);
             EXPECT_EQ(r.Shown("Dress01"), !done);
         }},
        // clang-format on
    };
}

class NumberLocks : public ::testing::TestWithParam<LockCase> {
protected:
    // The lock on "Obj"; its wheels are the tap buttons 0 .. n - 1, which are also its images.
    void Build() {
        const LockCase& c = GetParam();
        r.Add(c.parts);
        nlohmann::json fields = c.fields;
        fields["LockSprites"] = nlohmann::json::array();
        // Twelve sprites cover the largest wheel in the table; locks with fewer positions leave
        // the rest unused.
        for (int p = 0; p < 12; ++p)
            fields["LockSprites"].push_back("digits/" + std::to_string(p));
        fields["LocknumsObj"] = nlohmann::json::array();
        for (std::size_t k = 0; k < c.positions.size(); ++k) {
            // The path relies on the wheels being the first buttons made, so that wheel k is
            // "Taps/Bk".
            fields["LocknumsObj"].push_back("Taps/B" + std::to_string(k));
            r.Button("Obj", c.wheelOp + std::to_string(k + 1));
        }
        r.Furniture(c.cls, fields);
        r.Start(c.stage);
    }
    NumberLock& lock() { return *r.Get("Obj").GetComponent<NumberLock>(); }
    void Turn(std::size_t wheel, int times) {
        for (int i = 0; i < times; ++i)
            r.TapButton(static_cast<int>(wheel));
    }
    void TurnToSolution() {
        const LockCase& c = GetParam();
        for (std::size_t k = 0; k < c.solution.size(); ++k)
            Turn(k, c.solution[k]);
    }
    int Successes() { return r.CountForwarded(GetParam().message); }

    RoomWorld r;
};

// Each wheel is taken to its last position and then one step further. A wheel with 4 positions
// gets 3 turns to show 3 and a fourth to show 0, and every turn must have sounded once.
TEST_P(NumberLocks, EachWheelWrapsToZeroAfterItsLastPosition) {
    const LockCase& c = GetParam();
    Build();
    int turns = 0;
    for (std::size_t k = 0; k < c.positions.size(); ++k) {
        const int last = c.positions[k] - 1;
        Turn(k, last);
        turns += last;
        EXPECT_EQ(lock().Locknums[k], last) << "wheel " << k + 1;
        EXPECT_EQ(r.Get("Taps/B" + std::to_string(k)).GetComponent<eng::Image>()->sprite(),
                  "digits/" + std::to_string(last));

        // Tapped directly, because the block on input has to be seen before any time is run; the
        // 0.25 s that follow outlast it.
        r.t.Tap("Taps/B" + std::to_string(k));
        EXPECT_TRUE(r.InputBlocked()) << "a wheel turn blocks input for 0.2 s";
        r.Run(0.25);
        ++turns;
        EXPECT_EQ(lock().Locknums[k], 0) << "wheel " << k + 1;
        EXPECT_EQ(r.Get("Taps/B" + std::to_string(k)).GetComponent<eng::Image>()->sprite(), "digits/0");
    }
    EXPECT_EQ(r.CountSound(c.sound), turns);
}

TEST_P(NumberLocks, SucceedsOneSecondAfterTheLastTurnEvenWhenItLeftTheSolution) {
    const LockCase& c = GetParam();
    Build();
    TurnToSolution();
    c.effects(r, false);
    // This turn does not cancel the noted match, but it restarts the wait. At the 0.87 s check
    // more than a second has already passed since the matching turn, and there is still no
    // success.
    Turn(0, 1);  // away from the combination, within the second
    ASSERT_NE(lock().Locknums, c.solution);

    r.Run(0.6);  // 0.87 s since the last turn
    EXPECT_EQ(Successes(), 0);
    r.Run(0.2);
    EXPECT_EQ(Successes(), 1);
    c.effects(r, true);
    r.Run(2);
    EXPECT_EQ(Successes(), 1) << "one success per solution";
}

TEST_P(NumberLocks, ReachingTheSolutionAgainSucceedsAgain) {
    const LockCase& c = GetParam();
    Build();
    TurnToSolution();
    r.Run(1.1);
    ASSERT_EQ(Successes(), 1);
    // A full turn leaves the code and comes back to it, which must count as a new match although
    // the lock has already succeeded once.
    Turn(0, c.positions[0]);  // once round: the combination again
    ASSERT_EQ(lock().Locknums, c.solution);
    r.Run(1.1);
    EXPECT_EQ(Successes(), 2);
}

TEST_P(NumberLocks, WrongPositionsOnlySoundTheWheel) {
    const LockCase& c = GetParam();
    Build();
    Turn(0, 1);
    r.Run(2);
    EXPECT_TRUE(r.ScriptMessages().empty());
    EXPECT_EQ(r.CountSound(c.sound), 1);
}

TEST_P(NumberLocks, EveryCodeWithOneWheelWrongIsRefusedAndOnlyTheCodeOpens) {
    const LockCase& c = GetParam();
    Build();
    const std::size_t n = c.positions.size();
    // Adding the wheel's size before the remainder keeps a step below zero in range: on 10
    // positions, one below 0 is (0 - 1 + 10) % 10 = 9.
    auto near = [&](std::size_t k, int by) { return (c.solution[k] + by + c.positions[k]) % c.positions[k]; };
    // Wheels only turn forward, so a lower target is reached by wrapping: from 9 to 7 on 12
    // positions takes (7 - 9 + 12) % 12 = 10 turns.
    auto turnTo = [&](std::size_t k, int value) {
        Turn(k, (value - lock().Locknums[k] + c.positions[k]) % c.positions[k]);
    };
    // Wheel 0 goes wrong first, so no turn on the way passes through the code.
    turnTo(0, near(0, 1));
    for (std::size_t k = 1; k < n; ++k)
        turnTo(k, c.solution[k]);
    // Wheel k is made wrong before wheel k - 1 is put right, so the full code never shows in
    // between. With wheel k at 8 in a code of 12 positions, it goes to 9, then on through 10, 11
    // and 0 up to 7, skipping only 8.
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) {
            turnTo(k, near(k, 1));
            turnTo(k - 1, c.solution[k - 1]);
        }
        // Every other position of wheel k while the rest show the code, each one checked.
        turnTo(k, near(k, -1));
        std::vector<int> expected = c.solution;
        expected[k] = near(k, -1);
        ASSERT_EQ(lock().Locknums, expected) << "wheel " << k + 1;
    }
    r.Run(2);
    EXPECT_EQ(Successes(), 0);

    // The last wheel stands one position short of its digit, so a single turn completes the code.
    Turn(n - 1, 1);
    ASSERT_EQ(lock().Locknums, c.solution);
    r.Run(1.1);
    EXPECT_EQ(Successes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rooms, NumberLocks, ::testing::ValuesIn(Locks()),
                         [](const auto& p) { return p.param.cls; });

// The drawer lock is a close-up: shutting it within the second does not hold the success back
// until it is opened again.
TEST(NumberLockCloseUp, ShuttingTheCloseUpWithinTheSecondStillSucceedsOnTime) {
    RoomWorld r;
    nlohmann::json fields = {{"LocknumsObj", nlohmann::json::array()}};
    for (int k = 0; k < 5; ++k) {
        fields["LocknumsObj"].push_back("Taps/B" + std::to_string(k));
        r.Button("Up/Chest07Bottom", "LockNo1_" + std::to_string(k + 1));
    }
    // Made after the five wheels, so that the wheels keep the button numbers 0 to 4.
    const int open =
        r.Button("Controller/ItemController", "UpWindowOpen", RoomWorld::Ref("Up/Chest07Bottom"));
    r.Add({"!Up/Chest07Bottom"});
    r.Furniture("Chest07Bottom", fields, "Up/Chest07Bottom");
    r.Start(12);

    r.TapButton(open);
    ASSERT_TRUE(r.CloseUpOpen("Up/Chest07Bottom"));
    const std::vector<int> solution{9, 4, 6, 8, 8};
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < solution[static_cast<std::size_t>(k)]; ++i)
            r.TapButton(k);
    }
    r.TapPath("Up/closebtn");  // 0.55 s after the last turn
    // The lock's object is now inactive, so the pending success must not depend on it staying
    // active.
    ASSERT_FALSE(r.Find("Up/Chest07Bottom")->activeInHierarchy());
    // Brings the time since the last turn to about 0.85 s; the next 0.25 s carry it past the full
    // second.
    r.Run(0.3);
    EXPECT_EQ(r.CountForwarded("ClearEvent"), 0);
    r.Run(0.25);
    EXPECT_EQ(r.CountForwarded("ClearEvent"), 1);
    EXPECT_EQ(r.CountSound("woodlock"), 1);
    r.Run(2);
    EXPECT_EQ(r.CountForwarded("ClearEvent"), 1);
}

}  // namespace
}  // namespace soramine::objtest
