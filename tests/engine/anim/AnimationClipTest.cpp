/*
 * Checks how clip and controller JSON is loaded, sampled and reported. The tests write small files
 * through the fixture or parse text directly, then compare sampled values with ones worked out by
 * hand from the keys. Frames last 1/8 s, which binary floats hold exactly, so the steps land right
 * on key times.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimFixture.h"

// Drives one clip over a small hierarchy: paths are relative to the Animator's object, with the
// empty path meaning that object itself. Children and renderer are in place before the controller
// is set.
TEST_F(AnimTest, ClipWritesTransformsActiveFlagsColoursAndSprites) {
    writeFile("Anim/Blink.json", R"({
      "length": 1, "loop": true,
      "curves": [
        {"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.5, 2], [1, 0]]},
        {"path": "Body", "property": "localRotation", "keys": [[0, 0], [1, 90]]},
        {"path": "Body/Eye", "property": "active", "keys": [[0, 1], [0.5, 0]]},
        {"path": "", "property": "SpriteRenderer.color.a", "keys": [[0, 1], [1, 0]]}
      ],
      "sprites": [{"path": "", "keys": [[0, "Sprites/open"], [0.5, "Sprites/closed"]]}]
    })");
    writeFile("Anim/Face.json", R"({"states": [{"name": "Blink", "clip": "Anim/Blink"}]})");
    auto& o = world->createObject("face");
    auto* r = o.addComponent<eng::SpriteRenderer>();
    auto& body = o.createChild("Body");
    auto& eye = body.createChild("Eye");
    auto* a = o.addComponent<eng::Animator>();
    a->setController(eng::Resources::load<eng::AnimatorController>("Anim/Face"));
    driver->step(2);  // 0.25 s
    // At 0.25 s the position is halfway from 0 to 2, the rotation a quarter of 90 and the alpha a
    // quarter of the way from 1 to 0.
    EXPECT_FLOAT_EQ(body.localPosition().y, 1);
    EXPECT_FLOAT_EQ(body.localRotation(), 22.5f);
    EXPECT_TRUE(eye.activeSelf());
    EXPECT_FLOAT_EQ(r->color().a, 0.75f);
    // Fatal on failure, because the next line dereferences the sprite.
    ASSERT_NE(r->sprite(), nullptr);
    EXPECT_EQ(r->sprite()->name(), "Sprites/open");
    driver->step(2);  // 0.5 s: the switch steps, the sprite swaps
    // The step lands exactly on the 0.5 s keys, so a key's value must apply at its own time, not
    // just after it.
    EXPECT_FALSE(eye.activeSelf());
    EXPECT_EQ(r->sprite()->name(), "Sprites/closed");
    EXPECT_FLOAT_EQ(body.localPosition().y, 2);
    driver->step(4);  // a new pass
    // Eight frames make 1 s, the clip's length, so the loop is back at time 0 and its first keys
    // apply again.
    EXPECT_TRUE(eye.activeSelf());
    EXPECT_EQ(r->sprite()->name(), "Sprites/open");
}

// Parses a clip from text without a world and checks its tracks in file order: smooth, constant,
// then keys with explicit tangents.
TEST_F(AnimTest, CurveInterpolationModesAndLength) {
    auto clip = eng::AnimationClip::fromText(R"({
      "curves": [
        {"path": "", "property": "localPosition.x", "keys": [[0, 0], [1, 1], [2, 3]], "interpolation": "smooth"},
        {"path": "", "property": "localPosition.y", "keys": [[0, 0], [1, 1]], "interpolation": "constant"},
        {"path": "", "property": "localScale.x", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}
      ],
      "events": [{"time": 2.5, "name": "Late"}]})",
                                             "inline");
    ASSERT_NE(clip, nullptr);
    // No length is given: the last key is at 2 and the event at 2.5, so the event decides.
    EXPECT_FLOAT_EQ(clip->length, 2.5f);  // the last key or event
    ASSERT_EQ(clip->floatTracks.size(), 3u);
    const auto& smooth = clip->floatTracks[0].curve;
    EXPECT_FLOAT_EQ(smooth.keys()[0].outTangent, 0.0f);  // flat at the ends
    // The slope is (3 - 0) / (2 - 0) = 1.5.
    EXPECT_FLOAT_EQ(smooth.keys()[1].inTangent, 1.5f);   // the slope between the neighbours
    // A cubic Hermite at its midpoint is the mean of the end values plus an eighth of the tangent
    // difference: 0.5 + 0.125 * (0 - 1.5) = 0.3125.
    EXPECT_FLOAT_EQ(smooth.evaluate(0.5f), 0.5f - 0.125f * 1.5f);
    // A constant curve holds the left key's value right up to the next key.
    EXPECT_FLOAT_EQ(clip->floatTracks[1].curve.evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(clip->floatTracks[1].curve.evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(clip->floatTracks[2].curve.evaluate(0.5f), 0.5f);  // flat tangents: ease in and out
    // The message is evaluated only on failure, when the list has a first element.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

// Runs faulty controller files through the loader. A fault inside a state, transition or parameter
// costs only a warning, while a file without states, with a non-object root or with broken JSON
// yields no controller.
TEST_F(AnimTest, BadDataIsReportedWithFileAndPlaceAndLeftOut) {
    struct Case {
        const char* json;
        const char* expect;  // part of a warning
        // Whether a controller is still returned despite the warning.
        bool loads;
    };
    const Case cases[] = {
        {R"({"states": [{"name": "A", "transitions": [{"to": "Nowhere", "hasExitTime": true}]}]})",
         "states[0].transitions[0].to: unknown state 'Nowhere'", true},
        {R"({"parameters": [{"name": "P", "type": "bool"}], "states": [{"name": "A", "transitions": [
            {"to": "A", "conditions": [{"parameter": "P", "mode": "greater"}]}]}]})",
         "does not fit parameter 'P'", true},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "needs conditions", true},
        {R"({"states": [{"name": "A", "clip": "Anim/Missing"}]})", "missing clip 'Anim/Missing'", true},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "wobble", "keys": []}]}}]})",
         "unknown property 'wobble'", true},
        {R"({"states": [{"name": "A", "speeed": 2}]})", "unknown field 'speeed'", true},
        {R"({"parameters": [{"name": "X", "type": "colour"}], "states": [{"name": "A"}]})", "parameters[0]", true},
        {R"({"states": []})", "no states", false},
        {R"([1, 2])", "is a JSON object", false},
        {R"({"states": [)", "not valid JSON", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Cleared per case, so a warning from the previous one cannot satisfy the checks.
        warnings.clear();
        // Each case overwrites the same file, which works because writeFile also clears the
        // resource cache.
        writeFile("Anim/Bad.json", c.json);
        auto ctrl = eng::Resources::load<eng::AnimatorController>("Anim/Bad");
        EXPECT_EQ(ctrl != nullptr, c.loads);
        EXPECT_TRUE(warned(c.expect)) << (warnings.empty() ? "no warnings" : warnings[0]);
        // The warning must name the file, so that whoever edits the data can find it.
        EXPECT_TRUE(warned("Bad.json"));
    }
    // An animator with a broken controller does nothing, without crashing.
    auto& o = world->createObject("x");
    auto* a = o.addComponent<eng::Animator>();
    a->setController(nullptr);
    // Setting a trigger and stepping must both cope with having no controller; the state index
    // then stays at -1.
    a->setTrigger("Any");
    driver->step();
    EXPECT_EQ(a->currentStateInfo().stateIndex, -1);
}

// Creates the Animator from a template instead of code, checking that its controller, speed and
// update mode fields are read.
TEST_F(AnimTest, AnimatorFromATemplateFile) {
    // IsRunning defaults to true, so the first frame already moves from Idle to Run without the
    // test setting anything.
    writeFile("Anim/Girl.json", R"({"parameters": [{"name": "IsRunning", "type": "bool", "default": true}],
      "states": [{"name": "Idle", "transitions": [{"to": "Run", "conditions": [{"parameter": "IsRunning", "mode": "if"}]}]},
                 {"name": "Run"}]})");
    writeFile("Templates/Girl.json", R"({"name": "Girl", "components": [
      {"type": "Animator", "controller": "Anim/Girl", "speed": 0.5, "updateMode": "unscaled"}]})");
    eng::SceneObject* g = world->instantiate("Templates/Girl");
    ASSERT_NE(g, nullptr);
    auto* a = g->getComponent<eng::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speed(), 0.5f);
    EXPECT_EQ(a->updateMode(), eng::Animator::UpdateMode::UnscaledTime);
    driver->step();
    EXPECT_EQ(state(*a), "Run");
    // One 0.125 s frame at speed 0.5 advances 0.0625 s, which is the same fraction of a 1 s state.
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.0625f);  // an empty state lasts 1 s
}
