#pragma once
// Small, exact content for the level-run tests, written into the test's own
// content folder (searched before the game's): a cat with a real detecting
// light, and levels built from a few pieces whose positions the tests know.
#include <sstream>
#include <string>
#include <vector>

namespace run_test {

// The test cat stands at x 2.5; its light points straight down from the body
// (hidden at −1, searching at 1.7) with an 80° cone that covers the girl at
// x 0 unless a shelter is in the way.
inline const char* kCatTemplate = R"({
  "name": "Cat", "position": [2.5, 0, 0],
  "components": [{"type": "Cat", "catBody": "Body", "light2DBase": "Body/Light", "eventLight2DBase": "Body/Light",
                  "hideObject": "Body/Hide", "searchObject": "Body/Search", "questionObject": "Body/Question",
                  "foundObject": "Body/Found"}],
  "children": [{"name": "Body", "position": [0, -1, 0], "children": [
    {"name": "Hide"}, {"name": "Search", "active": false}, {"name": "Question", "active": false},
    {"name": "Found", "active": false},
    {"name": "Light", "components": [
      {"type": "SpriteRenderer"},
      {"type": "Light2DSource", "m_SourceSprite": "Sprites/test_beam", "sendEventMessage": true,
       "m_Properties": {"m_Radius": 9, "m_Angle": 80, "m_Rotation": 90, "m_Resolution": 120, "m_LayerMask": 768}}]}]}]
})";

inline const char* kBeamSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><circle cx="100" cy="100" r="100" fill="#fff7b0"/></svg>)";

// Pieces of a test level, x in stage units from the girl.
struct Piece {
    std::string json;
};

inline Piece shelterAt(float x, float width = 1.4f, float height = 1.3f, const std::string& name = "Box") {
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "layer": 9, "position": [)" << x << R"(, 0, 0], "components": [
        {"type": "Shelter"}, {"type": "BoxCollider2D", "size": [)"
      << width << ", " << height << R"(], "offset": [0, )" << height / 2 << R"(]}]})";
    return {s.str()};
}

inline Piece triggerAt(float x, const std::string& type = "DefaultShowTrigger", const std::string& fields = "") {
    std::ostringstream s;
    s << R"({"name": "CatTrigger", "layer": 11, "position": [)" << x << R"(, 0, 0], "components": [
        {"type": ")"
      << type << "\"" << (fields.empty() ? "" : ", " + fields)
      << R"(}, {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 6], "offset": [0, 3]}]})";
    return {s.str()};
}

inline Piece floorAt(float x, const std::string& type, float width, const std::string& fields = "") {
    std::ostringstream s;
    s << R"({"name": "Floor)" << type << R"(", "layer": 10, "position": [)" << x << R"(, 0, 0], "components": [
        {"type": ")"
      << type << "\"" << (fields.empty() ? "" : ", " + fields)
      << R"(}, {"type": "BoxCollider2D", "isTrigger": true, "size": [)" << width << R"(, 0.4], "offset": [0, 0.2]}]})";
    return {s.str()};
}

inline Piece named(const std::string& name, float x) {
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "position": [)" << x << ", 0, 0]}";
    return {s.str()};
}

// A level: goal at `goalX`, a present slot at `presentX` (0: none), and the pieces.
inline std::string levelJson(float goalX, const std::vector<Piece>& pieces, float presentX = 0) {
    std::ostringstream s;
    s << R"({"name": "Level", "components": [{"type": "Stage", "goal": "Front/Goal",
        "frontObjectParent": "Front", "middleObjectParent": "Middle", "presentPivot": "Front/Present"}],
      "children": [{"name": "Front", "children": [{"name": "Goal", "position": [)"
      << goalX << R"(, 0, 0]}, {"name": "Present", "position": [)" << presentX << ", 0, 0]}";
    for (const auto& p : pieces) s << ",\n" << p.json;
    s << R"(]}, {"name": "Middle"}]})";
    return s.str();
}

}  // namespace run_test
