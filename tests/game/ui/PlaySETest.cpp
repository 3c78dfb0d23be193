/*
 * Runs PlaySE in a small world and counts the sound manager's seSourceList to see how many sounds
 * have been started. The timing tests fill the component's list while its object is inactive,
 * because activation starts the schedule, and then step the driver in frames of a sixtieth of a
 * second. The later tests read the same list from a template, check that a bad entry is reported,
 * and run the component with no manager at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "game/ui/PlaySE.h"
#include "tests/game/ui/SoundTestWorld.h"

namespace {

using PlaySETest = SoundTestWorld;

// A maxCount of 0 leaves the number of copies uncapped, which the tests that count sources rely
// on.
SEInfo info(float delay, float time, float interval, const char* file, int maxCount = 0) {
    SEInfo i;
    i.delay = delay;
    i.time = time;
    i.interval = interval;
    i.filename = file;
    i.maxCount = maxCount;
    return i;
}

TEST(SEInfo, FilenameIsUnderSounds) { EXPECT_EQ(info(0, 0, 0, "getCoin").Filename(), "Sounds/getCoin"); }

TEST_F(PlaySETest, PlaysOnceAfterItsDelay) {
    SoundMgr* mgr = makeManager(false);
    auto& obj = world_->createObject("effect");
    obj.setActive(false);
    obj.addComponent<PlaySE>()->seInfoArray = {info(0.5f, 0, 0, "long")};
    obj.setActive(true);
    // 29 frames are about 0.48 s, just short of the 0.5 s delay; two more make 0.52 s, just past
    // it.
    driver_->step(29);
    EXPECT_TRUE(mgr->seSourceList.empty());
    driver_->step(2);
    EXPECT_EQ(mgr->seSourceList.size(), 1u);
    driver_->step(60);
    EXPECT_EQ(mgr->seSourceList.size(), 1u) << "once only";
}

TEST_F(PlaySETest, RepeatsAtItsIntervalForItsTime) {
    SoundMgr* mgr = makeManager(false);
    auto& obj = world_->createObject("effect");
    obj.setActive(false);
    // The repeats fall at 0.25, 0.5, 0.75 and 1.0 s, so four of them plus the single entry give
    // the five sources counted at the end.
    obj.addComponent<PlaySE>()->seInfoArray = {info(0, 1.0f, 0.25f, "long"), info(0, 0, 0, "long", 1)};
    obj.setActive(true);
    driver_->step(2);
    EXPECT_EQ(mgr->seSourceList.size(), 1u) << "the single entry at once, the repeats after one interval";
    driver_->step(120);
    // The single entry had no copy to restart when it played; then four uncapped repeats.
    EXPECT_EQ(mgr->seSourceList.size(), 5u);
}

TEST_F(PlaySETest, DisablingBeforeTheDelayPlaysNothing) {
    SoundMgr* mgr = makeManager(false);
    auto& obj = world_->createObject("effect");
    obj.setActive(false);
    obj.addComponent<PlaySE>()->seInfoArray = {info(0.5f, 0, 0, "long"), info(0.1f, 2.0f, 0.2f, "long")};
    obj.setActive(true);
    // Six frames are 0.1 s. The first entry is due at 0.5 s, and the second one's first repeat at
    // 0.1 + 0.2 = 0.3 s, so nothing has played when the object is disabled.
    driver_->step(6);
    obj.setActive(false);
    driver_->step(120);
    EXPECT_TRUE(mgr->seSourceList.empty());
    obj.setActive(true);  // enabling again starts over
    driver_->step(31);
    EXPECT_FALSE(mgr->seSourceList.empty());
}

TEST_F(PlaySETest, ReadsItsListFromATemplate) {
    makeManager(false);
    auto tpl = eng::Template::parse("Templates/Sparkle", R"({
        "name": "Sparkle",
        "components": [{"type": "PlaySE", "seInfoArray": [
            {"delay": 0.2, "filename": "catLight", "maxCount": 2},
            {"time": 1.5, "interval": 0.5, "filename": "found"}]}]})");
    ASSERT_TRUE(tpl);
    eng::SceneObject* obj = world_->instantiate(*tpl);
    ASSERT_NE(obj, nullptr);
    auto* c = obj->getComponent<PlaySE>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->seInfoArray.size(), 2u);
    EXPECT_FLOAT_EQ(c->seInfoArray[0].Delay(), 0.2f);
    EXPECT_EQ(c->seInfoArray[0].Filename(), "Sounds/catLight");
    EXPECT_EQ(c->seInfoArray[0].MaxCount(), 2);
    EXPECT_FLOAT_EQ(c->seInfoArray[1].Time(), 1.5f);
    EXPECT_FLOAT_EQ(c->seInfoArray[1].Interval(), 0.5f);
}

TEST_F(PlaySETest, ABrokenListIsReportedWithItsPlace) {
    std::vector<std::string> errors;
    auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string& m) {
        if (l == eng::LogLevel::Error) errors.push_back(m);
    });
    auto tpl = eng::Template::parse("Templates/Bad", R"({
        "name": "Bad", "components": [{"type": "PlaySE", "seInfoArray": [{"delay": "soon"}]}]})");
    ASSERT_TRUE(tpl);
    // Parsing accepts the text because it is valid JSON; the wrong type of delay comes to light
    // when the component is filled, and the whole instantiation then returns null.
    EXPECT_EQ(world_->instantiate(*tpl), nullptr);
    // The sink writes to the local errors by reference, so the old one goes back before the checks
    // below can leave the test.
    eng::Log::setSink(std::move(old));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("seInfoArray[0]"), std::string::npos) << errors[0];
}

TEST_F(PlaySETest, WithoutAManagerNothingHappens) {
    auto& obj = world_->createObject("effect");
    obj.addComponent<PlaySE>()->seInfoArray = {info(0, 0, 0, "long")};
    // The object was active before its list was filled, so switching it off and on starts the
    // schedule with the entry in place. Getting through the steps without a crash is the whole
    // check.
    obj.setActive(false);
    obj.setActive(true);
    driver_->step(5);
    SUCCEED();
}

}  // namespace
