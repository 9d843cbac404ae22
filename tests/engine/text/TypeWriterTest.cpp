/*
 * Steps a small test world and watches a typewriter reveal a label's text. Type stores the whole
 * line in the Text at once and sets the visible count to 0; the frames that follow raise it, and
 * -1 means that everything shows. The completed event marks the end of a line, whether it was
 * reached by time, by Skip or at once. The fixture counts those events so that tests can tell one
 * completion from none or two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/TypeWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

// Members are initialised in the order they are declared, and each of the first four builds on the
// one before it. Moving them would use a world or label that does not exist yet.
struct Typing : ::testing::Test {
    eng::TestWorld t;
    eng::GameObject& label = t->CreateObject("Label");
    eng::Text& text = *label.AddComponent<eng::Text>();
    eng::TypeWriter& writer = *label.AddComponent<eng::TypeWriter>();
    int completions = 0;

    Typing() {
        eng::SubscriberKey key;
        key.owner = this;
        writer.completed.Add(key, nullptr, [this] { ++completions; });
        t.Step();  // started
    }
};

// The line the dialogue runner types: markup around five visible characters.
const std::string kLine = "<size=20><color=ffffff>あいうえお</color></size>";

TEST_F(Typing, RevealsAtItsSpeedPerFixedFrame) {
    struct Case {
        float speed;
        std::vector<int> shown;  // visible characters after each frame; -1 = whole line
    };
    // A frame lasts a sixtieth of a second, so speed 30 adds half a character per frame and speed
    // 20 a third. At 1000 about sixteen characters are due in the first frame, more than the five
    // in the line, so it finishes at once.
    const std::vector<Case> cases = {
        {30, {0, 1, 1, 2, 2, 3, 3, 4, 4, -1}},  // the default: one character every two frames
        {60, {1, 2, 3, 4, -1}},
        {20, {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, -1}},
        {1000, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        completions = 0;
        writer.SetSpeed(c.speed);
        writer.Type(kLine);
        EXPECT_TRUE(writer.IsTyping());
        EXPECT_EQ(text.visibleChars(), 0);
        EXPECT_EQ(text.text(), kLine);
        std::vector<int> shown;
        for (std::size_t frame = 0; frame < c.shown.size(); ++frame) {
            // Typing must still be under way before every step, so a line that finishes earlier
            // than the table says fails here.
            EXPECT_TRUE(writer.IsTyping());
            t.Step();
            shown.push_back(text.visibleChars());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(writer.IsTyping());
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(Typing, TheDefaultSpeedIsThirtyCharactersASecond) {
    eng::TestWorld fresh;
    auto& object = fresh->CreateObject("Label");
    object.AddComponent<eng::Text>();
    EXPECT_EQ(object.AddComponent<eng::TypeWriter>()->speed(), 30);
}

TEST_F(Typing, SkipCompletesTheLineOnce) {
    writer.Type(kLine);
    // Four frames at the default speed of 30 give two characters.
    t.Step(4);
    EXPECT_EQ(text.visibleChars(), 2);
    EXPECT_TRUE(writer.CanSkip());
    writer.Skip();
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_EQ(text.visibleChars(), -1);
    EXPECT_EQ(completions, 1);
    // Neither a second Skip nor further frames may report the same line as completed again.
    writer.Skip();  // nothing left to skip
    t.Step(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(text.visibleChars(), -1);
}

TEST_F(Typing, AnUnskippableLineRunsToItsEnd) {
    writer.SetSkippable(false);
    writer.Type(kLine);
    t.Step();
    EXPECT_FALSE(writer.CanSkip());
    writer.Skip();
    EXPECT_TRUE(writer.IsTyping());
    // Together with the step above this makes ten frames, exactly what five characters need at two
    // frames each.
    t.Step(9);
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_EQ(completions, 1);
}

TEST_F(Typing, ANewLineRestartsTheReveal) {
    writer.Type(kLine);
    t.Step(6);
    writer.Type("next");
    EXPECT_EQ(text.visibleChars(), 0);
    // The line that was replaced does not count as completed; only "next" does, after eight frames
    // for its four characters.
    EXPECT_EQ(completions, 0);
    t.Step(8);
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_EQ(text.text(), "next");
    EXPECT_EQ(completions, 1);
}

TEST_F(Typing, AnEmptyLineOrAStoppedWriterShowsAtOnce) {
    // With nothing to reveal, the line completes inside Type itself, with no frame in between. A
    // speed of 0 does the same, since the text would otherwise never appear.
    writer.Type("");
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_EQ(completions, 1);
    writer.SetSpeed(0);
    writer.Type(kLine);
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_EQ(text.visibleChars(), -1);
    EXPECT_EQ(completions, 2);
}

TEST(TypeWriterTiming, ALineTypedFromATapStartsOnTheNextFrameLikeAnyOther) {
    // The text window's button types the next line from inside the input pass, which runs
    // before the writer's own update in the same frame.
    eng::TestWorld t;
    t.Load(R"({"objects": [
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Window", "size": [600, 200], "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Label", "size": [600, 200], "components": [{"type": "Text"}, {"type": "TypeWriter", "speed": 60}]}
    ]})");
    auto& writer = t.Get<eng::TypeWriter>("Label");
    auto& text = t.Get<eng::Text>("Label");
    t.Get<eng::Button>("Window").AddListener([&] { writer.Type("abc"); });
    t.Press({0, 0});
    t.Step();
    t.Release({0, 0});
    t.Step();
    ASSERT_TRUE(writer.IsTyping());
    // The click is handled during the step just taken, and that frame must not count towards the
    // reveal. At speed 60 one frame is worth one character, so counting it would show 1 here.
    EXPECT_EQ(text.visibleChars(), 0);
    t.Step();
    EXPECT_EQ(text.visibleChars(), 1);
}

TEST(TypeWriterAlone, WithoutATextItLogsAndDoesNothing) {
    eng::TestWorld t;
    auto& writer = *t->CreateObject("Bare").AddComponent<eng::TypeWriter>();
    writer.Type("hello");
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_TRUE(t.Logged("has no Text"));
}

// A sleeping window wakes when the next character is due: one step of that length shows it, and
// nothing is due once the line is out.
TEST_F(Typing, SaysWhenItsNextCharacterIsDue) {
    for (const float speed : {30.0f, 20.0f, 7.0f}) {
        SCOPED_TRACE(speed);
        writer.SetSpeed(speed);
        writer.Type(kLine);
        EXPECT_EQ(writer.NextChangeIn(), 0);  // starts on the next frame
        // A step of zero length lets the line start without using up any time, so the first wait
        // is measured from its beginning.
        t->Step(0);
        // Covers four of the five characters. The fifth also ends the line and sets the visible
        // count to -1, so it is checked after the loop.
        for (int shown = 0; shown < 4; ++shown) {
            const double wait = writer.NextChangeIn();
            EXPECT_GT(wait, 0);
            EXPECT_LE(wait, 1.0 / speed + 1e-6);
            t->Step(static_cast<float>(wait) * 0.9f);  // woken early: nothing yet
            EXPECT_EQ(text.visibleChars(), shown);
            // The remaining wait is asked for again after the early step. The small extra keeps
            // rounding from double to float from landing just short of the character.
            t->Step(static_cast<float>(writer.NextChangeIn()) + 1e-6f);
            EXPECT_EQ(text.visibleChars(), shown + 1);
        }
        t->Step(static_cast<float>(writer.NextChangeIn()) + 1e-6f);
        EXPECT_FALSE(writer.IsTyping());
        // An infinite wait means that nothing is due, so the writer gives no reason to wake.
        EXPECT_TRUE(std::isinf(writer.NextChangeIn()));
    }
}

}  // namespace
