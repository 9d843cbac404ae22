#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/CoreFixtures.h"

using coretest::Probe;
using coretest::Stage;
using ::testing::ElementsAre;

namespace {

TEST(LifecycleTest, SceneLoadOrderAndExecutionOrder) {
    Stage stage;
    // The early class is created last but starts and updates first.
    stage.Scene("A", R"({"objects": [
      {"name": "One", "components": [{"type": "Probe"}]},
      {"name": "Off", "active": false, "components": [{"type": "Probe"}]},
      {"name": "Two", "components": [{"type": "EarlyProbe"}]}
    ]})");
    stage.world.sceneLoaded.Add(eng::SubscriberKey{}, nullptr,
                                [&](const std::string& name) { stage.lines.push_back("loaded " + name); });
    stage.world.LoadSceneNow("A");
    EXPECT_THAT(stage.Take(), ElementsAre("Awake EarlyProbe:Two", "Awake Probe:One",
                                          "OnEnable EarlyProbe:Two", "OnEnable Probe:One", "loaded A"));
    stage.world.FindPath("One")->GetComponent<Probe>()->logUpdates = true;
    stage.world.FindPath("Two")->GetComponent<Probe>()->logUpdates = true;
    stage.Frame();
    EXPECT_THAT(stage.Take(), ElementsAre("Start EarlyProbe:Two", "Start Probe:One", "Update EarlyProbe:Two",
                                          "Update Probe:One"));

    // The inactive object wakes only when it is activated; Start waits for the next frame.
    stage.world.FindPath("Off")->SetActive(true);
    EXPECT_THAT(stage.Take(), ElementsAre("Awake Probe:Off", "OnEnable Probe:Off"));
    stage.world.FindPath("One")->GetComponent<Probe>()->logUpdates = false;
    stage.world.FindPath("Two")->GetComponent<Probe>()->logUpdates = false;
    stage.Frame();
    EXPECT_THAT(stage.Take(), ElementsAre("Start Probe:Off"));
}

TEST(LifecycleTest, SceneChangeHappensAtFrameEndAndPersistentObjectsSurvive) {
    Stage stage;
    stage.Scene("A", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe"}]},
                                     {"name": "Lose", "components": [{"type": "Probe"}]}]})");
    stage.Scene("B", R"({"objects": [{"name": "New", "components": [{"type": "Probe"}]}]})");
    stage.world.LoadSceneNow("A");
    eng::GameObject* keep = stage.world.FindPath("Keep");
    stage.world.DontDestroyOnLoad(keep);
    eng::Ref<eng::GameObject> lose(stage.world.FindPath("Lose"));
    stage.Frame();
    stage.Take();

    stage.world.LoadScene("B");
    EXPECT_EQ(stage.world.activeSceneName(), "A");  // not yet
    EXPECT_TRUE(lose);
    stage.Frame();
    EXPECT_EQ(stage.world.activeSceneName(), "B");
    EXPECT_FALSE(lose);
    EXPECT_EQ(stage.world.Find("Keep"), keep);
    EXPECT_THAT(stage.Take(), ElementsAre("OnDisable Probe:Lose", "OnDestroy Probe:Lose", "Awake Probe:New",
                                          "OnEnable Probe:New"));
}

TEST(LifecycleTest, RemovalIsDeferredToFrameEnd) {
    Stage stage;
    auto& parent = stage.world.CreateObject("Parent");
    auto& child = stage.world.CreateObject("Child", &parent);
    child.AddComponent<Probe>();
    eng::Ref<eng::GameObject> parentRef(&parent), childRef(&child);
    stage.Frame();
    stage.Take();

    stage.world.Destroy(&parent);
    // Still readable and findable within the frame.
    EXPECT_TRUE(childRef);
    EXPECT_EQ(stage.world.Find("Child"), &child);
    EXPECT_EQ(childRef->name(), "Child");
    stage.Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(stage.world.Find("Child"), nullptr);
    EXPECT_THAT(stage.Take(), ElementsAre("OnDisable Probe:Child", "OnDestroy Probe:Child"));
}

TEST(LifecycleTest, RemovingOneComponentKeepsTheObject) {
    Stage stage;
    auto& object = stage.world.CreateObject("O");
    auto* a = object.AddComponent<Probe>();
    a->tag = "a";
    object.AddComponent<Probe>()->tag = "b";
    eng::Ref<Probe> ref(a);
    stage.Frame();
    stage.Take();
    stage.world.Destroy(a);
    stage.Frame();
    EXPECT_FALSE(ref);
    ASSERT_EQ(object.components().size(), 1u);
    stage.world.SendMessage("O", "Ping");
    EXPECT_THAT(stage.Take(), ElementsAre("OnDisable Probe:a", "OnDestroy Probe:a", "Ping Probe:b"));
}

TEST(LifecycleTest, TreeOperations) {
    Stage stage;
    auto& root = stage.world.CreateObject("Root");
    auto& a = stage.world.CreateObject("A", &root);
    auto& b = stage.world.CreateObject("B", &root);
    auto& c = stage.world.CreateObject("C", &b);
    EXPECT_EQ(root.Find("B/C"), &c);
    EXPECT_EQ(root.Find("B/X"), nullptr);
    EXPECT_EQ(c.Path(), "Root/B/C");
    b.SetAsFirstSibling();
    EXPECT_EQ(root.child(0), &b);
    EXPECT_EQ(a.siblingIndex(), 1u);
    b.SetAsLastSibling();
    EXPECT_EQ(root.child(1), &b);

    // Moving under another parent keeps the local transform; a parent never moves under its child.
    c.transform().localPosition = {5, 6, 0};
    a.transform().localPosition = {100, 0, 0};
    c.SetParent(&a);
    EXPECT_EQ(c.parent(), &a);
    EXPECT_FLOAT_EQ(c.WorldPosition().x, 105);
    a.SetParent(&c);
    EXPECT_EQ(a.parent(), &root);

    // Active in hierarchy follows the parents.
    root.SetActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_EQ(stage.world.Find("C"), nullptr);
    root.SetActive(true);
    EXPECT_EQ(stage.world.Find("C"), &c);
}

}  // namespace
