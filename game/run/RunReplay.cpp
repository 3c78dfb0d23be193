/*
 * Keeps one process-wide slot that hands a loaded replay to the next RunReplay built and lets the
 * static functions reach the live run. The constructor picks playback or recording and seeds the
 * generators. Frame then advances the counter that stamps touches, frame times and events alike.
 * Playback collects its events in a list of its own, which Finish compares with the file's, while
 * a recording is written out by the destructor.
 */
#include "game/run/RunReplay.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/base/Const.h"
#include "game/util/Random.h"

namespace {

// `playing`, `frame` and `recording` point at or into a live RunReplay, so its destructor has to
// clear them before the object goes.
struct Pending {
    std::optional<ReplayFile> file;       // waits for the next run
    const ReplayFile* playing = nullptr;  // the run's copy while it plays
    const int* frame = nullptr;
    RunReplay* recording = nullptr;
    RunReplay::Verdict verdict;
    std::filesystem::path lastSaved;
};

Pending& pending() {
    static Pending p;
    return p;
}

std::string describe(const ReplayFile::Event& e) {
    return e.kind + (e.kind == "coin" ? " " + std::to_string(e.value) : "") + " at frame " + std::to_string(e.frame);
}

}  // namespace

std::filesystem::path RunReplay::Folder() { return eng::DataDir::path() / "replays"; }

void RunReplay::Play(ReplayFile file) { pending().file = std::move(file); }

bool RunReplay::Playing() { return pending().file || pending().playing; }

float RunReplay::NextFrameTime(float fallback) {
    const Pending& p = pending();
    // A file still waiting for its run counts too; there is no frame counter yet then, so the time
    // asked for is that of frame 1.
    const ReplayFile* f = p.playing ? p.playing : p.file ? &*p.file : nullptr;
    if (!f) return fallback;
    const int next = (p.frame ? *p.frame : 0) + 1;
    float t = fallback;
    // The list holds only changes, in frame order, so the last entry at or before `next` applies:
    // with 0.016 from frame 1 and 0.033 from frame 40, frame 39 gets 0.016.
    for (const auto& ft : f->frameTimes) {
        if (ft.frame > next) break;
        t = ft.seconds;
    }
    return t;
}

const RunReplay::Verdict& RunReplay::Outcome() { return pending().verdict; }

const std::filesystem::path& RunReplay::LastSaved() { return pending().lastSaved; }

void RunReplay::EndRecordingHere() {
    // With the flag set, Frame returns at once and frame_ stands still; the destructor later
    // writes that value as the end frame.
    if (RunReplay* r = pending().recording) r->finished_ = true;
}

void RunReplay::Reset() {
    Pending& p = pending();
    p.file.reset();
    p.verdict = {};
}

RunReplay::RunReplay() {
    Pending& p = pending();
    // A run created while another one is playing back records instead, and a waiting file stays
    // for a later run.
    if (p.file && !p.playing) {
        playing_ = true;
        file_ = std::move(*p.file);
        p.file.reset();
        p.playing = &file_;
        p.frame = &frame_;
        p.verdict = {};
        // A press held from before the run's first update.
        if (eng::InputSystem* in = eng::InputSystem::current()) {
            // Frame delivers touches one frame ahead, so those of frame 1 have to go in here.
            for (; nextTouch_ < file_.touches.size() && file_.touches[nextTouch_].frame <= 1; ++nextTouch_) {
                const auto& t = file_.touches[nextTouch_];
                t.press ? in->pressPointer({t.x, t.y}) : in->releasePointer({t.x, t.y});
            }
        }
    } else {
        p.recording = this;
        file_.version = Const::DefaultAppVersion;
        file_.seed = Random::EntropySeed();
    }
    // A recording seeds from the very value it stores, which is what lets a playback repeat its
    // draws.
    Random::SeedDefaults(file_.seed);
    if (eng::World* w = eng::World::current()) w->restartFixedSteps();
}

RunReplay::~RunReplay() {
    Random::SeedDefaults(std::nullopt);
    Pending& p = pending();
    if (playing_) {
        // A playback torn down before the Frame call that would judge it is judged here; if it
        // stopped short of the end frame, it counts as a mismatch.
        if (!finished_) Finish();
        if (p.playing == &file_) p.playing = nullptr, p.frame = nullptr;
        return;
    }
    if (p.recording == this) p.recording = nullptr;
    if (frame_ == 0) return;  // never ran
    file_.endFrame = frame_;
    if (eng::DataDir::readOnly()) return;
    p.lastSaved = file_.Save(Folder(), kKept);
}

std::optional<std::uint64_t> RunReplay::Chain(std::optional<std::uint64_t> given) {
    if (playing_) return file_.chain;
    file_.chain = given;
    return given;
}

void RunReplay::StateChanged(GameState state) {
    // States set before the first update are not noted, in either mode.
    if (finished_ || frame_ == 0) return;
    if (state == GameState::Found || state == GameState::Goal) Note(state == GameState::Found ? "found" : "goal");
}

void RunReplay::Note(const std::string& kind, long long value) {
    ReplayFile::Event e{frame_, kind, value};
    (playing_ ? seen_ : file_.events).push_back(std::move(e));
}

void RunReplay::Frame(int level, long long coins) {
    if (finished_) return;
    // The last frame's own update is over: judge now.
    if (playing_ && frame_ >= file_.endFrame) {
        Finish();
        return;
    }
    ++frame_;
    if (!playing_) {
        if (frame_ == 1) file_.level = level;
        const float dt = eng::frameTime().unscaledDeltaTime;
        // The comparison is exact, so playback gets the recorded floats back unchanged. Frames of
        // 0.016, 0.016 and 0.033 store two entries, at frames 1 and 3.
        if (file_.frameTimes.empty() || file_.frameTimes.back().seconds != dt) file_.frameTimes.push_back({frame_, dt});
        if (eng::Input::pointerDown() || eng::Input::pointerUp()) {
            const eng::Vec2 at = eng::Input::pointerPosition();
            file_.touches.push_back({frame_, eng::Input::pointerDown(), at.x, at.y});
        }
    }
    // The first call only sets the baseline, so coins held at the start make no event. After that
    // the difference is noted: 10 then 13 gives 3, and a drop gives a negative value.
    if (lastCoins_ && *lastCoins_ != coins) Note("coin", coins - *lastCoins_);
    lastCoins_ = coins;
    if (!playing_) return;
    // Touches of the next frame go in now and take effect at its start.
    if (eng::InputSystem* in = eng::InputSystem::current()) {
        // nextTouch_ only moves forward, so a touch is delivered once.
        for (; nextTouch_ < file_.touches.size() && file_.touches[nextTouch_].frame <= frame_ + 1; ++nextTouch_) {
            const auto& t = file_.touches[nextTouch_];
            t.press ? in->pressPointer({t.x, t.y}) : in->releasePointer({t.x, t.y});
        }
    }
}

void RunReplay::Finish() {
    finished_ = true;
    Verdict& v = pending().verdict;
    v.done = true;
    // The length must agree as well as the events, so a run with equal events that ended early
    // still fails.
    v.matched = seen_ == file_.events && frame_ == file_.endFrame;
    if (v.matched) {
        v.message =
            "the replay matched: " + std::to_string(seen_.size()) + " events in " + std::to_string(frame_) + " frames";
    } else {
        // i stops at the first differing pair or at the end of the shorter list, whose side then
        // reads "nothing more". Recorded coin and found against a lone equal coin gives i = 1.
        size_t i = 0;
        while (i < seen_.size() && i < file_.events.size() && seen_[i] == file_.events[i]) ++i;
        const std::string want = i < file_.events.size() ? describe(file_.events[i]) : "nothing more";
        const std::string got = i < seen_.size() ? describe(seen_[i]) : "nothing more";
        v.message = "the replay differs after " + std::to_string(i) + " events: recorded " + want + ", played " + got;
        if (frame_ != file_.endFrame)
            v.message +=
                " (the run ended at frame " + std::to_string(frame_) + " of " + std::to_string(file_.endFrame) + ")";
    }
    eng::Log::info(v.message);
}
