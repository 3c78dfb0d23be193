/*
 * Collects the playfield objects as JSON entries in one list, in the order of the calls, and wraps
 * that list in the level's root object at the end. The adding methods share the list and a running
 * number that keeps generated names apart. The present slot and goal are only remembered as
 * positions until Finish turns them into entries. Nothing is sorted here, so the caller decides
 * the order.
 */
#include "content/levels/LevelWriter.h"

#include <cmath>

namespace {
// Positions are written to the centimetre: short files, stable diffs.
double round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
}  // namespace

LevelWriter::LevelWriter(std::string name) : name_(std::move(name)) {
    front_.push_back(Json{{"name", "FloorLine"}, {"template", "Levels/Parts/FloorLine"}});
}

namespace {
// Tuned fields to the centimetre as well (and whole numbers stay whole).
LevelWriter::Json tuned(const LevelWriter::Json& tuning) {
    // Turns the map of components into the array a template holds: {"DashFloor": {"dashTime":
    // 0.8}} becomes [{"type": "DashFloor", "dashTime": 0.8}].
    LevelWriter::Json comps = LevelWriter::Json::array();
    for (auto it = tuning.begin(); it != tuning.end(); ++it) {
        LevelWriter::Json c{{"type", it.key()}};
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
            // A float 0.8f is stored as a double and would print as 0.800000011920929; rounding it
            // as a double gives 0.8 again.
            c[f.key()] = f.value().is_number_float() ? LevelWriter::Json(round2(f.value().get<float>())) : f.value();
        }
        comps.push_back(c);
    }
    return comps;
}
}  // namespace

void LevelWriter::Part(const std::string& part, float x, float y, const Json& tuning) {
    // The number runs on across parts, bobbing coins and triggers, so a sofa placed first is
    // Sofa_1 and a trigger after it ends in _2.
    Json o{{"name", part + "_" + std::to_string(++count_)},
           {"template", "Levels/Parts/" + part},
           {"position", {round2(x), round2(y), 0}}};
    if (!tuning.empty()) o["components"] = tuned(tuning);
    front_.push_back(std::move(o));
}

void LevelWriter::BobbingCoin(float x, float y, float cycle, float radius) {
    front_.push_back(Json{{"name", "MoveCoin_" + std::to_string(++count_)},
                          {"template", "Templates/MoveCoin"},
                          {"position", {round2(x), round2(y), 0}},
                          {"components", tuned(Json{{"MoveCoin", {{"moveCycle", cycle}, {"radius", radius}}}})}});
}

void LevelWriter::Coin(float x, float y) {
    // Coins keep the part's name: the girl picks up "coinGame" objects.
    front_.push_back(Json{{"template", "Levels/Parts/Coin"}, {"position", {round2(x), round2(y), 0}}});
}

void LevelWriter::Trigger(const std::string& name, const std::string& type, float x, const Json& fields, float width) {
    Json comp{{"type", type}};
    // Fields are copied as given, without the rounding that tuned() does; one called "type" would
    // replace the component's type.
    for (auto it = fields.begin(); it != fields.end(); ++it) comp[it.key()] = it.value();
    // Six high and shifted up by three, the box reaches from y 0 to 6, with x in the middle of its
    // width.
    Json box{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {round2(width), 6}}, {"offset", {0, 3}}};
    front_.push_back(Json{{"name", name + "_" + std::to_string(++count_)},
                          {"layer", 11},
                          {"position", {round2(x), 0, 0}},
                          {"components", Json::array({comp, box})}});
}

void LevelWriter::Marker(const std::string& name, float x) {
    // The name gets no number, so it can be looked up as written; the caller keeps it unique.
    front_.push_back(Json{{"name", name}, {"position", {round2(x), 0, 0}}});
}

LevelWriter::Json LevelWriter::Finish() const {
    // The closing entries go into a copy, so a second call does not add them twice.
    Json front = front_;
    front.push_back(Json{{"name", "PresentPivot"}, {"position", {round2(presentX_), 0, 0}}});
    front.push_back(Json{{"name", "Goal"}, {"position", {round2(goalX_), 0, 0}}});
    // These paths refer to the object names written in this method; change both together.
    Json stage{{"type", "Stage"},
               {"goal", "Front/Goal"},
               {"frontObjectParent", "Front"},
               {"middleObjectParent", "Middle"},
               {"presentPivot", "Front/PresentPivot"}};
    return Json{{"name", name_},
                {"components", Json::array({stage})},
                {"children", Json::array({Json{{"name", "Middle"}}, Json{{"name", "Front"}, {"children", front}}})}};
}
