// The drag-and-progress machinery the other drag games build on: what each sweep rule counts,
// when the bar is full, and the three ways a mini-game ends.
#include "minigames/drag/DragProgressGame.h"

#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "engine/object/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

// Plays a small drag game through a loaded scene, to pin down how strokes become progress and how
// a win leads out. One probe template, instantiated per sweep rule, supplies the game, and a
// fixture registers the three variants, builds a scene around the chosen one and loads it. Tests
// then press, move and lift a simulated finger on the dragged object, whose event trigger calls
// the game, and read back the count, the flags and the active scene. The ending travels as an
// integer from the test case through the scene data into the probe, which acts on it after the
// win.
enum class Ending { Result, Room, HandOver };

// A drag game with a quarter of the bar per sweep, thresholds at +-50, home at the origin and
// its rest place above it; `ending` picks how it ends.
template <SweepRule::Kind K>
class ProbeGame : public DragProgressGame {
public:
    // The scene data picks a probe by this string, so each instantiation needs its own name, and
    // the script names in the test cases must match it exactly.
    static constexpr std::string_view kClassName = K == SweepRule::Kind::EachAxis  ? "EachAxisProbe"
                                                   : K == SweepRule::Kind::AllFour ? "AllFourProbe"
                                                                                   : "HorizontalProbe";
    // Inheriting the base registration is what lets the scene wire OnDrag, EndDrag and the bar,
    // none of which the probe declares itself.
    static void Describe(eng::ClassBuilder<ProbeGame>& c) {
        c.template Inherit<DragProgressGame>()
            .Field("Thing", &ProbeGame::Thing)
            .Field("ending", &ProbeGame::ending)
            .RoutineOp("Minigame1Clear", &ProbeGame::Minigame1Clear);
    }
    // Rule() is static because it runs while the base class is still being constructed, before the
    // probe's own members exist.
    ProbeGame() : DragProgressGame(MiniGameShape{.music = "stage_sub"}, Rule()) {}

    eng::Ref<eng::GameObject> Thing;
    int ending = 0;
    int releases = 0;

    // Runs as a coroutine after the win. The integer loaded from the scene is cast back to Ending,
    // so the enumerators and the stored numbers have to stay in step.
    eng::Routine Minigame1Clear() {
        switch (static_cast<Ending>(ending)) {
            case Ending::Result:
                co_await ResultClearAfterWait(/*quietMusic=*/true);
                break;
            case Ending::Room:
                co_await RoomClearAfterWait();
                break;
            case Ending::HandOver:
                // The hand-over supplies its own one-second wait, which is why the ending test
                // still finds nothing changed after 0.9 s.
                co_await eng::WaitSeconds(1.0);
                HandOver("Stage1_Mini2");
                break;
        }
    }

protected:
    eng::GameObject* Dragged() const override { return Thing.get(); }
    // Counts the releases that reach the game and sends the object home. Home (0, 0) and rest (0,
    // 100) differ, so the final position also tells whether a release or the win moved it last.
    void OnRelease() override {
        ++releases;
        MoveTo(Thing.get(), rule().home);
    }
    void OnWin() override { StartRoutine("Minigame1Clear", Minigame1Clear()); }

private:
    // The thresholds lie well inside the limits of +-300, so a finger at +-100 crosses a threshold
    // without touching a limit. A step of 0.25 is exact in binary floating point: four sweeps add
    // up to exactly 1.0, which the test of the full bar relies on.
    static SweepRule Rule() {
        SweepRule rule;
        rule.kind = K;
        rule.minX = rule.minY = -300;
        rule.maxX = rule.maxY = 300;
        rule.left = rule.bottom = -50;
        rule.right = rule.top = 50;
        rule.step = 0.25f;
        rule.home = {0, 0};
        rule.rest = {0, 100};
        return rule;
    }
};

using EachAxisProbe = ProbeGame<SweepRule::Kind::EachAxis>;
using AllFourProbe = ProbeGame<SweepRule::Kind::AllFour>;
using HorizontalProbe = ProbeGame<SweepRule::Kind::Horizontal>;

struct Play {
    StageWorld w;
    // A scene name outside every list of the controller: no chapter card, no interstitial.
    Play(std::string_view script, Ending ending, const std::string& scene = "Stage1_Mini1") {
        // The classes must be known before Load, because the layout refers to the probe by its
        // type name.
        w.world().classes().Register<EachAxisProbe>();
        w.world().classes().Register<AllFourProbe>();
        w.world().classes().Register<HorizontalProbe>();
        // The trigger passes drags and releases on the object to the game by object name and
        // operation name; renaming STAGE1_MINI1 means changing these targets too.
        nlohmann::json thing = {{"name", "Thing"},
                                {"size", {100, 100}},
                                {"components",
                                 {{{"type", "Image"}},
                                  {{"type", "EventTrigger"},
                                   {"drag", {{{"target", "STAGE1_MINI1"}, {"op", "OnDrag"}}}},
                                   {"endDrag", {{{"target", "STAGE1_MINI1"}, {"op", "EndDrag"}}}}}}}};
        // The bar starts empty and is no raycast target, so it does not take the pointer from the
        // object being dragged.
        nlohmann::json bar = {{"name", "bar"},
                              {"position", {0, 370}},
                              {"size", {488, 24}},
                              {"components",
                               {{{"type", "Image"},
                                 {"raycastTarget", false},
                                 {"fillMethod", "Horizontal"},
                                 {"fillAmount", 0}}}}};
        nlohmann::json layout = {
            {"objects",
             {{{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}},
              {{"template", "StageController"}},
              {{"template", "StageUI"},
               {"overrides", {{"Screen/Screen_08", {{"position", {0, 0, 10}}, {"children", {thing, bar}}}}}}},
              {{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}},
              {{"name", "Hiddenbox"}, {"active", false}},
              {{"name", "STAGE1_MINI1"},
               {"components",
                {{{"type", script},
                  {"gamecontroller", "Controller/GameController"},
                  {"Purogressbar", "UI/Screen/Screen_08/bar"},
                  {"Thing", "UI/Screen/Screen_08/Thing"},
                  {"ending", static_cast<int>(ending)}}}}}}}};
        w.t.Load(layout.dump(), scene);
        w.t.Step();
    }
    // Looks the component up by its base type, so the same accessor serves all three probes.
    DragProgressGame& game() {
        auto* game = w.t.Object("STAGE1_MINI1").GetComponent<DragProgressGame>();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    // Turns the progress back into a number of sweeps. Adding 0.5 before the cast rounds to the
    // nearest integer: 0.75 / 0.25 + 0.5 = 3.5, which becomes 3, and a slightly low float still
    // gives the right count.
    int steps() { return static_cast<int>(game().MoveCnt / 0.25f + 0.5f); }
};

// One finger path, visited point by point without lifting, and the number of steps it should earn
// under the named probe's rule.
struct SweepCase {
    const char* script;
    std::vector<eng::Vec2> path;
    int steps;
};

class SweepRuleTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepRuleTest, CountsWhatTheRuleCounts) {
    const SweepCase& c = GetParam();
    Play p(c.script, Ending::Result);
    Finger finger(p.w.t, "UI/Screen/Screen_08/Thing");
    finger.Down();
    for (eng::Vec2 at : c.path)
        finger.To(at);
    EXPECT_EQ(p.steps(), c.steps);
    // The picture has to follow the counter, so the fill is compared with MoveCnt itself and not
    // with the expected steps.
    EXPECT_FLOAT_EQ(p.w.t.Get<eng::Image>("UI/Screen/Screen_08/bar").fillAmount(), p.game().MoveCnt);
}

// The single-letter points leave the other axis at 0, between its thresholds, so they touch one
// side only. The two corner points cross a threshold on both axes at once.
const eng::Vec2 L{-100, 0}, R{100, 0}, B{0, -100}, T{0, 100}, LB{-100, -100}, RT{100, 100};

// For {L, R, L, R} under EachAxis, the first L only marks the left side, then R, L and R each
// complete a pass, giving 3. {LB, RT} gives 2 there, one per axis, but 1 under AllFour, where the
// four sides together make one step. The index in the test name keeps names unique when a script
// repeats.
INSTANTIATE_TEST_SUITE_P(
    Rules, SweepRuleTest,
    // Every pass from one side to the other counts, the first once the other side has been seen.
    ::testing::Values(SweepCase{"EachAxisProbe", {L, R, L, R}, 3}, SweepCase{"EachAxisProbe", {B, T}, 1},
                      SweepCase{"EachAxisProbe", {LB, RT}, 2},
                      // four-way: left and right alone never count
                      SweepCase{"AllFourProbe", {L, R, L, R, L, R}, 0},
                      SweepCase{"AllFourProbe", {LB, RT}, 1}, SweepCase{"AllFourProbe", {L, B, R, T}, 1},
                      // wipe: up and down never count
                      SweepCase{"HorizontalProbe", {B, T, B, T}, 0},
                      SweepCase{"HorizontalProbe", {LB, RT, LB, RT}, 3}),
    [](const auto& param) { return std::string(param.param.script) + "_" + std::to_string(param.index); });

TEST(DragMachinery, TheBarMustPassFullNotReachIt) {
    Play p("HorizontalProbe", Ending::Result);
    Finger finger(p.w.t, "UI/Screen/Screen_08/Thing");
    finger.Down();
    // Four sweeps of 0.25 land exactly on 1.0 and do not win yet; the fifth does.
    finger.Sweeps(4, -100, 100, 0);
    EXPECT_FLOAT_EQ(p.game().MoveCnt, 1.0f);
    EXPECT_FALSE(p.game().won());
    finger.Sweeps(1, -100, 100, 0);
    EXPECT_TRUE(p.game().won());
    finger.Up();
    p.w.t.Run(0.4);
    // The release after the win is not heard: the drag input went with the win.
    EXPECT_EQ(p.w.t.Get<HorizontalProbe>("STAGE1_MINI1").releases, 0);
    // The object stands at rest, not at home, so the win moved it and the later release did not.
    EXPECT_EQ(p.w.t.Object("UI/Screen/Screen_08/Thing").transform().localPosition.xy(), (eng::Vec2{0, 100}));
}

TEST(DragMachinery, ReleaseSendsItHomeAndKeepsTheFlags) {
    Play p("AllFourProbe", Ending::Result);
    Finger finger(p.w.t, "UI/Screen/Screen_08/Thing");
    finger.Down();
    // One corner sets the left and bottom flags together, leaving right and top open.
    finger.To(LB);
    finger.Up();
    p.w.t.Run(0.4);
    EXPECT_EQ(p.w.t.Object("UI/Screen/Screen_08/Thing").transform().localPosition.xy(), (eng::Vec2{0, 0}));
    EXPECT_TRUE(p.game().isX_l);
    EXPECT_TRUE(p.game().isY_b);
    EXPECT_FALSE(p.game().isDrag);
    finger.Down();
    // The opposite corner supplies the two missing sides. A step is counted only because the first
    // two flags outlived the release.
    finger.To(RT);
    EXPECT_EQ(p.steps(), 1);
}

struct EndingCase {
    Ending ending;
    std::string nextScene;  // empty: the scene stays, with the result window
};

class EndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingTest, TheWinEndsTheGameItsOwnWay) {
    const EndingCase& c = GetParam();
    Play p("HorizontalProbe", c.ending);
    Finger finger(p.w.t, "UI/Screen/Screen_08/Thing");
    finger.Down();
    // Five sweeps, since four would only fill the bar without winning.
    finger.Sweeps(5, -100, 100, 0);
    ASSERT_TRUE(p.game().won());
    // At 0.9 s no ending has taken effect yet; the longer run afterwards gives each of them time
    // to finish.
    p.w.t.Run(0.9);
    EXPECT_EQ(p.w.StageClearFlag(1), 9);
    EXPECT_EQ(p.w.Played("result"), 0);
    p.w.t.Run(3.0);
    if (c.nextScene.empty()) {
        EXPECT_EQ(p.w.world().activeSceneName(), "Stage1_Mini1");
        EXPECT_EQ(p.w.StageClearFlag(1), 1);
        EXPECT_EQ(p.w.Played("result"), 1);
        EXPECT_FLOAT_EQ(p.w.sound().volumeBGM.vol, 0.1f);
        EXPECT_TRUE(p.w.Active("UI/ResultWindow"));
    } else {
        EXPECT_EQ(p.w.world().activeSceneName(), c.nextScene);
        // Leaving for another scene keeps the value 9 and plays no result sound; only the result
        // ending turns it into 1.
        EXPECT_EQ(p.w.StageClearFlag(1), 9);
        EXPECT_EQ(p.w.Played("result"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest,
                         ::testing::Values(EndingCase{Ending::Result, ""}, EndingCase{Ending::Room, "Stage1"},
                                           EndingCase{Ending::HandOver, "Stage1_Mini2"}),
                         [](const auto& param) {
                             return std::string(param.index == 0   ? "Result"
                                                : param.index == 1 ? "Room"
                                                                   : "HandOver");
                         });

}  // namespace
}  // namespace soramine::stagetest
