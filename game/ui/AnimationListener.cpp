/*
 * Turns named animation events into actions on the object that carries the component. An event
 * enters through onAnimationEvent, which looks its name up in a table and calls the matching hook
 * with whichever event parameter that hook needs. Sound hooks all end in Play, vibration hooks go
 * through one helper that tolerates a missing player, and the rest invoke scene events, set an
 * Animator integer or act on the object itself. The filename groups and the integer range come
 * from the scene fields through read.
 */
#include "game/ui/AnimationListener.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/ui/IVibrationPlayer.h"
#include "game/ui/SoundMgr.h"
#include "game/util/ListExtensions.h"

ENGINE_REGISTER_COMPONENT(AnimationListener);

std::string FilenameArray::GetRandom() const {
    // The empty result doubles as "nothing to play": OnPlayRandomSE checks for it before calling
    // Play.
    if (filenames.empty()) return {};
    return ListExtensions::RandomChoose(filenames);
}

namespace {

// Builds the groups in a local vector and moves them to `out` only once the whole value has
// passed, so a bad field leaves the previous groups untouched. For example [["a","b"],[]] gives
// two groups, the second empty, while [["a",3]] reports an error and changes nothing.
bool readGroups(eng::FieldReader& fields, const char* key, std::vector<FilenameArray>& out) {
    std::vector<FilenameArray> groups;
    nlohmann::json v;
    if (!fields.readJson(key, v)) return false;
    bool ok = v.is_array();
    // `ok` is part of both loop conditions, so the first wrong element ends the scan and no later
    // element can turn the result back to true.
    for (size_t i = 0; ok && i < v.size(); ++i) {
        ok = v[i].is_array();
        FilenameArray g;
        for (size_t j = 0; ok && j < v[i].size(); ++j) {
            ok = v[i][j].is_string();
            if (ok) g.filenames.push_back(v[i][j].get<std::string>());
        }
        groups.push_back(std::move(g));
    }
    if (!ok) {
        fields.error("field '" + std::string(key) + "': expected an array of arrays of names");
        return false;
    }
    out = std::move(groups);
    return true;
}

// Runs `play` only when a vibration player exists; without one the vibration hooks do nothing.
// Passing the call in as a lambda keeps that null check in one place.
template <class F>
void vibrate(F&& play) {
    if (IVibrationPlayer* v = IVibrationPlayer::Get()) play(*v);
}

}  // namespace

void AnimationListener::read(eng::FieldReader& fields) {
    fields.read("randomIntMin", randomIntMin);
    fields.read("randomIntMax", randomIntMax);
    readGroups(fields, "randomPlaySEFilenames", randomPlaySEFilenames);
    readGroups(fields, "randomPlayVoiceFilenames", randomPlayVoiceFilenames);
}

// Held as a reference that may be empty, so OnRandomInt has to test it each time before use.
void AnimationListener::onCreate() { animator = eng::refTo(getComponent<eng::Animator>()); }

// Names in events and scene fields are relative; the "Sounds/" prefix is added here and nowhere
// else, so callers must not include it. Without a sound manager the request is dropped.
void AnimationListener::Play(const std::string& filename, int maxCount, float pitch) {
    if (SoundMgr* mgr = SoundMgr::Ins()) mgr->PlaySE("Sounds/" + filename, maxCount, pitch);
}

std::string AnimationListener::FullPath() const {
    std::string path = object().name();
    // Walks upwards and puts each parent in front, so for This under Child under Root the path
    // grows from "This" to "Child/This" to "Root/Child/This".
    for (const eng::SceneObject* o = object().parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// Only std::out_of_range is caught and rethrown with the path; any other exception passes through
// unchanged. The other event hooks add no path at all.
void AnimationListener::OnEvent1() {
    try {
        onEvent1.invoke();
    } catch (const std::out_of_range& e) {
        // Says which of the many animated objects had the broken listener.
        throw std::out_of_range(FullPath() + " " + e.what());
    }
}

void AnimationListener::OnEvent2() { onEvent2.invoke(); }

void AnimationListener::OnEvent3() { onEvent3.invoke(); }

void AnimationListener::OnEventArray(int index) {
    // The sign is tested before the cast, since -1 cast to size_t would become a huge number. An
    // index past the end is ignored, so a clip may carry an index the scene has not filled.
    if (index >= 0 && static_cast<size_t>(index) < eventArray.size()) eventArray[static_cast<size_t>(index)].invoke();
}

void AnimationListener::OnRandomInt() {
    eng::Animator* a = animator.get();
    if (!a) return;
    Random rng;
    // An empty or reversed range never reaches the generator: with min 2 and max 2, or min 2 and
    // max 1, the parameter is set to 2.
    a->setInteger(randomIntHash, randomIntMax > randomIntMin ? rng.Next(randomIntMin, randomIntMax) : randomIntMin);
}

void AnimationListener::OnPlaySE(const std::string& filename) { Play(filename, 0, 1.0f); }

void AnimationListener::OnPlaySEMaxCount(const eng::AnimationEvent& event) {
    Play(event.stringParameter, event.intParameter, 1.0f);
}

void AnimationListener::OnPlaySEVolume(const eng::AnimationEvent& event) {
    Play(event.stringParameter, 0, event.floatParameter);
}

void AnimationListener::OnPlayRandomSE(int index) {
    // Both a bad index and an empty group end in silence rather than an error.
    if (index < 0 || static_cast<size_t>(index) >= randomPlaySEFilenames.size()) return;
    std::string name = randomPlaySEFilenames[static_cast<size_t>(index)].GetRandom();
    if (!name.empty()) Play(name, 0, 1.0f);
}

void AnimationListener::OnPlayVibrationOnce() {
    vibrate([](IVibrationPlayer& v) { v.PlayVibrationOnce(); });
}
void AnimationListener::OnPlayVibrationOnceStrong() {
    vibrate([](IVibrationPlayer& v) { v.PlayVibrationOnceStrong(); });
}
void AnimationListener::OnPlayVibrationOnceWeak() {
    vibrate([](IVibrationPlayer& v) { v.PlayVibrationOnceWeak(); });
}
void AnimationListener::OnPlayVibrationDoubleStrong() {
    vibrate([](IVibrationPlayer& v) { v.PlayVibrationDoubleStrong(); });
}
void AnimationListener::OnPlayVibrationDoubleWeak() {
    vibrate([](IVibrationPlayer& v) { v.PlayVibrationDoubleWeak(); });
}
void AnimationListener::OnPlayVibrationTriple() {
    vibrate([](IVibrationPlayer& v) { v.PlayVibrationTriple(); });
}

void AnimationListener::DestroyObject() { world().destroy(&object()); }

void AnimationListener::DisableObject() { object().setActive(false); }

// Returns true once a hook with that exact name has been called, even if the hook then did
// nothing, as with an out-of-range index. False means only that the name is unknown.
bool AnimationListener::onAnimationEvent(const eng::AnimationEvent& e) {
    using Hook = void (*)(AnimationListener&, const eng::AnimationEvent&);
    // Built once on the first event and shared by all listeners, which works because the lambdas
    // capture nothing and receive the listener as an argument. A new hook needs a row here, or its
    // events are reported as unhandled.
    static const std::unordered_map<std::string, Hook> hooks = {
        {"OnEvent1", [](AnimationListener& l, const eng::AnimationEvent&) { l.OnEvent1(); }},
        {"OnEvent2", [](AnimationListener& l, const eng::AnimationEvent&) { l.OnEvent2(); }},
        {"OnEvent3", [](AnimationListener& l, const eng::AnimationEvent&) { l.OnEvent3(); }},
        {"OnEventArray", [](AnimationListener& l, const eng::AnimationEvent& ev) { l.OnEventArray(ev.intParameter); }},
        {"OnRandomInt", [](AnimationListener& l, const eng::AnimationEvent&) { l.OnRandomInt(); }},
        {"OnPlaySE", [](AnimationListener& l, const eng::AnimationEvent& ev) { l.OnPlaySE(ev.stringParameter); }},
        {"OnPlaySEMaxCount", [](AnimationListener& l, const eng::AnimationEvent& ev) { l.OnPlaySEMaxCount(ev); }},
        {"OnPlaySEVolume", [](AnimationListener& l, const eng::AnimationEvent& ev) { l.OnPlaySEVolume(ev); }},
        {"OnPlayRandomSE",
         [](AnimationListener& l, const eng::AnimationEvent& ev) { l.OnPlayRandomSE(ev.intParameter); }},
        {"OnPlayVibrationOnce", [](AnimationListener& l, const eng::AnimationEvent&) { l.OnPlayVibrationOnce(); }},
        {"OnPlayVibrationOnceStrong",
         [](AnimationListener& l, const eng::AnimationEvent&) { l.OnPlayVibrationOnceStrong(); }},
        {"OnPlayVibrationOnceWeak",
         [](AnimationListener& l, const eng::AnimationEvent&) { l.OnPlayVibrationOnceWeak(); }},
        {"OnPlayVibrationDoubleStrong",
         [](AnimationListener& l, const eng::AnimationEvent&) { l.OnPlayVibrationDoubleStrong(); }},
        {"OnPlayVibrationDoubleWeak",
         [](AnimationListener& l, const eng::AnimationEvent&) { l.OnPlayVibrationDoubleWeak(); }},
        {"OnPlayVibrationTriple", [](AnimationListener& l, const eng::AnimationEvent&) { l.OnPlayVibrationTriple(); }},
        {"DestroyObject", [](AnimationListener& l, const eng::AnimationEvent&) { l.DestroyObject(); }},
        {"DisableObject", [](AnimationListener& l, const eng::AnimationEvent&) { l.DisableObject(); }},
    };
    auto it = hooks.find(e.name);
    if (it == hooks.end()) return false;
    it->second(*this, e);
    return true;
}
