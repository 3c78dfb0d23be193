// The day milestones of the start-up: counted once per local day, posted
// once per installation through the bridge.
#include <gtest/gtest.h>

#include "game/ads/PointConst.h"
#include "game/app/GameStart.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/PrefsMgr.h"
#include "game/data/RetentionMgr.h"
#include "tests/game/ads/AdTestWorld.h"

namespace {

class RetentionAttribution : public AdTestWorld {
protected:
    // One launch: the start object's component checks the day one frame after it starts.
    void Launch() {
        eng::SceneObject& o = world->createObject("Launch");
        o.addComponent<GameStart>();
        driver->step(3);
        world->destroy(&o);
        driver->step(1);
    }
    std::string Posted(const AdjustInfo& info) const { return "PointByAdjust(" + info.token + ")"; }
};

TEST_F(RetentionAttribution, DaysTwoThreeAndFourArePostedOnceEach) {
    MakeStart();
    struct Day {
        int countBefore;
        const AdjustInfo* posted;  // nullptr: nothing
    } days[] = {{0, nullptr},
                {1, &PointConst::day2_first},
                {2, &PointConst::day3_first},
                {3, &PointConst::day4_first},
                {4, nullptr},
                {1, nullptr}};
    for (const Day& d : days) {
        SCOPED_TRACE(d.countBefore);
        CryptoPrefs::DeleteKey(RetentionMgr::YearAndDate());  // a new day
        RetentionMgr::SetDayCount(d.countBefore);
        bridge->calls.clear();
        Launch();
        Launch();  // the same day again adds nothing
        EXPECT_EQ(RetentionMgr::DayCount(), d.countBefore + 1);
        std::vector<std::string> expected;
        if (d.posted) expected.push_back(Posted(*d.posted));
        std::vector<std::string> adjust;
        for (const auto& c : bridge->calls) {
            if (c.rfind("PointByAdjust", 0) == 0) adjust.push_back(c);
        }
        EXPECT_EQ(adjust, expected) << "the last row: day two again, already posted";
    }
    CryptoPrefs::DeleteKey(std::string(PrefsMgr::Keys::AdjustPrefix) + PointConst::day3_first.token);
    bridge->calls.clear();
    PointMgr::PostOnlyFirst(PointConst::day3_first);
    EXPECT_EQ(bridge->count(Posted(PointConst::day3_first)), 1) << "only its own mark holds it back";
}

}  // namespace
