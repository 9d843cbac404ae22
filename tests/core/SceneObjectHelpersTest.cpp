// The single-instance base and the scene-object helper: one manager per world, found or made on
// first use, surviving scene loads, with later scene copies removing themselves.
#include <gtest/gtest.h>

#include "core/MyExtention.h"
#include "engine/object/Singleton.h"
#include "tests/support/TestWorld.h"

namespace soramine {
namespace {

// A manager that runs the duplicate check when it is created, as the real managers do.
class CountingManager : public eng::Singleton<CountingManager> {
    ENG_COMPONENT(CountingManager)
public:
    int value = 0;
    // Starts false and isn't a described field, so it can only become true if Awake ran and
    // KeepSingleInstance accepted this instance.
    bool kept = false;
    static void Describe(eng::ClassBuilder<CountingManager>& c) { c.Field("value", &CountingManager::value); }
    void Awake() override { kept = KeepSingleInstance(); }
};

// One that never checks: a found scene copy is registered but not made persistent.
class PlainManager : public eng::Singleton<PlainManager> {
    ENG_COMPONENT(PlainManager)
public:
    static void Describe(eng::ClassBuilder<PlainManager>&) {}
};

// Walks every root and its descendants. Objects already marked for destruction are skipped but
// their children are still visited, so a duplicate on its way out doesn't raise the count.
int CountNamed(eng::World& world, const std::string& name) {
    int count = 0;
    // A std::function rather than auto, because the lambda has to name itself to recurse. Its
    // by-reference captures are sound because it never outlives this call.
    std::function<void(eng::GameObject&)> visit = [&](eng::GameObject& o) {
        if (o.name() == name && !o.destroyPending()) ++count;
        for (auto& c : o.children())
            visit(*c);
    };
    world.ForEachRoot([&](eng::GameObject& root) { visit(root); });
    return count;
}

class SingletonTest : public ::testing::Test {
protected:
    // Scene JSON names components by type string, so both classes are registered before a test
    // loads anything. The member t is declared further down but is still constructed before this
    // body runs.
    SingletonTest() {
        t->classes().Register<CountingManager>();
        t->classes().Register<PlainManager>();
    }
    eng::TestWorld t;
};

TEST_F(SingletonTest, FirstUseMakesOnePersistentObjectThatLastsAcrossScenes) {
    t.Load(R"({"objects": [{"name": "Room"}]})", "One");
    CountingManager& made = CountingManager::Instance(t.world());
    // 7 differs from the default 0, so a manager recreated by the second load would show up
    // through its value as well as its address.
    made.value = 7;
    EXPECT_EQ(&CountingManager::Instance(t.world()), &made);
    eng::GameObject* object = t->Find("__CountingManager");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->persistent());
    EXPECT_TRUE(made.kept);

    t.Load(R"({"objects": [{"name": "Other"}]})", "Two");
    t.Step();
    EXPECT_EQ(&CountingManager::Instance(t.world()), &made);
    EXPECT_EQ(CountingManager::Instance(t.world()).value, 7);
    EXPECT_EQ(CountNamed(t.world(), "__CountingManager"), 1);
}

TEST_F(SingletonTest, ASceneCopyOfARegisteredManagerRemovesItselfAndTheFirstKeepsItsState) {
    CountingManager& first = CountingManager::Instance(t.world());
    // The scene copy carries 3, so reading 7 at the end shows that the copy's field was not
    // written over the registered manager.
    first.value = 7;
    t.Load(R"({"objects": [{"name": "Copy", "components": [{"type": "CountingManager", "value": 3}]}]})",
           "Two");
    t.Step();
    EXPECT_EQ(t->FindPath("Copy"), nullptr);
    EXPECT_EQ(&CountingManager::Instance(t.world()), &first);
    EXPECT_EQ(first.value, 7);
}

TEST_F(SingletonTest, TheFirstSceneCopyIsRegisteredAndSurvivesTheNextScene) {
    // Two copies in one scene compete. The values 3 and 4 tell them apart, and the first one
    // listed is expected to win while the other object goes.
    t.Load(R"({"objects": [{"name": "Mine", "components": [{"type": "CountingManager", "value": 3}]},
                          {"name": "Second", "components": [{"type": "CountingManager", "value": 4}]}]})",
           "One");
    t.Step();
    CountingManager& registered = CountingManager::Instance(t.world());
    EXPECT_EQ(registered.value, 3);
    EXPECT_EQ(registered.gameObject().name(), "Mine");
    EXPECT_EQ(t->FindPath("Second"), nullptr);
    // The accessor returned the copy from the scene, so it had no reason to create an object under
    // its own generated name.
    EXPECT_EQ(t->Find("__CountingManager"), nullptr);

    t.Load(R"({"objects": []})", "Two");
    t.Step();
    EXPECT_EQ(&CountingManager::Instance(t.world()), &registered);
}

TEST_F(SingletonTest, AFoundInstanceIsNotMadePersistentByTheAccessor) {
    t.Load(R"({"objects": [{"name": "Holder", "components": [{"type": "PlainManager"}]}]})", "One");
    PlainManager& found = PlainManager::Instance(t.world());
    EXPECT_EQ(found.gameObject().name(), "Holder");
    EXPECT_FALSE(found.gameObject().persistent());

    // Gone with its scene: the next use makes the manager's own object.
    t.Load(R"({"objects": []})", "Two");
    // The reference found is dangling from here on, because its component went with the first
    // scene. Only made may be used below.
    PlainManager& made = PlainManager::Instance(t.world());
    EXPECT_EQ(made.gameObject().name(), "__PlainManager");
    EXPECT_TRUE(made.gameObject().persistent());
}

TEST_F(SingletonTest, EachWorldHasItsOwnInstance) {
    eng::TestWorld other;
    // The fixture registers classes in its own world only, so a second world needs its own
    // registration.
    other->classes().Register<CountingManager>();
    CountingManager& mine = CountingManager::Instance(t.world());
    CountingManager& theirs = CountingManager::Instance(other.world());
    EXPECT_NE(&mine, &theirs);
    EXPECT_EQ(&theirs.world(), &other.world());
}

TEST(MyExtentionTest, SetActiveSwitchesTheObjectAndIgnoresAnEmptyReference) {
    eng::TestWorld t;
    t.Load(R"({"objects": [{"name": "Panel", "children": [{"name": "Child"}]}]})");
    eng::GameObject& panel = t.Object("Panel");
    MyExtention::SetActive(&panel, false);
    EXPECT_FALSE(panel.activeSelf());
    // Child is never switched itself. It goes inactive through its parent, which is why the check
    // reads activeInHierarchy and not activeSelf.
    EXPECT_FALSE(t.Object("Panel/Child").activeInHierarchy());
    MyExtention::SetActive(eng::Ref<eng::GameObject>(&panel), true);
    EXPECT_TRUE(t.Object("Panel/Child").activeInHierarchy());
    // The cast gives the null a pointer type, matching the raw pointer call above; the next line
    // passes an empty Ref. Neither has an expectation, so the test passes if both calls simply
    // return.
    MyExtention::SetActive(static_cast<eng::GameObject*>(nullptr), true);
    MyExtention::SetActive(eng::Ref<eng::GameObject>{}, false);
}

}  // namespace
}  // namespace soramine
