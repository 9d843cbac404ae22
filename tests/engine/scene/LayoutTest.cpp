/*
 * Loads scenes and templates written as inline JSON into a Stage and checks the objects they
 * become. The first tests follow references, bindings, templates and overrides through a
 * successful load; the later ones feed in broken, oversized or too deeply nested JSON and expect a
 * LayoutError that tells where the mistake is. A failed load must leave the current scene as it
 * was, so some tests load a good one first. Probes record what their operations receive in the
 * stage's lines, which Take hands over and empties.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/LayoutError.h"
#include "tests/engine/CoreFixtures.h"

using coretest::Probe;
using coretest::Stage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

TEST(LayoutTest, FieldsReferencesAndBindings) {
    Stage stage;
    stage.Scene("S", R"({"objects": [
      {"name": "A", "position": [10, 20, 5], "rotation": 90, "scale": 2,
       "components": [{"type": "Probe", "tag": "a", "number": 3, "ratio": 0.5, "flag": true,
                       "other": "B/Deep", "others": ["B", "B/Deep"],
                       "actions": [{"target": "B/Deep", "op": "TakeInt", "arg": 4},
                                   {"target": "B", "op": "TakeObject", "arg": {"ref": "A"}}]}]},
      {"name": "B", "active": false, "components": [{"type": "Probe", "tag": "b"}],
       "children": [{"name": "Deep", "components": [{"type": "Probe", "tag": "deep"}]}]}
    ]})");
    stage.world.LoadSceneNow("S");
    auto* a = stage.world.FindPath("A")->GetComponent<Probe>();
    EXPECT_EQ(a->number, 3);
    EXPECT_FLOAT_EQ(a->ratio, 0.5f);
    EXPECT_TRUE(a->flag);
    // B is inactive, yet a path reaches it and its child: lookup by path does not skip inactive
    // objects the way a message sent by name does.
    EXPECT_EQ(a->other.get(), stage.world.FindPath("B/Deep"));
    ASSERT_EQ(a->others.size(), 2u);
    EXPECT_EQ(a->others[0].get(), stage.world.FindPath("B"));
    EXPECT_EQ(stage.world.FindPath("A")->transform().localPosition, (eng::Vec3{10, 20, 5}));
    EXPECT_FLOAT_EQ(stage.world.FindPath("A")->transform().localScale.x, 2);
    // Drops whatever the load itself recorded, so the check below sees only the two actions.
    stage.Take();
    // Each action calls its op on the target's Probe with its own arg: 4 arrives at the Probe
    // tagged deep, and {"ref": "A"} arrives as the object A, not as text.
    a->RunActions();
    EXPECT_THAT(stage.Take(), ElementsAre("TakeInt Probe:deep 4", "TakeObject Probe:b A"));
}

TEST(LayoutTest, TemplatesWithOverridesAndRelativePaths) {
    Stage stage;
    // "./Body/Label" starts at the object carrying the component, so a copy of the panel points
    // into itself whatever name it is given.
    stage.Template(
        "Panel",
        R"({"name": "Panel", "components": [{"type": "Probe", "tag": "panel", "other": "./Body/Label"}],
      "children": [{"name": "Body", "children": [{"name": "Label", "components": [{"type": "Probe", "tag": "label", "number": 1}]}]},
                   {"name": "Extra"}]})");
    stage.Template("Outer", R"({"name": "Outer", "children": [{"template": "Panel", "name": "Inner"}]})");
    // Override keys are paths below the copy's root. Left's entry for Body/Label names a Probe and
    // one field, which changes the number of the Probe already there from 1 to 9; "remove" drops
    // Extra.
    stage.Scene("S", R"({"objects": [
      {"template": "Panel", "name": "Left", "position": [1, 2],
       "overrides": {"Body/Label": {"components": [{"type": "Probe", "number": 9}]}, "Extra": {"remove": true}}},
      {"template": "Panel", "name": "Right", "overrides": {"Body": {"active": false}}},
      {"template": "Outer"}
    ]})");
    stage.world.LoadSceneNow("S");
    auto* left = stage.world.FindPath("Left")->GetComponent<Probe>();
    auto* right = stage.world.FindPath("Right")->GetComponent<Probe>();
    EXPECT_EQ(left->other.get(), stage.world.FindPath("Left/Body/Label"));
    EXPECT_EQ(right->other.get(), stage.world.FindPath("Right/Body/Label"));
    EXPECT_EQ(stage.world.FindPath("Left/Body/Label")->GetComponent<Probe>()->number, 9);
    // Right comes from the same template, so the 1 shows that Left's override stayed in Left's
    // copy.
    EXPECT_EQ(stage.world.FindPath("Right/Body/Label")->GetComponent<Probe>()->number, 1);
    EXPECT_EQ(stage.world.FindPath("Left/Extra"), nullptr);
    EXPECT_NE(stage.world.FindPath("Right/Extra"), nullptr);
    EXPECT_FALSE(stage.world.FindPath("Right/Body")->activeSelf());
    EXPECT_EQ(stage.world.FindPath("Left")->transform().localPosition.x, 1);
    // Here the panel sits inside another template under a new name, and its "./" still starts at
    // Inner, not at Outer.
    EXPECT_EQ(stage.world.FindPath("Outer/Inner")->GetComponent<Probe>()->other.get(),
              stage.world.FindPath("Outer/Inner/Body/Label"));

    // Run-time instances resolve "./" paths against themselves.
    eng::GameObject& made = stage.world.Instantiate("Panel", stage.world.FindPath("Left"));
    EXPECT_EQ(made.parent(), stage.world.FindPath("Left"));
    EXPECT_EQ(made.GetComponent<Probe>()->other.get(), made.Find("Body/Label"));
}

TEST(LayoutTest, GroupTemplatesAddSeveralRoots) {
    Stage stage;
    // An "objects" list in place of a single named object makes this a group, whose entries become
    // roots of the scene using it. Hub's plain path "Panel/Body" is looked up from the scene's
    // roots, Panel's "./Body" from Panel itself.
    stage.Template("Shared", R"({"objects": [
      {"name": "Hub", "components": [{"type": "Probe", "tag": "hub", "other": "Panel/Body"}]},
      {"name": "Panel", "components": [{"type": "Probe", "tag": "panel", "other": "./Body"}],
       "children": [{"name": "Body", "components": [{"type": "Probe", "tag": "body", "number": 1}]},
                    {"name": "Close", "keepLast": true}]},
      {"name": "Spare"}]})");
    // The first part of an override key picks one of the group's roots. After refers to Added,
    // which exists only because of an override, and Added points back to Hub, so references have
    // to be resolved against the tree with its overrides applied.
    stage.Scene("S", R"({"objects": [
      {"name": "Before"},
      {"template": "Shared", "overrides": {
        "Panel/Body": {"components": [{"type": "Probe", "number": 7}],
                       "children": [{"name": "Added", "components": [{"type": "Probe", "other": "Hub"}]}]},
        "Panel": {"children": [{"name": "Page1"}, {"name": "Page2"}]},
        "Spare": {"remove": true}}},
      {"name": "After", "components": [{"type": "Probe", "other": "Panel/Body/Added"}]}
    ]})");
    stage.world.LoadSceneNow("S");
    std::vector<std::string> names;
    for (auto& root : stage.world.sceneRoots())
        names.push_back(root->name());
    // The group's roots stand where its entry stood, between Before and After, and Spare is gone.
    EXPECT_THAT(names, ElementsAre("Before", "Hub", "Panel", "After"));
    names.clear();
    for (auto& child : stage.world.FindPath("Panel")->children())
        names.push_back(child->name());
    // The pages added by the override go in before Close, because keepLast holds it at the end;
    // plain appending would give Body, Close, Page1, Page2.
    EXPECT_THAT(names, ElementsAre("Body", "Page1", "Page2", "Close"));
    eng::GameObject* body = stage.world.FindPath("Panel/Body");
    EXPECT_EQ(stage.world.FindPath("Hub")->GetComponent<Probe>()->other.get(), body);
    EXPECT_EQ(stage.world.FindPath("Panel")->GetComponent<Probe>()->other.get(), body);
    EXPECT_EQ(body->GetComponent<Probe>()->number, 7);
    EXPECT_EQ(stage.world.FindPath("Panel/Body/Added")->GetComponent<Probe>()->other.get(),
              stage.world.FindPath("Hub"));
    EXPECT_EQ(stage.world.FindPath("After")->GetComponent<Probe>()->other.get(),
              stage.world.FindPath("Panel/Body/Added"));

    // Anywhere but a scene's object list a group has no single object to be.
    struct Misuse {
        const char* scene;
        const char* message;
    };
    // A group has several objects, so there is no single one to hang under a parent or to rename.
    for (const Misuse& bad : {
             Misuse{R"({"objects": [{"name": "A", "children": [{"template": "Shared"}]}]})",
                    "group template"},
             Misuse{R"({"objects": [{"template": "Shared", "name": "X"}]})", "only \"overrides\""},
             Misuse{R"({"objects": [{"template": "Shared", "overrides": {"": {"active": false}}}]})",
                    "no single root"},
         }) {
        stage.Scene("Bad", bad.scene);
        try {
            stage.world.LoadSceneNow("Bad");
            // ADD_FAILURE records the miss and lets the loop reach the next case, where FAIL would
            // leave the test.
            ADD_FAILURE() << bad.scene << ": no error";
        } catch (const eng::LayoutError& e) {
            EXPECT_THAT(e.message(), HasSubstr(bad.message)) << bad.scene;
        }
        // A failed load leaves S active, so the next case starts from the same state.
        EXPECT_EQ(stage.world.activeSceneName(), "S");
    }
    // Instantiate returns one object, which a group with several roots cannot supply.
    EXPECT_THROW(stage.world.Instantiate("Shared"), eng::LayoutError);
}

// One broken scene and the error it must give. A location starting with "@" is no pointer: it
// marks a mistake inside a template, for which the test checks the file and the message but not
// the location.
struct BadLayout {
    const char* what;
    const char* json;
    const char* location;  // JSON pointer the error must name
    const char* message;   // part of the message
};

class LayoutErrorTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(LayoutErrorTest, NamesFileAndLocationAndKeepsTheScene) {
    const BadLayout& bad = GetParam();
    Stage stage;
    // T has a dangling reference, so a scene that uses it cannot load. The cases with a broken
    // override on T still expect the override's own error, so overrides must be checked before
    // references are resolved.
    stage.Template("T", R"({"name": "T", "components": [{"type": "Probe", "other": "./Nope"}]})");
    // 1e999 is beyond a double, so the reader rejects it by line and column. The number begins at
    // the 28th character of this JSON, hence the column 28 in its case.
    stage.Template("TBig", R"({"name": "B", "position": [1e999, 0]})");
    stage.Scene("Good", R"({"objects": [{"name": "Kept", "components": [{"type": "Probe"}]}]})");
    stage.Scene("Bad", bad.json);
    // Good has to be active first, or the last two checks could not tell a kept scene from a lost
    // one.
    stage.world.LoadSceneNow("Good");
    try {
        stage.world.LoadSceneNow("Bad");
        FAIL() << bad.what << ": no error";
    } catch (const eng::LayoutError& e) {
        // The error names the file that holds the mistake: the template for "@" cases, the scene
        // for the others.
        EXPECT_THAT(e.file(),
                    HasSubstr(std::string(bad.location).starts_with("@") ? "templates/T" : "scenes/Bad"))
            << bad.what;
        if (!std::string(bad.location).starts_with("@")) {
            EXPECT_EQ(e.location(), bad.location) << bad.what;
        }
        EXPECT_THAT(e.message(), HasSubstr(bad.message)) << bad.what;
    }
    EXPECT_EQ(stage.world.activeSceneName(), "Good");
    EXPECT_NE(stage.world.Find("Kept"), nullptr);
}

// Numbers meet two limits. 1e390 exceeds a double (about 1.8e308), so reading the text fails, with
// a line and column. 1e300 fits a double but not a float (about 3.4e38), and 5000000000 is above
// the 2147483647 of a 32-bit int, so these fail at their field, with a pointer. Pointer indexes
// count from 0: /objects/0/children/0 is the first child of the first object.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutErrorTest,
    ::testing::Values(
        BadLayout{"malformed", R"({"objects": [)", "", "malformed JSON"},
        BadLayout{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                  "/objects/0/components/0/type", "unknown component type \"Nope\""},
        BadLayout{"unknown field",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "numbr": 1}]}]})",
                  "/objects/0/components/0/numbr", "unknown field \"numbr\" of Probe"},
        BadLayout{"wrong type",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "number": "x"}]}]})",
                  "/objects/0/components/0/number", "expected an integer"},
        BadLayout{
            "dangling path",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "other": "A/C"}]}]}]})",
            "/objects/0/children/0/components/0/other", "no object at path \"A/C\""},
        BadLayout{
            "unknown op",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "actions": [{"target": "A", "op": "Pong"}]}]}]})",
            "/objects/0/components/0/actions/0", "operation Pong"},
        BadLayout{
            "argument kind",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "actions": [{"target": "A", "op": "TakeInt", "arg": "x"}]}]}]})",
            "/objects/0/components/0/actions/0", "takes int"},
        BadLayout{"no name", R"({"objects": [{"active": true}]})", "/objects/0/name", "needs a name"},
        BadLayout{"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour",
                  "unknown key"},
        BadLayout{"missing template", R"({"objects": [{"template": "Gone"}]})", "/objects/0/template",
                  "no template named \"Gone\""},
        BadLayout{"override path",
                  R"({"objects": [{"template": "T", "overrides": {"Nope": {"active": false}}}]})",
                  "/objects/0/overrides/Nope", "no object \"Nope\""},
        BadLayout{"error inside a template", R"({"objects": [{"template": "T"}]})", "@template",
                  "no object at path"},
        // Outside JSON of the wrong kind or size is an error, never an abort.
        BadLayout{"removal marker", R"({"objects": [{"name": "A", "children": [{"__removed": ""}]}]})",
                  "/objects/0/children/0/__removed", "unknown key"},
        BadLayout{"type a number", R"({"objects": [{"name": "A", "components": [{"type": 5}]}]})",
                  "/objects/0/components/0", "needs a \"type\""},
        BadLayout{"override child name a number",
                  R"({"objects": [{"template": "T", "overrides": {"": {"children": [{"name": 5}]}}}]})",
                  "/objects/0/overrides//children/0/name", "expected a string"},
        BadLayout{"keepLast a string",
                  R"({"objects": [{"name": "A", "children": [{"name": "B", "keepLast": "s"}]}]})",
                  "/objects/0/children/0/keepLast", "expected true or false"},
        BadLayout{"name a number", R"({"objects": [{"name": 5}]})", "/objects/0/name", "expected a string"},
        BadLayout{"overflowing number", "{\"objects\": [{\"name\": \"A\",\n \"rotation\": 1e390}]}", "",
                  "number out of range at line 2, column 14: 1e390"},
        BadLayout{"overflow in a template", R"({"objects": [{"template": "TBig"}]})", "@template",
                  "number out of range at line 1, column 28: 1e999"},
        BadLayout{"beyond float", R"({"objects": [{"name": "A", "scale": 1e300}]})", "/objects/0/scale",
                  "number out of range"},
        BadLayout{"beyond int",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "number": 5000000000}]}]})",
                  "/objects/0/components/0/number", "integer out of range"},
        BadLayout{"relative outside template",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "./B"}]}]})",
                  "/objects/0/components/0/other", "relative"}));

TEST(LayoutTest, DeepNestingIsAnErrorNotAStackOverflow) {
    // Wraps the leaf in the given number of objects. Each one opens an object and its children
    // array, so one level of objects costs two levels of JSON.
    auto nested = [](int levels, const std::string& leaf) {
        std::string json;
        for (int i = 0; i < levels; ++i)
            json += R"({"name": "N", "children": [)";
        json += leaf;
        for (int i = 0; i < levels; ++i)
            json += "]}";
        return json;
    };
    Stage stage;
    // Deep in one document: refused by the reader, before anything recursive sees it.
    stage.Scene("Deep", R"({"objects": [)" + nested(30000, "") + "]}");
    // Within the reader's bound, but too many objects inside objects, in a scene or across templates.
    stage.Scene("Tall", R"({"objects": [)" + nested(50, "") + "]}");
    // Tower is 30 objects high, within the limit of 48 by itself.
    stage.Template("Tower", nested(30, ""));
    // The scene's 30 objects and Tower's 30 make 60, over 48, though neither document is too deep
    // alone; the count has to carry on into the template.
    stage.Scene("Stacked", R"({"objects": [)" + nested(30, R"({"template": "Tower"})") + "]}");
    // 40 objects make 82 levels of JSON with the outer object and list, so this stays under both
    // limits, 48 and 128.
    stage.Scene("Fine", R"({"objects": [)" + nested(40, "") + "]}");
    // Tall's 50 objects make 102 levels of JSON: under the reader's 128, over the 48 for objects.
    // Deep's 30000 make 60002, so the reader stops it first.
    const struct {
        const char* scene;
        const char* message;
    } cases[] = {
        {"Deep", "nested more than 128 deep at line 1, column"},
        {"Tall", "objects nest more than 48 deep"},
        {"Stacked", "objects nest more than 48 deep"},
    };
    for (const auto& c : cases) {
        try {
            stage.world.LoadSceneNow(c.scene);
            ADD_FAILURE() << c.scene << ": no error";
        } catch (const eng::LayoutError& e) {
            // In Stacked the limit is crossed inside Tower, so the error names the template and
            // not the scene. The std::string makes this a comparison of text; two plain char
            // pointers would compare addresses.
            EXPECT_THAT(e.file(), HasSubstr(c.scene == std::string("Stacked") ? "templates/Tower" : c.scene));
            EXPECT_THAT(e.message(), HasSubstr(c.message)) << c.scene;
        }
    }
    EXPECT_NO_THROW(stage.world.LoadSceneNow("Fine"));
}

TEST(LayoutTest, SceneNamesCannotLeaveTheirFolder) {
    Stage stage;
    // A name that climbs out of the folder and a name with no scene behind it both end in
    // LayoutError, the same type a broken scene gives.
    EXPECT_THROW(stage.world.LoadSceneNow("../secret"), eng::LayoutError);
    EXPECT_THROW(stage.world.LoadSceneNow("Missing"), eng::LayoutError);
}

}  // namespace
