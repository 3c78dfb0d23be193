/*
 * Loads JSON templates and scenes through a world and checks the objects, component fields and
 * errors that come out. A test component with fields of several kinds is registered for use in the
 * files; each test but the missing-scene one first writes its files, then instantiates a template
 * or loads a scene by name. Bad input goes through the immediate load and must end in a single
 * collected error. The asynchronous loads and the unload finish when the driver is stepped, so
 * their results are read after that step.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Template.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

class Mover : public eng::Component {
public:
    float speed = 1;
    std::string label;
    std::vector<int> ids;
    eng::Color tint;
    eng::Ref<eng::SceneObject> target;
    eng::Ref<Mover> buddy;
    std::shared_ptr<eng::Template> spawn;
    // The strings are the keys as the JSON spells them. A key in a component entry that matches
    // none of them ends in an unknown field error, as the 'sped' case below expects.
    void read(eng::FieldReader& f) override {
        f.read("speed", speed);
        f.read("label", label);
        f.read("ids", ids);
        f.read("tint", tint);
        // References are written as object paths. The same path "Branch/Tip" fills target with the
        // object itself and buddy with the Mover found on that object.
        f.readRef("target", target);
        f.readRef("buddy", buddy);
        f.readAsset("spawn", spawn);
    }
};
// The JSON must use this registered name as its "type"; the C++ class name does not appear in the
// files.
ENGINE_REGISTER_COMPONENT_AS(Mover, "TestMover");

using SceneFileTest = CoreTest;

TEST_F(SceneFileTest, TemplateFieldsRefsAndNestedTemplates) {
    writeFile("Templates/Leaf.json", R"({"name":"Leaf","components":[{"type":"TestMover","speed":3}]})");
    // Tip is two levels down and takes its Mover from Leaf, so the tree holds one Mover with speed
    // 2.5 at the root and one with speed 3 at Tip. The differing speeds let the checks tell which
    // one a reference reached.
    writeFile("Templates/Tree.json", R"({
      "name": "Tree", "position": [1, 2, 3], "scale": 2,
      "components": [{"type": "TestMover", "speed": 2.5, "label": "x", "ids": [1, 2], "tint": "#ff000080",
                      "target": "Branch/Tip", "buddy": "Branch/Tip", "spawn": "Templates/Leaf"}],
      "children": [{"name": "Branch", "rotation": 45,
                    "children": [{"name": "Tip", "template": "Templates/Leaf", "position": [0, 1]}]}]
    })");
    eng::SceneObject* tree = world->instantiate("Templates/Tree");
    // Indexing an empty vector is undefined, so the message looks at errors[0] only when an error
    // was collected.
    ASSERT_NE(tree, nullptr) << (errors.empty() ? "" : errors[0]);
    auto* m = tree->getComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->label, "x");
    EXPECT_EQ(m->ids, (std::vector<int>{1, 2}));
    // The last two hex digits are alpha: 0x80 is 128, so the value is 128/255, about 0.502.
    EXPECT_NEAR(m->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(tree->localScale().x, 2);
    eng::SceneObject* tip = tree->find("Branch/Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->name(), "Tip");  // the instance's name overrides the template's
    EXPECT_EQ(m->target.get(), tip);
    ASSERT_NE(m->buddy.get(), nullptr);
    // Speed 3 comes from Leaf, which shows that buddy is Tip's Mover and not the root's own with
    // 2.5.
    EXPECT_FLOAT_EQ(m->buddy->speed, 3);
    ASSERT_NE(m->spawn, nullptr);
    EXPECT_TRUE(errors.empty());
}

// A placed instance tunes the template's own component and may add others.
TEST_F(SceneFileTest, InstanceComponentEntriesTuneTheTemplatesComponents) {
    writeFile("Templates/Leaf.json", R"({"name":"Leaf","components":[{"type":"TestMover","speed":3,"label":"leaf"}]})");
    // A is built from a template that already has a TestMover, so its entry changes that
    // component. B has no template, so its two entries of the same type make two components.
    writeFile("Templates/Pair.json", R"({"name": "Pair", "children": [
      {"name": "A", "template": "Templates/Leaf", "components": [{"type": "TestMover", "speed": 7}]},
      {"name": "B", "components": [{"type": "TestMover"}, {"type": "TestMover", "speed": 4}]}]})");
    eng::SceneObject* pair = world->instantiate("Templates/Pair");
    ASSERT_NE(pair, nullptr) << (errors.empty() ? "" : errors[0]);
    std::vector<Mover*> a = pair->find("A")->getComponents<Mover>();
    // If the instance's entry were added instead of merged, there would be two Movers here.
    ASSERT_EQ(a.size(), 1u);
    EXPECT_FLOAT_EQ(a[0]->speed, 7);
    EXPECT_EQ(a[0]->label, "leaf");  // fields the instance leaves alone keep the template's values
    // A plain object still gets every entry it lists.
    EXPECT_EQ(pair->find("B")->getComponents<Mover>().size(), 2u);
    EXPECT_TRUE(errors.empty());
}

struct BadCase {
    // Also used as the gtest name suffix, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    const char* expect;  // part of the one error message
};

class SceneFileBadInput : public CoreTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneFileBadInput, OneClearErrorAndNothingIsCreated) {
    const BadCase& c = GetParam();
    writeFile("Scenes/Bad.json", c.text);
    eng::Scene* s = world->loadSceneNow("Bad");
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(world->findScene("Bad"), nullptr);
    // This has to stop the test on a mismatch, because the next lines index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Scenes/Bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    // Several cases fail inside a TestMover entry or just after it. A half-built object left in
    // the world would be found here.
    EXPECT_EQ(world->findFirst<Mover>(true), nullptr);
}

// All cases after the first are well-formed JSON, so their failures come from what the file says
// and not from parsing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileBadInput,
    ::testing::Values(
        BadCase{"NotJson", "{ objects: ", "does not parse"},
        BadCase{"UnknownType", R"({"objects":[{"name":"a","components":[{"type":"Nope"}]}]})",
                "unknown component type 'Nope'"},
        BadCase{"UnknownField", R"({"objects":[{"name":"a","components":[{"type":"TestMover","sped":1}]}]})",
                "unknown field 'sped'"},
        BadCase{"WrongKind", R"({"objects":[{"name":"a","components":[{"type":"TestMover","speed":"fast"}]}]})",
                "expected a number"},
        BadCase{"MissingResource",
                R"({"objects":[{"name":"a","components":[{"type":"TestMover","spawn":"Templates/Gone"}]}]})",
                "missing resource 'Templates/Gone'"},
        BadCase{"MissingTemplate", R"({"objects":[{"template":"Templates/Gone"}]})", "missing template"},
        BadCase{"BadRef", R"({"objects":[{"name":"a","components":[{"type":"TestMover","target":"a/zz"}]}]})",
                "no object at path 'a/zz'"},
        BadCase{"UnknownObjectKey", R"({"objects":[{"name":"a","colour":1}]})", "unknown key 'colour'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The call still hands back an operation, not yet done; the failure and its one error are there
// after the next step.
TEST_F(SceneFileTest, MissingSceneFileIsAnAnswerNotACrash) {
    auto op = world->loadSceneAsync("Nowhere");
    EXPECT_FALSE(op->done);
    driver->step();
    EXPECT_TRUE(op->done);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(errors.size(), 1u);
}

// The scene cannot be found until the step completes the load, and op->scene is used only after
// done is confirmed.
TEST_F(SceneFileTest, AsyncLoadCompletesAtFrameEndAndCanBecomeActive) {
    writeFile("Scenes/A.json", R"({"objects":[{"name":"x","components":[{"type":"TestMover"}]}]})");
    auto op = world->loadSceneAsync("A");
    EXPECT_EQ(world->findScene("A"), nullptr);
    driver->step();
    ASSERT_TRUE(op->done);
    ASSERT_NE(op->scene, nullptr);
    EXPECT_TRUE(world->setActiveScene(op->scene));
    EXPECT_EQ(world->activeScene()->name(), "A");
    auto unload = world->unloadSceneAsync("A");
    driver->step();
    EXPECT_TRUE(unload->done);
    EXPECT_FALSE(unload->failed);
    EXPECT_EQ(world->findScene("A"), nullptr);
    // The scene just unloaded was the active one, so the world must have made another scene active
    // in its place.
    EXPECT_NE(world->activeScene(), nullptr);
}

}  // namespace
