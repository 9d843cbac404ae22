/*
 * Sends messages by object name into a small scene and raises events on Probe components, then
 * reads the recorded lines to see who was called and in what order. A message goes to the first
 * object of that name that is active together with its parents, and there to the components that
 * have a fitting handler. Take empties the recorded lines, so the tests call it to clear earlier
 * ones before the call they check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/CoreFixtures.h"

using coretest::Probe;
using coretest::Stage;
using ::testing::ElementsAre;

namespace {

// Two objects named "STAGE1": an inactive one first, then a nested active one, then a later root.
constexpr const char* kMessageScene = R"({"objects": [
  {"name": "STAGE1", "active": false, "components": [{"type": "Probe", "tag": "inactive"}]},
  {"name": "Holder", "children": [
     {"name": "STAGE1", "components": [{"type": "Probe", "tag": "nested"}, {"type": "Echo"},
                                       {"type": "Probe", "tag": "second"}]}]},
  {"name": "STAGE1", "components": [{"type": "Probe", "tag": "later"}]}
]})";

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.Scene("S", kMessageScene);
        stage.world.LoadSceneNow("S");
        // Drops lines recorded during the load, since the tests compare the whole list.
        stage.Take();
    }
    Stage stage;
};

TEST_F(MessageTest, FirstActiveObjectEveryComponentInOrder) {
    stage.world.SendMessage("STAGE1", "Ping");
    EXPECT_THAT(stage.Take(), ElementsAre("Ping Probe:nested", "Ping Echo:STAGE1", "Ping Probe:second"));
}

TEST_F(MessageTest, HandlerWithoutParameterStillReceivesArgument) {
    stage.world.SendMessage("STAGE1", "TakeInt", 7);
    // Echo answers TakeInt with its plain Ping line: its handler takes no argument, and the 7 is
    // dropped instead of blocking the call.
    EXPECT_THAT(stage.Take(),
                ElementsAre("TakeInt Probe:nested 7", "Ping Echo:STAGE1", "TakeInt Probe:second 7"));
}

TEST_F(MessageTest, DeliveryIsSynchronous) {
    stage.world.SendMessage("STAGE1", "TakeText", std::string("now"));
    EXPECT_EQ(stage.lines.size(), 2u);  // both Probes ran before the send returned
}

TEST_F(MessageTest, MissingTargetOrOperationDoesNothing) {
    stage.world.SendMessage("NOPE", "Ping");
    stage.world.SendMessage("STAGE1", "NoSuchOperation", 3);
    EXPECT_TRUE(stage.Take().empty());
}

TEST_F(MessageTest, WrongArgumentKindIsSkippedWithLogLine) {
    std::vector<std::string> log;
    stage.world.log().AddListener([&](std::string_view line) { log.emplace_back(line); });
    // The 5 is not turned into text: neither Probe records a call, and the log names the
    // operation.
    stage.world.SendMessage("STAGE1", "TakeText", 5);
    EXPECT_TRUE(stage.Take().empty());
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.front(), ::testing::HasSubstr("TakeText"));
}

TEST_F(MessageTest, DeactivatingTheFirstMovesDeliveryToTheNext) {
    // The nested STAGE1 is still switched on itself, but its parent is now off, so the search
    // passes over it as it does over the inactive first one and reaches the later root.
    stage.world.FindPath("Holder")->SetActive(false);
    stage.Take();
    stage.world.SendMessage("STAGE1", "Ping");
    EXPECT_THAT(stage.Take(), ElementsAre("Ping Probe:later"));
}

TEST_F(MessageTest, ObjectArgumentArrivesAsObject) {
    eng::GameObject* holder = stage.world.FindPath("Holder");
    stage.world.SendMessage("STAGE1", "TakeObject", eng::Ref<eng::GameObject>(holder));
    EXPECT_THAT(stage.Take(),
                ElementsAre("TakeObject Probe:nested Holder", "TakeObject Probe:second Holder"));
}

TEST(EventTest, RemovingDuringRaiseAndDeadOwnersAreSafe) {
    Stage stage;
    auto& a = stage.world.CreateObject("A");
    auto* first = a.AddComponent<Probe>();
    auto* second = a.AddComponent<Probe>();
    first->tag = "first";
    second->tag = "second";
    stage.Take();
    eng::Event<int> evt;
    int calls = 0;
    // The first handler removes the second and itself; the second must not run this time.
    evt.Add(eng::MakeSubscriberKey(first, &Probe::TakeInt), first->lifeToken(), [&](int) {
        ++calls;
        // This finds the running lambda because it was added under the key made from first and
        // TakeInt, the same pair Remove looks up.
        evt.Remove(first, &Probe::TakeInt);
        evt.Remove(second, &Probe::TakeInt);
    });
    // Added after the lambda, so its turn would come later in the same Raise; the absence of a
    // Probe line below shows that the removal took effect at once.
    evt.Add(second, &Probe::TakeInt);
    evt.Raise(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(evt.HasSubscribers());
    EXPECT_TRUE(stage.Take().empty());

    // Remove-then-add keeps exactly one subscription; a removed owner is never called.
    evt.Remove(second, &Probe::TakeInt);
    evt.Add(second, &Probe::TakeInt);
    evt.Remove(second, &Probe::TakeInt);
    evt.Add(second, &Probe::TakeInt);
    EXPECT_EQ(evt.SubscriberCount(), 1u);
    // Nothing removes this subscription by hand: the death of its owner alone must silence it.
    stage.world.Destroy(second);
    stage.Frame();
    stage.Take();
    evt.Raise(2);
    EXPECT_TRUE(stage.Take().empty());
}

}  // namespace
