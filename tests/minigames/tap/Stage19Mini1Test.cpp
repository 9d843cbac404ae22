// Chapter 19's box: covered until its opening block has been read, every thing in it follows the
// finger wherever it is dragged and changes nothing else, and only the album's tap covers the box
// again and brings the result, once.
#include "minigames/tap/Stage19_Mini1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kField = "UI/Screen/Screen_08/";

std::string Thing(const char* name) {
    return std::string(kField) + name;
}

Stage19_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage19_Mini1>("STAGE19_MINI1");
}

eng::Vec3 Where(StageWorld& w, const char* name) {
    return w.t.Object(Thing(name)).transform().localPosition;
}

void ReadTheOpening(StageWorld& w) {
    w.Start("Stage19_Mini1");
    w.t.Run(1.2);
    ASSERT_TRUE(w.ReadToEnd());
}

TEST(Stage19Mini1, TheBoxIsCoveredUntilItsOpeningBlockHasBeenRead) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage19_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_TRUE(w.Active(Thing("Bloker")));
    EXPECT_FALSE(w.Active(w.serifArea()));
    // A drag through the cover moves nothing.
    const eng::Vec3 before = Where(w, "usagi");
    Finger finger(w.t, Thing("usagi"));
    finger.Down();
    finger.To({200, -200});
    finger.Up();
    EXPECT_EQ(Where(w, "usagi").x, before.x);
    EXPECT_EQ(Where(w, "usagi").y, before.y);
    // A second in, the block; the box opens only at its end.
    w.t.Run(1.2);
    EXPECT_NE(w.SerifText().find("思い出でいっぱい"), std::string::npos);
    EXPECT_TRUE(w.Active(Thing("Bloker")));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(Game(w).isSendCall);
    EXPECT_FALSE(w.Active(Thing("Bloker")));
}

struct DragCase {
    const char* name;
    const char* thing;
    eng::Vec2 to;  // in the field's space
};

class Stage19Mini1Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Stage19Mini1Drag, AThingFollowsTheFingerAndNothingElseChanges) {
    const DragCase& c = GetParam();
    StageWorld w{StageWorld::GameData{}};
    ReadTheOpening(w);
    w.ClearSounds();
    const eng::Vec3 album = Where(w, "album");
    Finger finger(w.t, Thing(c.thing));
    finger.Down();
    finger.To({c.to.x * 0.5f, c.to.y * 0.5f});
    finger.To(c.to);
    finger.Up();
    w.t.Run(2.0);
    EXPECT_NEAR(Where(w, c.thing).x, c.to.x, 0.5f);
    EXPECT_NEAR(Where(w, c.thing).y, c.to.y, 0.5f);
    EXPECT_EQ(Where(w, "album").x, album.x);
    EXPECT_EQ(Where(w, "album").y, album.y);
    EXPECT_EQ(w.StageClearFlag(19), 9);
    EXPECT_EQ(w.Played("decision28"), 0);
    EXPECT_FALSE(w.Active(Thing("Bloker")));
}

INSTANTIATE_TEST_SUITE_P(Things, Stage19Mini1Drag,
                         ::testing::Values(DragCase{"RabbitAside", "usagi", {-230, -220}},
                                           DragCase{"CdUp", "cd3", {-200, 300}},
                                           // Without limits: out of the box and past the field's edge.
                                           DragCase{"CdOffTheField", "cd4", {420, -520}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Stage19Mini1, OnlyTheAlbumsTapCoversTheBoxAndBringsTheResultOnce) {
    StageWorld w{StageWorld::GameData{}};
    ReadTheOpening(w);
    // Under the rabbit, the album's middle takes no tap.
    w.t.Tap(Thing("album"));
    w.t.Run(1.5);
    EXPECT_EQ(w.StageClearFlag(19), 9);
    Game(w).OnDrag(nullptr);
    // The rabbit and both programmes lie over the album's middle.
    for (auto [thing, to] : {std::pair{"usagi", eng::Vec2{-230, -220}},
                             {"program1", eng::Vec2{-220, 250}},
                             {"program2", eng::Vec2{220, 200}}}) {
        Finger finger(w.t, Thing(thing));
        finger.Down();
        finger.To(to);
        finger.Up();
        w.t.Run(0.3);
    }
    w.ClearSounds();
    w.t.Tap(Thing("album"));
    w.t.Step();
    EXPECT_TRUE(w.Active(Thing("Bloker")));
    EXPECT_EQ(w.Played("decision28"), 1);
    w.t.Run(0.8);
    EXPECT_EQ(w.StageClearFlag(19), 9);
    // The cover takes the second tap.
    w.t.Tap(Thing("album"));
    w.t.Run(0.5);
    EXPECT_EQ(w.StageClearFlag(19), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    w.t.Run(3.0);
    EXPECT_EQ(w.Played("decision28"), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_TRUE(w.Active("UI/ResultWindow/NextBtn"));
}

}  // namespace
}  // namespace soramine::stagetest
