/*
 * Pins down how the camera maps between screen pixels, world units and the canvas, first with the
 * two conversion calls and then with a whole scene that is drawn and tapped. Screen points start
 * at the top left with y down; world and canvas points have y up, and the canvas has its origin at
 * the centre. The camera's position is the world point that lands on that centre, so drawing and
 * hit testing have to shift by it alike.
 */
#include <gtest/gtest.h>

#include "engine/render/SceneDrawer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "tests/engine/ui/UiFixtures.h"

namespace uitest {
namespace {

void ExpectNear(eng::Vec2 actual, eng::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST(CameraConversion, ScreenToWorldAndBack) {
    struct Case {
        const char* name;
        eng::Vec2 screenSize;
        eng::Vec2 cameraAt;
        float size;
        eng::Vec2 screen;
        eng::Vec2 world;
    };
    // The canvas is 640 by 1120 and a size of 560 is half its height, so one world unit is one
    // canvas unit. A window 1000 px wide leaves bars of (1000 - 640) / 2 = 180 px, so x 180 is the
    // canvas's left edge, -320. At size 280, 100 px right of the centre is 100 * 280 / 560 = 50.
    const std::vector<Case> cases = {
        {"centre", {640, 1120}, {0, 0}, 560, {320, 560}, {0, 0}},
        {"top-left corner, y up", {640, 1120}, {0, 0}, 560, {0, 0}, {-320, 560}},
        {"lower right", {640, 1120}, {0, 0}, 560, {640, 1120}, {320, -560}},
        {"the camera's position is the centre", {640, 1120}, {100, -50}, 560, {320, 560}, {100, -50}},
        {"the position shifts every point", {640, 1120}, {100, -50}, 560, {0, 0}, {-220, 510}},
        {"a window twice the canvas", {1280, 2240}, {0, 0}, 560, {840, 1120}, {100, 0}},
        {"letterboxed sideways", {1000, 1120}, {0, 0}, 560, {180, 560}, {-320, 0}},
        {"a zoomed-in camera", {640, 1120}, {0, 0}, 280, {420, 560}, {50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TestWorld t;
        t->input().SetScreenSize(c.screenSize.x, c.screenSize.y);
        auto& object = t->CreateObject("Main Camera");
        object.transform().localPosition = {c.cameraAt.x, c.cameraAt.y, -10};
        auto& camera = *object.AddComponent<eng::Camera>();
        camera.SetOrthographicSize(c.size);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        EXPECT_EQ(eng::Camera::Main(t.world()), &camera);
    }
}

TEST(CameraConversion, WhatIsDrawnAndTappedFollowsTheCamera) {
    UiWorld w;
    w.Scene(
        R"({"name": "Main Camera", "position": [100, -50, -10], "components": [{"type": "Camera", "backgroundColor": "#102030"}]},
               {"name": "Thing", "position": [100, -50], "size": [40, 40], "components": [{"type": "Image"},
                 {"type": "EventTrigger", "pointerClick": )" +
        Hit("thing") + "}]}");
    w.Step();
    auto list = eng::SceneDrawer::Draw(w.world());
    EXPECT_EQ(list.background, *eng::Color::Parse("#102030"));
    // The camera object adds no draw command, so the single one is Thing's image.
    ASSERT_EQ(list.commands.size(), 1u);
    auto& sprite = std::get<eng::SpriteDraw>(list.commands[0]);
    ExpectNear(sprite.transform.Apply({0, 0}), {0, 0});  // seen at the canvas centre
    ExpectNear(w.CanvasPointOf("Thing"), {0, 0});
    w.TapAt({0, 0});
    EXPECT_EQ(w.Take(), std::vector<std::string>{"thing"});
    w.TapAt({100, -50});  // where it would be without the camera
    EXPECT_EQ(w.Take(), std::vector<std::string>{});
}

}  // namespace
}  // namespace uitest
