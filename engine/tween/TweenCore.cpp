/*
 * Moves one tween along its time line and fires its callbacks on the way. step() spends frame time
 * on the delay, then hands the new full position to gotoFull(), which captures the start on first
 * use, splits the position into loop and offset, and has the subclass show it through applyAt().
 * complete() and rewind() jump through the same path in other modes. Callbacks can kill the tween,
 * hence the repeated checks of killed.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"

namespace eng {

double TweenCore::fullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

bool TweenCore::targetsAlive() const { return !targetLost && (!targetToken || targetToken->alive); }

float TweenCore::easedAt(double pos) const {
    // A tween without length shows its end value, and the division below is avoided.
    if (duration <= 0) return 1.0f;
    if (easeCurve) return easeCurve->evaluate(static_cast<float>(pos / duration));
    return evaluateEase(ease, static_cast<float>(pos), static_cast<float>(duration), overshoot, period);
}

void TweenCore::step(double& timeLeft) {
    if (killed || completed || !playing) return;
    if (!delayDone) {
        // With a delay of 0.5, 0.4 elapsed and 0.25 left in the frame, need is 0.1 and 0.15 goes
        // on to play. need turns negative if the delay was lowered meanwhile; no time is handed
        // back then.
        double need = delay - elapsedDelay;
        if (timeLeft < need) {
            elapsedDelay += timeLeft;
            timeLeft = 0;
            return;
        }
        elapsedDelay = delay;
        timeLeft -= need > 0 ? need : 0;
        delayDone = true;
    }
    double full = fullDuration();
    double to = fullPosition + timeLeft;
    if (to >= full) {
        // What lies beyond the end goes back to the caller. An endless tween never gets here, as
        // its full duration is infinite.
        timeLeft = to - full;
        to = full;
    } else {
        timeLeft = 0;
    }
    bool done = gotoFull(to, TweenMoveMode::Update);
    if (killed) return;
    // A nested tween stays alive after its end, because its sequence may play it again.
    if (done && autoKill && !nested()) kill();
}

bool TweenCore::gotoFull(double to, TweenMoveMode mode) {
    if (duration <= 0 && loops < 0) loops = 1;  // an endless loop of nothing would never finish a step
    double full = fullDuration();
    if (to < 0) to = 0;
    if (to > full) to = full;
    if (!startupDone) {
        // Set before the call, so startup() runs once even if it fails. A failure marks the target
        // lost, and the system then kills the tween silently.
        startupDone = true;
        if (!startup()) {
            targetLost = true;
            return false;
        }
    }
    // Runs after the start values are captured and before the first value is applied. A Goto or
    // Rewind leaves started unset, so the next Update still fires onStart.
    if (!started && mode == TweenMoveMode::Update) {
        started = true;
        fire(onStart);
        if (killed) return false;
    }

    int newLoops = 0;
    double newPos = 0;
    if (duration <= 0) {
        newLoops = loops > 0 ? loops - 1 : 0;
        newPos = 0;
    } else {
        // With a duration of 2, a full position of 5 is loop 2 at 1; exactly 4 is first loop 2 at
        // 0, then becomes loop 1 at 2.
        double n = std::floor(to / duration);
        newPos = to - n * duration;
        newLoops = static_cast<int>(n);
        if (newPos <= 0 && newLoops > 0) {  // on a boundary: the end of the earlier loop
            --newLoops;
            newPos = duration;
        }
        if (newPos > duration) newPos = duration;
    }

    auto mapped = [this](int loop, double pos) {
        // Odd yoyo passes are mirrored: 0.5 into a pass of 2 is shown as 1.5.
        bool inverse = loopType == LoopType::Yoyo && (loop % 2) == 1;
        return inverse ? duration - pos : pos;
    };

    int prevLoops = completedLoops;
    double prevPos = position;
    const bool update = mode == TweenMoveMode::Update;
    fullPosition = to;
    if (newLoops > prevLoops) {
        // Finish the current pass, run whole passes in between, then start the last one.
        for (int loop = prevLoops; loop < newLoops; ++loop) {
            bool first = loop == prevLoops;
            // The end of that pass was already applied and onStepComplete fired, so doing it again
            // would report the loop twice.
            if (first && prevPos >= duration) continue;  // already ended (and reported) last move
            double from = first ? prevPos : 0.0;
            if (!first && loopType == LoopType::Restart) onRestartPass(mode);
            completedLoops = loop;
            double a = mapped(loop, from), b = mapped(loop, duration);
            position = duration;
            applyAt(b, a, b >= a, mode);
            if (killed || targetLost) return false;
            if (update) {
                fire(onStepComplete);
                if (killed) return false;
            }
        }
        completedLoops = newLoops;
        position = newPos;
        if (loopType == LoopType::Restart) onRestartPass(mode);
        double a = mapped(newLoops, 0.0), b = mapped(newLoops, newPos);
        applyAt(b, a, b >= a, mode);
    } else {
        completedLoops = newLoops;
        position = newPos;
        double a = mapped(prevLoops, prevPos), b = mapped(newLoops, newPos);
        // Going from loop 1 at 0.5 to loop 0 at 1.5 would look like a forward move; starting from
        // the duration makes it count as backward.
        if (newLoops < prevLoops && loopType == LoopType::Restart) a = duration;  // jumping back over a restart
        applyAt(b, a, b >= a, mode);
    }
    if (killed || targetLost) return false;

    // Kept so that onComplete fires only on the move that reaches the end, not on later moves that
    // stay there.
    bool wasCompleted = completed;
    completed = loops >= 0 && to >= full;
    if (update) {
        // A loop that reached its end in this move reports now, not when the next one begins.
        bool arrivedAtEnd = duration > 0 && newPos >= duration && (newLoops != prevLoops || prevPos < duration);
        fire(onUpdate);
        if (killed) return completed;
        // Without a duration arrivedAtEnd is never true, so completion itself triggers the single
        // step report.
        if (arrivedAtEnd || (duration <= 0 && completed && !wasCompleted)) {
            fire(onStepComplete);
            if (killed) return completed;
        }
        if (completed && !wasCompleted) fire(onComplete);
    }
    return completed;
}

void TweenCore::complete(bool withCallbacks) {
    if (killed || loops < 0) return;
    if (!delayDone) {
        delayDone = true;
        elapsedDelay = delay;
    }
    bool was = completed;
    // In Goto mode gotoFull() fires none of this tween's own callbacks, so onComplete is fired by
    // hand below; in Update mode it has already run there.
    gotoFull(fullDuration(), withCallbacks ? TweenMoveMode::Update : TweenMoveMode::Goto);
    if (killed) return;
    if (!was && !withCallbacks) {
        completed = true;
        fire(onComplete);
        if (killed) return;
    }
    if (autoKill && !nested()) kill();
}

void TweenCore::kill(bool completeFirst, bool silent) {
    if (killed) return;
    if (completeFirst) complete();
    // complete() may have killed the tween through autoKill or a callback; checking again keeps
    // onKill from firing twice.
    if (killed) return;
    killed = true;
    playing = false;
    if (!silent) fire(onKill);
}

void TweenCore::rewind() {
    if (killed) return;
    // A tween that never started has nothing to put back, and moving it would capture its start
    // values too early. started is left as it is, so onStart does not fire again on a replay.
    if (startupDone) gotoFull(0, TweenMoveMode::Rewind);
    fullPosition = 0;
    position = 0;
    completedLoops = 0;
    completed = false;
    delayDone = false;
    elapsedDelay = 0;
}

}  // namespace eng
