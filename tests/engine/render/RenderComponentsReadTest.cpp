/*
 * Builds scene objects from JSON templates and checks what the render components read from them.
 * Template::parse turns the text into a template and world.instantiate makes the objects and fills
 * in component fields, so a bad value surfaces in the second step, not the first. The first test
 * gives fields values it can read back through the getters; the second feeds one wrong value at a
 * time and expects no object at all. Sorting layers are global state and must be set before a
 * template names one.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace eng;
using namespace render_test;

namespace {

// Scene and template files create the render components by name.
TEST_F(RenderWorld, ComponentsReadTheirFieldsFromFiles) {
    // "Front" has to be registered before instantiate runs, since an unknown layer name falls back
    // to "Default" and the name check below would then fail.
    SortingLayers::set({"Default", "Front"});
    auto tpl = Template::parse("Templates/Test", R"({
        "name": "Root",
        "children": [
          { "name": "View", "position": [0, 0, -10], "tag": "MainCamera",
            "components": [ { "type": "Camera", "orthographicSize": 2.5, "backgroundColor": "#102030",
                              "depth": 3, "clear": "solidColor", "cullingMask": 7,
                              "viewport": [0, 0, 1, 0.5] } ] },
          { "name": "Thing",
            "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/__missing__", "color": [1, 0, 0, 1],
                              "flipX": true, "sortingLayer": "Front", "sortingOrder": 4,
                              "maskInteraction": "visibleOutside" },
                            { "type": "SpriteMask", "sprite": "Sprites/__missing__", "alphaCutoff": 0.5 } ] }
        ] })");
    ASSERT_NE(tpl, nullptr);
    SceneObject* root = world.instantiate(*tpl);
    ASSERT_NE(root, nullptr);

    auto* c = root->find("View")->getComponent<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->orthographicSize(), 2.5f);
    EXPECT_EQ(c->backgroundColor(), Color::rgba8(0x10, 0x20, 0x30));
    EXPECT_FLOAT_EQ(c->depth(), 3);
    EXPECT_EQ(c->cullingMask(), 7);
    // The viewport array is x, y, width, height, so its fourth number, 0.5, is the height.
    EXPECT_FLOAT_EQ(c->viewport().h, 0.5f);
    EXPECT_EQ(Camera::main(), c);

    auto* r = root->find("Thing")->getComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sprite(), nullptr);
    EXPECT_TRUE(r->sprite()->isPlaceholder());  // a missing sprite does not stop the load
    EXPECT_TRUE(r->flipX());
    EXPECT_EQ(r->sortingLayerName(), "Front");
    EXPECT_EQ(r->sortingOrder(), 4);
    EXPECT_EQ(r->maskInteraction(), MaskInteraction::VisibleOutsideMask);
    auto* m = root->find("Thing")->getComponent<SpriteMask>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->alphaCutoff(), 0.5f);
    // The layer list outlives this test's world, so it goes back to the single default layer for
    // the tests that follow.
    SortingLayers::set({"Default"});
}

TEST_F(RenderWorld, BadFieldValuesAreReportedAndStopTheObject) {
    // Two entries use a word that is not among the field's choices, one gives an array where a
    // name belongs, and one gives two viewport numbers in place of four.
    for (const char* entry :
         {R"({ "type": "Camera", "clear": "sometimes" })",
          R"({ "type": "SpriteRenderer", "maskInteraction": "always" })",
          R"({ "type": "SpriteRenderer", "sortingLayer": [1] })", R"({ "type": "Camera", "viewport": [0, 1] })"}) {
        SCOPED_TRACE(entry);
        auto tpl = Template::parse("Templates/Bad", std::string(R"({ "name": "X", "components": [)") + entry + "] }");
        // The JSON itself is well formed, so parsing must succeed; this pins the failure to
        // instantiate.
        ASSERT_NE(tpl, nullptr);
        EXPECT_EQ(world.instantiate(*tpl), nullptr);
    }
}

}  // namespace
