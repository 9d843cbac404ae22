// View navigation: slides, fades through the overlay, cuts, the move buttons each view offers,
// taps on the current view, the header's room name and the hand-over to a mini-game scene.
#include "core/ScreenController.h"

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/RoomSwitch.h"
#include "engine/render/OverlayLayer.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreWorld.h"

namespace soramine::coretest {
namespace {

// Two rows of nine columns, with the spoken text in the seventh. One dialogue line followed by the
// end row is the shortest script these tests need.
constexpr const char* kSheet = "ノベル1,,,,,,最初の行,,\n終了,,,,,,,,\n";

class ScreenTest : public ::testing::Test {
protected:
    // Builds the stage shared by most tests here. The chapter window is removed from the UI and
    // the controller's field for it is set to null in the same setup, so the two stay in
    // agreement. Screen_01 and Screen_04 each get one object with a collider, which lets tests
    // watch room objects being switched on and off.
    void Start(nlohmann::json extraUi = nlohmann::json::object()) {
        StageSetup setup;
        setup.sheet = kSheet;
        setup.controllerFields = {{"ChapterWindow", nullptr}};
        setup.uiOverrides = {{"ChapterWindow", {{"remove", true}}}};
        auto roomObject = [](const char* name) {
            return nlohmann::json{{"name", name},
                                  {"components", {{{"type", "BoxCollider2D"}, {"size", {100, 100}}}}}};
        };
        setup.uiOverrides["Screen/Screen_01"] = {{"children", {roomObject("Sofa")}}};
        setup.uiOverrides["Screen/Screen_04"] = {{"children", {roomObject("Washer")}}};
        // Plain assignment by key: an extra override for a path already set above replaces that
        // entry whole and is not merged with it.
        for (auto it = extraUi.begin(); it != extraUi.end(); ++it)
            setup.uiOverrides[it.key()] = it.value();
        w.Start(setup);
        // As after the chapter's first block: the buttons of view 0.
        w.controller().MoveBtnShow();
    }

    eng::Vec3 PositionOf(const std::string& path) { return w.t.Object(path).transform().localPosition; }
    bool Visible(const std::string& path) { return w.t.Object(path).activeInHierarchy(); }
    // Lists the buttons in the fixed order left, right, bottom. Expected lists must use the same
    // order, because the vectors are compared element by element.
    std::vector<std::string> VisibleButtons() {
        std::vector<std::string> out;
        for (const char* b : {"LeftBtn", "RightBtn", "BottomBtn"}) {
            if (Visible(std::string("UI/MoveArea/") + b)) out.push_back(b);
        }
        return out;
    }
    std::string RoomName() { return w.t.Get<eng::Text>("UI/UIHeader/RoomName/Text").text(); }
    // Returns what the overlay layer would draw now. An empty list means no fade is covering the
    // screen.
    std::vector<eng::OverlayDraw> Overlay() {
        std::vector<eng::OverlayDraw> out;
        eng::OverlayLayer::Of(w.world()).Collect(out);
        return out;
    }

    CoreWorld w;
};

using Buttons = std::vector<std::string>;

TEST_F(ScreenTest, TheRightButtonSlidesToTheOtherHalfOfTheLivingRoomAndBack) {
    Start();
    EXPECT_EQ(VisibleButtons(), (Buttons{"LeftBtn", "RightBtn"}));
    w.t.Tap("UI/MoveArea/RightBtn");
    // The current view number changes at the tap, not on arrival. Until the slide ends the buttons
    // are hidden and the flag is off, so no second move can be started from them.
    EXPECT_EQ(w.screen().now_screen, 1);
    EXPECT_EQ(VisibleButtons(), Buttons{});
    EXPECT_FALSE(w.screen().isMoveBtnEnable);
    w.t.Run(0.15);
    // Halfway through, the overlay is still empty and the new view has left its resting place at x
    // 640. That tells a slide from a fade.
    EXPECT_TRUE(Overlay().empty());
    EXPECT_LT(PositionOf("UI/Screen/Screen_02").x, 640);
    w.t.Run(0.2);
    // After 0.35 seconds in all, both views have moved 640 to the left: the old one from 0 to
    // -640, the new one from 640 to 0.
    EXPECT_EQ(PositionOf("UI/Screen/Screen_01"), (eng::Vec3{-640, 0, 10}));
    EXPECT_EQ(PositionOf("UI/Screen/Screen_02"), (eng::Vec3{0, 0, 10}));
    EXPECT_EQ(VisibleButtons(), Buttons{"LeftBtn"});
    EXPECT_EQ(RoomName(), "リビング2");
    EXPECT_EQ(w.screen().GetLocationName(), "living_right");

    w.t.Tap("UI/MoveArea/LeftBtn");
    w.t.Run(0.35);
    EXPECT_EQ(PositionOf("UI/Screen/Screen_02"), (eng::Vec3{640, 0, 10}));
    EXPECT_EQ(PositionOf("UI/Screen/Screen_01"), (eng::Vec3{0, 0, 10}));
    EXPECT_EQ(RoomName(), "リビング1");
    // Neither slide reports its arrival to the stage script; the message belongs to fading moves.
    EXPECT_FALSE(w.t.WasSent("STAGE1", "TranceMoveComplete"));
}

TEST_F(ScreenTest, MovingToAnotherRoomFadesThroughBlackAndSwapsTheViewsAtFullCover) {
    Start();
    w.t.Tap("UI/MoveArea/LeftBtn");
    EXPECT_EQ(w.screen().now_screen, 3);
    // Early in the fade the cover is about half opaque and the old view is still in place, so the
    // swap can't be seen happening.
    w.t.Run(0.13);
    ASSERT_EQ(Overlay().size(), 1u);
    EXPECT_NEAR(Overlay()[0].color.a, 0.5f, 0.1f);
    EXPECT_EQ(Overlay()[0].color.r, 0);
    EXPECT_EQ(PositionOf("UI/Screen/Screen_01"), (eng::Vec3{0, 0, 10}));
    // At 0.33 seconds the views have changed places under a nearly opaque cover. The old view is
    // parked at x 1920 here, not at the 640 used by the slide.
    w.t.Run(0.2);
    EXPECT_EQ(PositionOf("UI/Screen/Screen_04"), (eng::Vec3{0, 0, 10}));
    EXPECT_EQ(PositionOf("UI/Screen/Screen_01"), (eng::Vec3{1920, 0, 10}));
    EXPECT_GT(Overlay().at(0).color.a, 0.8f);
    // The arrival message is not sent at the swap. It is there once the cover has gone, at 0.63
    // seconds.
    EXPECT_FALSE(w.t.WasSent("STAGE1", "TranceMoveComplete"));
    w.t.Run(0.3);
    EXPECT_TRUE(Overlay().empty());
    EXPECT_EQ(VisibleButtons(), Buttons{"BottomBtn"});
    EXPECT_EQ(w.t.CountSent("STAGE1", "TranceMoveComplete"), 1);
    EXPECT_EQ(w.journal().Count("STAGE1 TranceMoveComplete"), 1);
    EXPECT_EQ(RoomName(), "脱衣所");

    // Back to view 0 from a room other than the living room's right half also fades.
    w.t.Tap("UI/MoveArea/BottomBtn");
    w.t.Run(0.15);
    EXPECT_EQ(Overlay().size(), 1u);
    w.t.Run(0.5);
    EXPECT_EQ(PositionOf("UI/Screen/Screen_01"), (eng::Vec3{0, 0, 10}));
    EXPECT_EQ(PositionOf("UI/Screen/Screen_04"), (eng::Vec3{1920, 0, 10}));
    EXPECT_EQ(VisibleButtons(), (Buttons{"LeftBtn", "RightBtn"}));
    // Still one after two fades: the way back to view 0 faded as well but sent no message.
    EXPECT_EQ(w.t.CountSent("STAGE1", "TranceMoveComplete"), 1);
}

TEST_F(ScreenTest, TheSceneGivesTheOverlayColour) {
    StageSetup setup;
    setup.sheet = kSheet;
    setup.controllerFields = {{"ChapterWindow", nullptr}};
    setup.uiOverrides = {
        {"ChapterWindow", {{"remove", true}}},
        {"Screen", {{"components", {{{"type", "ScreenController"}, {"fadeColor", "#ffffff"}}}}}}};
    w.Start(setup);
    w.screen().ScreenMove(2);
    w.t.Run(0.15);
    // By 0.15 seconds the cover has already reached the controller's own fadeAlpha, so the
    // expected opacity is read from the field and not written as a number.
    ASSERT_EQ(Overlay().size(), 1u);
    EXPECT_EQ(Overlay()[0].color.r, 1);
    EXPECT_NEAR(Overlay()[0].color.a, w.screen().fadeAlpha, 1e-6);
}

TEST_F(ScreenTest, MovesSwitchOnlyTheCurrentViewsRoomObjects) {
    Start();
    auto& sofa = w.t.Get<eng::BoxCollider2D>("UI/Screen/Screen_01/Sofa");
    auto& washer = w.t.Get<eng::BoxCollider2D>("UI/Screen/Screen_04/Washer");
    // The old view's objects are disabled within the call itself, before any frame runs, so the
    // room being left can't be tapped during the fade. The new view's objects are checked after
    // arrival.
    w.screen().ScreenMove(3);
    EXPECT_FALSE(sofa.enabled());
    w.t.Run(0.7);
    EXPECT_TRUE(washer.enabled());
    EXPECT_FALSE(sofa.enabled());
    // The instant move does both halves of the switch before it returns, so no time has to pass
    // between the call and the checks.
    w.screen().ScreenMoveNoFade(0);
    EXPECT_FALSE(washer.enabled());
    EXPECT_TRUE(sofa.enabled());
}

// One move with the light switch in a given state. windowBefore is forced on the window ahead of
// the move, so a case expecting no change can be told from one that sets the window.
struct SwitchCase {
    bool isSwich;
    int target;
    bool windowBefore;
    bool windowAfter;
};

class SwitchWindowTest : public ScreenTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchWindowTest, TheSwitchWindowFollowsTheLightSwitchAtFullCover) {
    const SwitchCase& c = GetParam();
    Start();
    w.world().Extension<RoomSwitch>().isSwich = c.isSwich;
    w.t.Object("UI/SwichWindow").SetActive(c.windowBefore);
    w.screen().ScreenMove(c.target);
    // The window must still be unchanged at 0.25 seconds and settled at 0.35, which pins the
    // change to the moment the cover hides it.
    w.t.Run(0.25);
    EXPECT_EQ(Visible("UI/SwichWindow"), c.windowBefore);
    w.t.Run(0.1);
    EXPECT_EQ(Visible("UI/SwichWindow"), c.windowAfter);
}

// With the switch on, view 2 shows the window and view 4 hides it. With it off, both leave the
// window as it was, and so does view 3 even with the switch on.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchWindowTest,
                         ::testing::Values(SwitchCase{true, 2, false, true}, SwitchCase{true, 4, true, false},
                                           SwitchCase{false, 2, false, false},
                                           SwitchCase{false, 4, true, true},
                                           SwitchCase{true, 3, false, false}));

// The state of the opening dialogue when a move starts. The instant flag picks ScreenMoveNoFade
// over ScreenMove, since both must treat the menu button alike.
struct FirstDialogueCase {
    bool instant;
    bool sinarioEnd;
    bool serifWindowOpen;
    bool menuButtonHidden;
};

class FirstDialogueTest : public ScreenTest, public ::testing::WithParamInterface<FirstDialogueCase> {};

TEST_P(FirstDialogueTest, MovesDuringTheFirstBlockHideTheFirstMenuPiece) {
    const FirstDialogueCase& c = GetParam();
    Start();
    w.controller().isSinarioEnd = c.sinarioEnd;
    w.controller().isSerifWindowOpen = c.serifWindowOpen;
    if (c.instant)
        w.screen().ScreenMoveNoFade(2);
    else
        w.screen().ScreenMove(2);
    w.t.Run(0.7);
    EXPECT_EQ(Visible("UI/UIHeader/MenuBtn"), !c.menuButtonHidden);
    EXPECT_TRUE(Visible("UI/UIHeader/HintBtn"));
}

// The button is hidden while the scenario has not ended, and also when it has ended but the serif
// window is open. It stays visible only with the scenario ended and the window closed.
INSTANTIATE_TEST_SUITE_P(Cases, FirstDialogueTest,
                         ::testing::Values(FirstDialogueCase{false, false, false, true},
                                           FirstDialogueCase{true, false, false, true},
                                           FirstDialogueCase{false, true, false, false},
                                           FirstDialogueCase{true, true, false, false},
                                           FirstDialogueCase{false, true, true, true}));

struct ButtonCase {
    int view;
    const char* button;
    int target;
};

class MoveButtonTest : public ScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MoveButtonTest, EachButtonOfAViewLeadsToItsOwnView) {
    const ButtonCase& c = GetParam();
    Start();
    // The instant move puts the test on the starting view without a wait. The tap that follows
    // must then record that view as prev_screen.
    w.screen().ScreenMoveNoFade(c.view);
    w.t.Tap(std::string("UI/MoveArea/") + c.button);
    w.t.Run(0.7);
    EXPECT_EQ(w.screen().now_screen, c.target);
    EXPECT_EQ(w.screen().prev_screen, c.view);
    // View numbers start at 0 and the object names at 1, so target 3 is looked up as Screen_04.
    EXPECT_EQ(PositionOf("UI/Screen/Screen_0" + std::to_string(c.target + 1)), (eng::Vec3{0, 0, 10}));
}

// BottomBtn has no single destination: it leads from views 2 and 3 to view 0, but from view 5 to
// view 4.
INSTANTIATE_TEST_SUITE_P(Cases, MoveButtonTest,
                         ::testing::Values(ButtonCase{0, "RightBtn", 1}, ButtonCase{0, "LeftBtn", 3},
                                           ButtonCase{1, "LeftBtn", 0}, ButtonCase{2, "BottomBtn", 0},
                                           ButtonCase{3, "BottomBtn", 0}, ButtonCase{5, "BottomBtn", 4}),
                         [](const auto& param) {
                             // Builds names such as View0RightBtn. GoogleTest needs them unique
                             // and made of letters, digits and underscores, so a new case must not
                             // repeat a view and button pair.
                             return "View" + std::to_string(param.param.view) + param.param.button;
                         });

struct ArrivalCase {
    const char* scene;
    const char* script;
    const char* notTo;
};

// Not derived from ScreenTest, because the scene and its script object change from case to case
// and that fixture's Start sets neither.
class ArrivalMessageTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(ArrivalMessageTest, TheEndOfAFadingMoveIsToldToTheScenesScript) {
    const ArrivalCase& c = GetParam();
    CoreWorld w;
    StageSetup setup;
    setup.scene = c.scene;
    setup.sheet = kSheet;
    setup.scriptObject = c.script;
    setup.controllerFields = {{"ChapterWindow", nullptr}};
    setup.uiOverrides = {{"ChapterWindow", {{"remove", true}}}};
    // An object with the other script's name is placed in the scene, so a message sent to the
    // wrong name would have a real object to reach.
    setup.extraObjects = {{{"name", c.notTo}}};
    w.Start(setup);
    w.screen().ScreenMove(2);
    w.t.Run(0.7);
    EXPECT_EQ(w.t.CountSent(c.script, "TranceMoveComplete"), 1);
    EXPECT_EQ(w.journal().Count(std::string(c.script) + " TranceMoveComplete"), 1);
    EXPECT_FALSE(w.t.WasSent(c.notTo, "TranceMoveComplete"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ArrivalMessageTest,
                         ::testing::Values(ArrivalCase{"Stage1", "STAGE1", "STAGE1_MINI1"},
                                           ArrivalCase{"Stage1_Mini1", "STAGE1_MINI1", "STAGE1"}),
                         [](const auto& param) { return std::string(param.param.scene); });

TEST_F(ScreenTest, ViewsWithoutButtonsStillCountAsLoaded) {
    Start();
    // An empty button list and an enabled flag go together here: isMoveBtnEnable tells that a move
    // has finished, not that the view offers a button.
    for (int view : {4, 6}) {
        w.screen().ScreenMoveNoFade(view);
        EXPECT_EQ(VisibleButtons(), Buttons{}) << view;
        EXPECT_TRUE(w.screen().isMoveBtnEnable) << view;
    }
    w.screen().ScreenMoveNoFade(5);
    EXPECT_EQ(VisibleButtons(), Buttons{"BottomBtn"});
    EXPECT_EQ(RoomName(), "駐輪場");
    EXPECT_FALSE(w.t.WasSent("STAGE1", "TranceMoveComplete"));
}

TEST_F(ScreenTest, ANumberThatIsNoViewOfTheSceneMovesNothing) {
    Start();
    // One number below the range and two above it, each given to both kinds of move.
    for (int bad : {-1, 8, 42}) {
        w.screen().ScreenMove(bad);
        w.screen().ScreenMoveNoFade(bad);
    }
    w.t.Run(0.7);
    EXPECT_EQ(w.screen().now_screen, 0);
    EXPECT_EQ(VisibleButtons(), (Buttons{"LeftBtn", "RightBtn"}));
    // The collider is still on, so a refused move must be turned away before it disables the
    // current view's objects.
    EXPECT_TRUE(w.t.Get<eng::BoxCollider2D>("UI/Screen/Screen_01/Sofa").enabled());
    EXPECT_TRUE(Overlay().empty());
    EXPECT_TRUE(w.t.Logged("ScreenMove: no view -1"));
}

TEST_F(ScreenTest, AViewWithoutARoomNameLeavesTheHeaderAsItIs) {
    // Only views 0 and 1 have names here. View 3 lies past the end of the list, so the header
    // keeps the name written for view 1.
    Start({{"Screen", {{"components", {{{"type", "ScreenController"}, {"RoomNames", {"居間", "台所"}}}}}}}});
    w.screen().ScreenMoveNoFade(1);
    EXPECT_EQ(RoomName(), "台所");
    w.screen().ScreenMoveNoFade(3);
    EXPECT_EQ(RoomName(), "台所");
}

TEST_F(ScreenTest, TheBlockerCoversTheViewsUntilHidden) {
    Start();
    EXPECT_FALSE(w.screen().isBlockerEnable());
    w.screen().BlockerShow();
    EXPECT_TRUE(w.screen().isBlockerEnable());
    w.t.Tap("UI/MoveArea/RightBtn");
    EXPECT_EQ(w.screen().now_screen, 1);  // the buttons lie above the blocker
    w.screen().BlockerHide();
    EXPECT_FALSE(w.screen().isBlockerEnable());
}

TEST_F(ScreenTest, HandingOverToAMiniGameFreezesTheRoomSlidesItAwayAndLoadsTheScene) {
    Start();
    w.screen().TransMoveMiniGame(1, "Stage1_Mini1");
    // The blocker is up before the call returns, which leaves no frame in which the room could
    // still be tapped.
    EXPECT_TRUE(w.screen().isBlockerEnable());
    w.t.Step();
    EXPECT_EQ(w.world().FindPath("EventSystem"), nullptr);
    w.t.Run(0.5);
    // After about half a second the view has travelled upwards but the scene has not been
    // requested. The load list may be empty at this point, so it is tested before back() is
    // called.
    EXPECT_GT(PositionOf("UI/Screen/Screen_01").y, 300);
    EXPECT_TRUE(w.SceneLoads().empty() || w.SceneLoads().back() != "Stage1_Mini1");
    w.t.Run(0.6);
    ASSERT_FALSE(w.SceneLoads().empty());
    EXPECT_EQ(w.SceneLoads().back(), "Stage1_Mini1");
    EXPECT_EQ(w.world().activeSceneName(), "Stage1_Mini1");
}

TEST_F(ScreenTest, HandingOverToAMiniGameWithoutASceneLeavesTheRoomAsItWas) {
    Start();
    w.screen().TransMoveMiniGame(1, "Stage1_Mini9");
    // Well past the 1.1 seconds in which a successful hand-over loads its scene, so everything the
    // start of the hand-over changed must have been put back by now.
    w.t.Run(2.5);
    EXPECT_TRUE(w.t.Logged("シーンがありません: Stage1_Mini9"));
    EXPECT_FALSE(w.screen().isBlockerEnable());
    EXPECT_NE(w.world().FindPath("EventSystem"), nullptr);
    EXPECT_EQ(PositionOf("UI/Screen/Screen_01"), (eng::Vec3{0, 0, 10}));
    EXPECT_TRUE(w.SceneLoads().empty());
    EXPECT_TRUE(Overlay().empty());
}

}  // namespace
}  // namespace soramine::coretest
