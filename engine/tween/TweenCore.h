#pragma once
// The shared state and clock of one tween (a value tweener, a shake or a
// sequence). Handles (Tween, Sequence) point at it; the TweenSystem owns the
// top-level ones and a sequence owns its children.
//
// Time model: `fullPosition` is the time played since the delay ended, over
// all loops. A step takes the time left in the frame and hands back what it
// did not use, so a sequence or a loop carries leftover time without drift.
// A position exactly on a loop boundary counts as the end of the earlier loop.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

class AnimationCurve;
class SequenceCore;

enum class LoopType {
    Restart,  // every pass runs forwards
    Yoyo,     // every other pass runs backwards
};

// Why the tween is being moved: only Update moves fire the callbacks of
// nested tweens and sequence callbacks.
enum class TweenMoveMode { Update, Goto, Rewind };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- settings (locked once nested in a sequence, where the sequence rules)
    double delay = 0;
    double duration = 0;  // one loop
    int loops = 1;        // -1 = infinite
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultEaseOvershoot;
    float period = kDefaultEasePeriod;
    std::shared_ptr<const AnimationCurve> easeCurve;  // replaces `ease` when set; evaluated on [0, 1]
    bool unscaled = false;                            // runs on unscaled time (keeps going at time scale 0)
    bool autoKill = true;
    bool relative = false;  // value tweens: the end is an offset from the start value
    float timeScale = 1;

    // Liveness of what the tween changes; none = nothing to check.
    std::shared_ptr<LifeToken> targetToken;
    const void* targetId = nullptr;  // for killing by target

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state
    bool killed = false;
    bool playing = true;
    bool completed = false;
    bool started = false;      // onStart fired
    bool startupDone = false;  // start values captured
    bool delayDone = false;
    bool targetLost = false;  // a target died while the tween ran
    SequenceCore* parent = nullptr;
    double elapsedDelay = 0;
    double fullPosition = 0;
    int completedLoops = 0;
    double position = 0;  // inside the current loop, 0..duration

    // Duration over all loops (infinity for infinite loops).
    double fullDuration() const;
    bool isInverse() const { return loopType == LoopType::Yoyo && (completedLoops % 2) == 1; }
    bool nested() const { return parent != nullptr; }
    // Whether every target this tween (and its children) changes still lives.
    virtual bool targetsAlive() const;

    // Advances by up to `timeLeft` seconds (delay first); subtracts what it used.
    void step(double& timeLeft);
    // Moves to a full position (clamped to the full duration); true on completion.
    bool gotoFull(double to, TweenMoveMode mode);
    // Jumps to the end and fires onComplete (ignored for infinite loops).
    void complete(bool withCallbacks = false);
    // Marks killed. complete: completes first. Fires onKill unless silent.
    void kill(bool complete = false, bool silent = false);
    void rewind();

    // Eased fraction at a position within one loop.
    float easedAt(double pos) const;

protected:
    // Captures start values; false when the target is gone.
    virtual bool startup() { return true; }
    // Puts the visual state at `pos` of one pass (already mapped for yoyo).
    virtual void applyAt(double pos, double prevPos, bool forward, TweenMoveMode mode) = 0;
    // A restart loop is about to run from 0 again (sequences rewind children).
    virtual void onRestartPass(TweenMoveMode) {}

    static void fire(const std::function<void()>& fn) {
        if (fn) fn();
    }

private:
    void applyLoopPosition(TweenMoveMode mode, int prevLoops, double prevPos);
};

}  // namespace eng
