#include <gtest/gtest.h>

#include "engine/render/OverlayLayer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::DrawCommand;
using eng::DrawList;

// Draws a fade rectangle while `alpha` is above zero, as a screen fade does.
class Fader : public eng::Component {
    ENG_COMPONENT(Fader)
public:
    float alpha = 0.5f;
    void Awake() override {
        eng::OverlayLayer::Of(world()).Add(*this, [this](std::vector<eng::OverlayDraw>& out) {
            if (alpha > 0) out.push_back({eng::Color{0, 0, 0, alpha}});
        });
    }
};

// One line per command: what it is and what matters about it.
std::vector<std::string> Describe(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawCommand& command : list.commands) {
        if (auto* s = std::get_if<eng::SpriteDraw>(&command)) {
            out.push_back("sprite " + (s->sprite.empty() ? std::string("(solid)") : s->sprite) + " at " +
                          std::to_string(static_cast<int>(s->transform.tx)) + "," +
                          std::to_string(static_cast<int>(s->transform.ty)) +
                          (s->fill != eng::FillMethod::None ? " fill " + std::to_string(s->fillAmount) : "") +
                          (s->clip ? " clipped" : ""));
        } else if (auto* t = std::get_if<eng::TextDraw>(&command)) {
            std::string text;
            for (auto& run : t->runs)
                text += run.text;
            out.push_back("text " + text +
                          (t->visibleChars >= 0 ? " shows " + std::to_string(t->visibleChars) : ""));
        } else if (auto* l = std::get_if<eng::LineDraw>(&command)) {
            out.push_back("line of " + std::to_string(l->points.size()));
        } else if (auto* o = std::get_if<eng::OverlayDraw>(&command)) {
            out.push_back("overlay " + o->color.ToHex());
        }
    }
    return out;
}

const char* kTree = R"({"objects": [
    {"name": "Back", "size": [640, 1120], "components": [{"type": "Image", "sprite": "room/back"}],
     "children": [
        {"name": "Hidden", "active": false, "size": [10, 10], "components": [{"type": "Image", "sprite": "never"}],
         "children": [{"name": "Deep", "size": [10, 10], "components": [{"type": "Image", "sprite": "never"}]}]},
        {"name": "Bar", "position": [0, -430], "size": [400, 20],
         "components": [{"type": "Image", "sprite": "ui/bar", "fillMethod": "Horizontal", "fillAmount": 0.25}]},
        {"name": "Off", "size": [10, 10], "components": [{"type": "Image", "sprite": "never", "enabled": false}]},
        {"name": "Clear", "size": [10, 10], "components": [{"type": "Image", "color": "#ffffff00"}]},
        {"name": "Label", "size": [300, 60], "components": [{"type": "Text", "text": "<color=red>鍵</color>だ", "visibleChars": 1}]}
     ]},
    {"name": "Frame", "position": [-240, -430], "components": [{"type": "SpriteRenderer", "sprite": "ui/frame"}]},
    {"name": "Path", "components": [{"type": "LineRenderer", "points": [[0, 0], [10, 0], [10, 10]]}]},
    {"name": "List", "size": [200, 200], "components": [{"type": "RectMask2D"}],
     "children": [{"name": "Row", "size": [200, 50], "components": [{"type": "Image"}]}]},
    {"name": "Fade", "components": [{"type": "Fader"}]}
]})";

struct Drawing : ::testing::Test {
    eng::TestWorld t;
    Drawing() {
        t->classes().Register<Fader>();
        t.Load(kTree);
        t.Step();
    }
    std::vector<std::string> Drawn() { return Describe(eng::SceneDrawer::Draw(t.world())); }
};

TEST_F(Drawing, TreeOrderActiveObjectsEnabledGraphicsOverlayLast) {
    EXPECT_EQ(Drawn(), (std::vector<std::string>{
                           "sprite room/back at 0,0",
                           "sprite ui/bar at 0,-430 fill 0.250000",
                           "text 鍵だ shows 1",
                           "sprite ui/frame at -240,-430",
                           "line of 3",
                           "sprite (solid) at 0,0 clipped",
                           "overlay #00000080",
                       }));
}

TEST_F(Drawing, PersistentObjectsDrawAfterTheSceneAndOverlaysFollowTheirOwner) {
    auto& keeper = t->CreateObject("Keeper");
    keeper.AddComponent<eng::Image>();
    t->DontDestroyOnLoad(&keeper);
    // Without a RectTransform an image has no box and draws nothing; give it one.
    keeper.AddComponent("RectTransform");
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn[6], "sprite (solid) at 0,0");
    EXPECT_EQ(drawn[7], "overlay #00000080");

    t.Object("Fade").SetActive(false);
    EXPECT_EQ(Drawn().back(), "sprite (solid) at 0,0");
    t.Object("Fade").SetActive(true);
    t->Destroy(&t.Object("Fade"));
    t.Step();
    EXPECT_EQ(Drawn().back(), "sprite (solid) at 0,0");
    EXPECT_EQ(eng::OverlayLayer::Of(t.world()).size(), 0u);
}

TEST_F(Drawing, ContentOfACommandFollowsItsObject) {
    auto& bar = t.Object("Back/Bar");
    bar.transform().localRotation = 90;
    bar.transform().localScale = {2, 1, 1};
    auto list = eng::SceneDrawer::Draw(t.world());
    auto& sprite = std::get<eng::SpriteDraw>(list.commands.at(1));
    // 90 degrees counter-clockwise after doubling x: local (1, 0) lands on canvas (0, 2) from the centre.
    eng::Vec2 p = sprite.transform.Apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -430 + 2, 1e-4);
    EXPECT_EQ(sprite.local, (eng::Rect{-200, -10, 400, 20}));
    // Same scene, same list: the window redraws only when something changed.
    EXPECT_EQ(eng::SceneDrawer::Draw(t.world()), list);
    bar.transform().localPosition.x += 1;
    EXPECT_NE(eng::SceneDrawer::Draw(t.world()), list);
}

}  // namespace
