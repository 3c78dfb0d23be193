// The generated levels 11-100 as files: their gimmicks are tuned along the
// difficulty curve rather than one setting everywhere, every kind the
// hand-made levels teach turns up, levels open differently, and the curve
// itself ramps in gimmicks from where level 10 leaves off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "tests/game/run/StageWorld.h"

namespace stage_test {
namespace {

using Json = nlohmann::json;

// One object from a level's Front group, reduced to what the tests compare. Where the object sets
// no component fields of its own, `fields` stays null, and contains() on a null value is simply
// false.
struct Placed {
    std::string kind;  // the part, or the component type of an inline object
    float x = 0;
    Json fields;  // the tuned fields of its first component, if any
};

// Reads level n's template and lists the direct children of its "Front" group in file order. A
// level that cannot be loaded gives an empty list, which the first test reports as a failure.
std::vector<Placed> FrontOf(int n) {
    char path[32];
    std::snprintf(path, sizeof path, "Levels/Level_%03d", n);
    auto tpl = eng::Resources::load<eng::Template>(path);
    std::vector<Placed> out;
    if (!tpl) return out;
    for (const auto& child : tpl->root()["children"]) {
        if (child.value("name", "") != "Front") continue;
        for (const auto& o : child["children"]) {
            Placed p;
            std::string t = o.value("template", "");
            // A part is named by the last piece of its template path, so "a/b/Dash" gives "Dash";
            // without a slash, find_last_of returns npos, and npos + 1 is 0, which keeps the whole
            // name. An inline object takes the type of its first component, or its own name if it
            // has none.
            p.kind = t.empty() ? (o.contains("components") ? o["components"][0].value("type", "") : o.value("name", ""))
                               : t.substr(t.find_last_of('/') + 1);
            if (o.contains("position")) p.x = o["position"][0].get<float>();
            // Only parts made from a template get fields: there the component entry holds values
            // set for this one placement.
            if (!t.empty() && o.contains("components")) p.fields = o["components"][0];
            out.push_back(p);
        }
    }
    return out;
}

class LevelVariety : public StageWorld {};

TEST_F(LevelVariety, GimmicksAreTunedAlongTheCurveAndEveryKindAppears) {
    // Per tuned field: the values in the first and the last thirds of the levels.
    struct Field {
        const char* part;
        const char* field;
        bool rises;  // harder further on: larger (or, when false, smaller)
    };
    // The part names must match the kinds FrontOf gives. The maps below are keyed by part, so each
    // part can have one tuned field here; fallTime is followed separately for its two parts.
    const Field fields[] = {{"Dash", "dashSpeedMagnification", true}, {"Belt", "moveSpeed", true},
                            {"Honey", "speedMagnification", false},   {"FallCushions", "fallTime", false},
                            {"FallSwitch", "fallTime", false},        {"MoveCoin", "moveCycle", false}};
    std::map<std::string, std::vector<float>> early, late;
    std::map<std::string, std::set<float>> seen;
    std::map<std::string, int> levelsWith;
    std::set<float> openings;
    int feints = 0, feintsWithSofaAtSeven = 0;
    for (int n = 11; n <= 100; ++n) {
        std::vector<Placed> front = FrontOf(n);
        ASSERT_FALSE(front.empty()) << "level " << n;
        std::set<std::string> kinds;
        bool opened = false;
        for (size_t i = 0; i < front.size(); ++i) {
            const Placed& p = front[i];
            kinds.insert(p.kind);
            // This is the first trigger in file order, and any kind with "Trigger" in its name
            // counts.
            if (!opened && p.kind.find("Trigger") != std::string::npos) {
                openings.insert(p.x);
                opened = true;
            }
            if (p.kind == "StopFeintTrigger") {
                ++feints;
                // Adds one for each sofa exactly 7 units after the feint, such as a feint at 20
                // with a sofa at 27.
                for (const Placed& q : front) feintsWithSofaAtSeven += q.kind == "Sofa" && q.x == p.x + 7.0f;
            }
            for (const Field& f : fields) {
                if (p.kind != f.part || !p.fields.contains(f.field)) continue;
                const float v = p.fields[f.field].get<float>();
                seen[f.part].insert(v);
                // Levels 11 to 40 are early and 71 to 100 late, thirty each. The thirty between
                // count only towards the variety of values in `seen`.
                if (n <= 40) early[f.part].push_back(v);
                if (n > 70) late[f.part].push_back(v);
            }
        }
        // `kinds` is a set, so a level with several of one kind counts once.
        for (const auto& k : kinds) ++levelsWith[k];
    }
    auto mean = [](const std::vector<float>& v) {
        float s = 0;
        for (float x : v) s += x;
        return v.empty() ? 0.0f : s / static_cast<float>(v.size());
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(std::string(f.part) + "." + f.field);
        EXPECT_GE(seen[f.part].size(), 3u) << "one setting everywhere";
        // Both lists must hold something, since the mean of an empty one is 0 and would make the
        // comparison below meaningless.
        ASSERT_FALSE(early[f.part].empty());
        ASSERT_FALSE(late[f.part].empty());
        if (f.rises)
            EXPECT_GT(mean(late[f.part]), mean(early[f.part]));
        else
            EXPECT_LT(mean(late[f.part]), mean(early[f.part]));
    }
    for (const char* kind :
         {"Cart", "Trolley", "Pram", "FallCushions", "FallSwitch", "SwitchCart", "MoveCoin", "Belt", "BeltBack", "Dash",
          "Honey", "Slip", "Sparrow", "DogActionTrigger", "StopFeintTrigger", "DefaultShowFindTrigger"}) {
        EXPECT_GE(levelsWith[kind], 5) << kind << " turns up in too few levels";
    }
    EXPECT_GE(openings.size(), 20u) << "the first cat stands at the same place in every level";
    EXPECT_GT(feints, 5);
    // The halving is in whole numbers: with 7 feints the limit is 3, so at most 2 sofas may stand
    // there.
    EXPECT_LT(feintsWithSofaAtSeven, feints / 2) << "a sofa 7 units after every feint";
}

// Level 11 carries on from level 10's gimmicks (two dogs and a sweep) and the
// count grows with the levels, without a level that has none.
TEST_F(LevelVariety, GimmicksRampFromWhereTheHandMadeLevelsEnd) {
    // Everything not listed here counts as a gimmick, so a new piece of plain furniture or an
    // ordinary cat trigger must be added or it will raise the counts.
    const std::set<std::string> plain = {"FloorLine",
                                         "Coin",
                                         "PresentPivot",
                                         "Goal",
                                         "CatCancel",
                                         "CatCancelTrigger",
                                         "DefaultShowTrigger",
                                         "EaseInShowTrigger",
                                         "StopShowTrigger",
                                         "Sofa",
                                         "Table",
                                         "Armchair",
                                         "Box",
                                         "Plant",
                                         "Wardrobe",
                                         "Bookshelf",
                                         "Screen",
                                         "Fridge"};
    auto count = [&](int n) {
        int c = 0;
        float lastFloorX = -100;
        std::string lastFloor;
        for (const Placed& p : FrontOf(n)) {
            if (plain.count(p.kind)) continue;
            const bool floor = p.kind == "Belt" || p.kind == "BeltBack" || p.kind == "Honey" || p.kind == "MoveCoin";
            // Tiles and coins laid in a row are one gimmick.
            if (floor && p.kind == lastFloor && p.x - lastFloorX < 2.5f) {
                lastFloorX = p.x;
                continue;
            }
            // Another kind of floor ends the row, while a gimmick that is not in the floor group
            // leaves it open.
            if (floor) {
                lastFloor = p.kind;
                lastFloorX = p.x;
            }
            ++c;
        }
        return c;
    };
    float firstTen = 0, lastTen = 0;
    for (int n = 11; n <= 100; ++n) {
        const int c = count(n);
        EXPECT_GE(c, 1) << "level " << n << " has no gimmick";
        // Adding a tenth of each count over ten levels gives their average directly, here for 11
        // to 20 and below for 91 to 100.
        if (n <= 20) firstTen += static_cast<float>(c) / 10;
        if (n > 90) lastTen += static_cast<float>(c) / 10;
    }
    EXPECT_GE(firstTen, 2.0f);
    EXPECT_LE(firstTen, 4.5f);
    // The ramp is relative to the start: if the first ten average 3 gimmicks, the last ten must
    // average more than 6.
    EXPECT_GT(lastTen, firstTen + 3);
}

}  // namespace
}  // namespace stage_test
