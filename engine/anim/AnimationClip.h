#pragma once
// Keyframed animation of an object and its children: float curves on named
// properties (see AnimatedProperties), sprite swaps, and events at times.
// Clips are data files loaded with Resources::load<AnimationClip>(path)
// ("<path>.json"):
//
//   { "length": 0.5, "loop": true,
//     "curves":  [ {"path": "Body", "property": "localPosition.y",
//                   "keys": [[0, 0], [0.25, 0.1], [0.5, 0]], "interpolation": "smooth"} ],
//     "sprites": [ {"path": "Body", "keys": [[0, "Sprites/run_0"], [0.125, "Sprites/run_1"]]} ],
//     "events":  [ {"time": 0.25, "name": "OnEvent2", "string": "", "int": 0, "float": 0} ] }
//
// "path" is relative to the animated object ("" = itself); "length" defaults
// to the last key or event; "property" of a sprite track defaults to
// SpriteRenderer.sprite. Bad fields are reported with the file and place and
// left out; a clip that is not JSON at all does not load.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"

namespace eng {

class Sprite;

class AnimationClip {
public:
    struct FloatTrack {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };
    struct SpriteKey {
        float time = 0;
        std::shared_ptr<Sprite> sprite;  // a placeholder when the picture is missing
        std::string spritePath;
    };
    struct SpriteTrack {
        std::string path;
        std::string property;
        std::vector<SpriteKey> keys;  // sorted by time
        // The key showing at `time` (the last one at or before it; the first before that).
        const SpriteKey* keyAt(float time) const;
    };

    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<FloatTrack> floatTracks;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // nullptr when the text is not a JSON object; field problems go to the log.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& doc, const std::string& file);
    static std::shared_ptr<AnimationClip> fromText(std::string_view text, const std::string& file);
    // Through the resources: "<path>.json". nullptr (one warning) when missing.
    static std::shared_ptr<AnimationClip> load(std::string_view path);
};

}  // namespace eng
