/*
 * Turns JSON into animation clips. load() fetches the text, fromText() parses it and fromJson()
 * fills the clip through one reader each for float curves, sprite keys and events, then works out
 * the length. Missing text, broken JSON or a root that isn't an object yields nullptr; smaller
 * mistakes are gathered in one DataErrors and reported together, and the clip is still returned
 * with the entries that could be read.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/CurveJson.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace eng {

// Binary search for the first key later than time; the one before it is showing. With keys at 0,
// 0.2 and 0.4, time 0.2 gives the second and 0.9 the third, while a time before the first key
// gives the first. The keys must be sorted, and the pointer is good only until they change.
const AnimationClip::SpriteKey* AnimationClip::SpriteTrack::keyAt(float time) const {
    if (keys.empty()) return nullptr;
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SpriteKey& k) { return t < k.time; });
    return it == keys.begin() ? &keys.front() : &*(it - 1);
}

namespace {

void readFloatTracks(const nlohmann::json& arr, AnimationClip& clip, DataErrors& errors) {
    if (!arr.is_array()) {
        errors.add("curves", "expected an array");
        return;
    }
    for (size_t i = 0; i < arr.size(); ++i) {
        const auto& c = arr[i];
        std::string at = "curves[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            errors.add(at, "expected an object");
            continue;
        }
        checkKeys(c, {"path", "property", "keys", "interpolation"}, at, errors);
        AnimationClip::FloatTrack t;
        readString(c, "path", t.path, at, errors);
        if (!readString(c, "property", t.property, at, errors)) {
            errors.add(at, "needs a \"property\"");
            continue;
        }
        if (!AnimatedProperties::findFloat(t.property)) {
            errors.add(at + ".property", "unknown property '" + t.property + "'");
            continue;
        }
        auto mode =
            AnimatedProperties::isStepped(t.property) ? CurveInterpolation::Constant : CurveInterpolation::Linear;
        nlohmann::json curve = nlohmann::json::object();
        curve["keys"] = c.contains("keys") ? c["keys"] : nlohmann::json::array();
        // A stepped property ignores the file's interpolation, because a switch has no values
        // between on and off.
        if (c.contains("interpolation") && !AnimatedProperties::isStepped(t.property))
            curve["interpolation"] = c["interpolation"];
        // The track joins the clip only once its curve has been read, so a failed one leaves
        // nothing half filled.
        if (!readCurveJson(curve, t.curve, at + ".keys", errors, mode)) continue;
        clip.floatTracks.push_back(std::move(t));
    }
}

void readSpriteTracks(const nlohmann::json& arr, AnimationClip& clip, DataErrors& errors) {
    if (!arr.is_array()) {
        errors.add("sprites", "expected an array");
        return;
    }
    for (size_t i = 0; i < arr.size(); ++i) {
        const auto& c = arr[i];
        std::string at = "sprites[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            errors.add(at, "expected an object");
            continue;
        }
        checkKeys(c, {"path", "property", "keys"}, at, errors);
        AnimationClip::SpriteTrack t;
        // Set before reading so that an entry without a property drives the SpriteRenderer's
        // sprite.
        t.property = AnimatedProperties::kDefaultSpriteProperty;
        readString(c, "path", t.path, at, errors);
        readString(c, "property", t.property, at, errors);
        if (!AnimatedProperties::findSprite(t.property)) {
            errors.add(at + ".property", "unknown sprite property '" + t.property + "'");
            continue;
        }
        // Missing keys give null, which fails the array test below; an empty array passes it and
        // makes a track without keys.
        const auto& keys = c.contains("keys") ? c["keys"] : nlohmann::json();
        if (!keys.is_array()) {
            errors.add(at + ".keys", "expected [[time, \"sprite path\"], ...]");
            continue;
        }
        for (size_t k = 0; k < keys.size(); ++k) {
            const auto& key = keys[k];
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string()) {
                errors.add(at + ".keys[" + std::to_string(k) + "]", "expected [time, \"sprite path\"]");
                continue;
            }
            AnimationClip::SpriteKey sk;
            sk.time = key[0].get<float>();
            sk.spritePath = key[1].get<std::string>();
            // The sprite is loaded along with the clip and stored without a check, with its path
            // kept beside it.
            sk.sprite = Resources::load<Sprite>(sk.spritePath);
            t.keys.push_back(std::move(sk));
        }
        // keyAt() searches by time and needs this order. The sort is stable, so keys with equal
        // times stay in file order, and keyAt() then picks the last of them.
        std::stable_sort(
            t.keys.begin(), t.keys.end(),
            [](const AnimationClip::SpriteKey& a, const AnimationClip::SpriteKey& b) { return a.time < b.time; });
        clip.spriteTracks.push_back(std::move(t));
    }
}

void readEvents(const nlohmann::json& arr, AnimationClip& clip, DataErrors& errors) {
    if (!arr.is_array()) {
        errors.add("events", "expected an array");
        return;
    }
    for (size_t i = 0; i < arr.size(); ++i) {
        const auto& e = arr[i];
        std::string at = "events[" + std::to_string(i) + "]";
        checkKeys(e, {"time", "name", "string", "int", "float"}, at, errors);
        AnimationEvent ev;
        if (!e.is_object() || !readNumber(e, "time", ev.time, at, errors) ||
            !readString(e, "name", ev.name, at, errors)) {
            errors.add(at, "an event needs a \"time\" and a \"name\"");
            continue;
        }
        readString(e, "string", ev.stringParameter, at, errors);
        readInt(e, "int", ev.intParameter, at, errors);
        readNumber(e, "float", ev.floatParameter, at, errors);
        clip.events.push_back(std::move(ev));
    }
    // Files may list events in any order; those at the same time keep the order of the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) {
        Log::warn(file + ": an animation clip is a JSON object");
        return nullptr;
    }
    DataErrors errors{file, {}};
    checkKeys(doc, {"name", "length", "loop", "curves", "sprites", "events"}, "clip", errors);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = file;
    readString(doc, "name", clip->name, "clip", errors);
    readBool(doc, "loop", clip->loop, "clip", errors);
    if (doc.contains("curves")) readFloatTracks(doc["curves"], *clip, errors);
    if (doc.contains("sprites")) readSpriteTracks(doc["sprites"], *clip, errors);
    if (doc.contains("events")) readEvents(doc["events"], *clip, errors);

    float last = 0;
    for (auto& t : clip->floatTracks) last = std::max(last, t.curve.endTime());
    for (auto& t : clip->spriteTracks) {
        // A sprite track can be empty here, and back() needs an element.
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    }
    for (auto& e : clip->events) last = std::max(last, e.time);
    // The end of the last curve, key or event is the default length. A given length wins, even a
    // shorter one: with the last key at 1.2, a length of 2 gives 2, while -1 is reported and gives
    // 1.2 again.
    clip->length = last;
    if (readNumber(doc, "length", clip->length, "clip", errors) && clip->length < 0) {
        errors.add("clip.length", "must not be negative");
        clip->length = last;
    }
    errors.report();
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::fromText(std::string_view text, const std::string& file) {
    // The false turns exceptions off, so bad text comes back as a discarded value.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::warn(file + ": not valid JSON");
        return nullptr;
    }
    return fromJson(doc, file);
}

std::shared_ptr<AnimationClip> AnimationClip::load(std::string_view path) {
    auto text = Resources::loadText(path);
    if (!text) {
        Log::warnOnce("clip:" + std::string(path), "animation clip '" + std::string(path) + "' not found");
        return nullptr;
    }
    // The resolved path serves the error messages and, through fromJson(), as the clip's default
    // name.
    return fromText(*text, Resources::resolve(path, {"", ".txt", ".json", ".bytes", ".xml"}).string());
}

namespace {
// The constant exists for its initialiser, which registers load() with Resources during static
// initialisation; its value is not read.
const bool kClipLoader [[maybe_unused]] = [] {
    Resources::registerLoader<AnimationClip>([](std::string_view p) { return AnimationClip::load(p); });
    return true;
}();
}  // namespace

}  // namespace eng
