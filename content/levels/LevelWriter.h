#pragma once
// Builds one level template: the Stage root with its Middle and Front
// parents, the playfield objects in x order, the present slot and the goal.
// Objects are instances of the shared parts in "Levels/Parts/", or inline
// entries where a placed object carries its own values (cat triggers, carts).
#include <string>

#include <nlohmann/json.hpp>

class LevelWriter {
public:
    using Json = nlohmann::ordered_json;

    explicit LevelWriter(std::string name);

    // An instance of Levels/Parts/<part> at (x, y). `tuning` maps a component
    // type of the part to the fields this instance sets on it
    // ({"DashFloor": {"dashTime": 0.8}}).
    void Part(const std::string& part, float x, float y = 0, const Json& tuning = Json::object());
    // The coin that bobs once she comes near, with its cycle and height.
    void BobbingCoin(float x, float y, float cycle, float radius);
    void Coin(float x, float y = 0.8f);
    // A cat, cancel or dog trigger with its own values; width is the area's.
    void Trigger(const std::string& name, const std::string& type, float x, const Json& fields, float width = 0.3f);
    // An empty marker object (the tutorial's hide point and the like).
    void Marker(const std::string& name, float x);
    void PresentSlot(float x) { presentX_ = x; }
    void Goal(float x) { goalX_ = x; }

    Json Finish() const;

private:
    std::string name_;
    Json front_ = Json::array();
    float presentX_ = 0;
    float goalX_ = 0;
    int count_ = 0;
};
