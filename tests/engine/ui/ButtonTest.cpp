/*
 * Checks what a tap, a scripted click and a held press do to a button built from a JSON layout.
 * The layout's onClick and the listeners added from code write into the same list of lines, so one
 * comparison shows both which ran and in what order. Take() hands that list over and empties it,
 * so an expectation covers just what happened since the last one. The tint test reads the draw
 * list instead.
 */
#include <gtest/gtest.h>

#include "engine/render/SceneDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixtures.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

const std::string kButton = R"({"name": "Btn", "size": [100, 100], "components": [{"type": "Image"},
    {"type": "Button", "onClick": )" +
                            Hit("layout") + R"(, "pressedTint": "#80808080", "disabledTint": "#ffffff40"}]})";

TEST(ButtonListeners, RunTimeListenersComeAfterTheLayoutsAndOnlyTheyAreRemoved) {
    UiWorld w;
    w.Scene(kButton);
    auto& button = w.Get<eng::Button>("Btn");
    button.AddListener([&] { w.lines().push_back("first"); });
    button.AddListener([&] { w.lines().push_back("second"); });
    w.Tap("Btn");
    EXPECT_EQ(w.Take(), (Lines{"layout", "first", "second"}));

    button.RemoveAllListeners();
    EXPECT_EQ(button.listenerCount(), 0u);
    EXPECT_EQ(button.persistentListeners().size(), 1u);
    w.Tap("Btn");
    EXPECT_EQ(w.Take(), Lines{"layout"});
}

// A click runs the listeners that were bound when it began: "old second" still runs though "old"
// has cleared the list, and "new" waits for the next click.
TEST(ButtonListeners, AListenerThatRebindsTheButtonTakesEffectFromTheNextClick) {
    // A move button's listener clears every move button and binds new moves.
    UiWorld w;
    w.Scene(kButton);
    auto& button = w.Get<eng::Button>("Btn");
    button.AddListener([&] {
        w.lines().push_back("old");
        // The running lambda is removed here and then goes on using its captures, so the button
        // must keep it alive until it returns.
        button.RemoveAllListeners();
        button.AddListener([&] { w.lines().push_back("new"); });
    });
    button.AddListener([&] { w.lines().push_back("old second"); });
    w.Tap("Btn");
    EXPECT_EQ(w.Take(), (Lines{"layout", "old", "old second"}));
    w.Tap("Btn");
    EXPECT_EQ(w.Take(), (Lines{"layout", "new"}));
}

TEST(ButtonListeners, NotInteractableIgnoresTapsButAScriptedClickStillRuns) {
    UiWorld w;
    w.Scene(kButton);
    auto& button = w.Get<eng::Button>("Btn");
    button.AddListener([&] { w.lines().push_back("run time"); });
    button.SetInteractable(false);
    w.Tap("Btn");
    EXPECT_EQ(w.Take(), Lines{});
    // The interactable flag gates the pointer path; Click() goes straight to the listeners.
    button.Click();
    EXPECT_EQ(w.Take(), (Lines{"layout", "run time"}));
    button.SetInteractable(true);
    w.Tap("Btn");
    EXPECT_EQ(w.Take(), (Lines{"layout", "run time"}));
}

TEST(ButtonListeners, ADisabledButtonComponentPassesTheTapToItsParent) {
    UiWorld w;
    w.Scene(R"({"name": "Window", "size": [300, 300], "components": [{"type": "Image"},
                {"type": "EventTrigger", "pointerClick": )" +
            Hit("window") + R"(}], "children": [)" + kButton + "]}");
    // A disabled component drops out of the search for a handler, so Window gets the tap.
    // SetInteractable(false) would swallow it instead.
    w.Get<eng::Button>("Window/Btn").SetEnabled(false);
    w.Tap("Window/Btn");
    EXPECT_EQ(w.Take(), Lines{"window"});
}

eng::Color DrawnTint(UiWorld& w) {
    auto list = eng::SceneDrawer::Draw(w.world());
    for (auto& command : list.commands) {
        if (auto* sprite = std::get_if<eng::SpriteDraw>(&command)) return sprite->tint;
    }
    ADD_FAILURE() << "the button's image was not drawn";
    return {};
}

TEST(ButtonTint, PressedAndDisabledTintsAreDrawn) {
    UiWorld w;
    w.Scene(kButton);
    w.Step();
    auto pressed = *eng::Color::Parse("#80808080");
    auto disabled = *eng::Color::Parse("#ffffff40");
    EXPECT_EQ(DrawnTint(w), eng::kWhite);
    w.Press(w.CanvasPointOf("Btn"));
    w.Step();
    EXPECT_EQ(DrawnTint(w), pressed);
    w.Release(w.CanvasPointOf("Btn"));
    w.Step();
    EXPECT_EQ(DrawnTint(w), eng::kWhite);
    w.Get<eng::Button>("Btn").SetInteractable(false);
    // The disabled tint shows in the next draw with no Step() in between.
    EXPECT_EQ(DrawnTint(w), disabled);
    // The image's own colour is left alone: fades and scripts keep owning it.
    EXPECT_EQ(w.Get<eng::Image>("Btn").color(), eng::kWhite);
}

}  // namespace
}  // namespace uitest
