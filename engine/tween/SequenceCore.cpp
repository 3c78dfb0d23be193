/*
 * Keeps tweens and callbacks on a sorted timeline and drives them from the sequence's position.
 * The insert functions build items_; applyAt() then turns a position into inner time, walks the
 * items in the direction of travel, moves children through moveChild() and fires the callbacks
 * passed since innerPos_. A child that loses its target sets targetLost on the sequence, which
 * ends the walk.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

SequenceCore::~SequenceCore() {
    for (auto& it : items_) {
        if (it.tween) {
            // A child can outlive the sequence through another shared pointer, so its raw parent
            // pointer must not be left dangling.
            it.tween->parent = nullptr;
            it.tween->killed = true;
        }
    }
}

void SequenceCore::insert(double at, std::shared_ptr<TweenCore> t) {
    if (!t || t.get() == this) return;
    if (at < 0) at = 0;
    if (t->loops < 0) {
        Log::warn("tween: an endless loop inside a sequence plays once");
        t->loops = 1;
    }
    // Stored before the nested delay is added: a tween with delay 0.5 inserted at 2 sits at 2.5,
    // while a later join goes to 2.
    lastInsert_ = at;
    at += t->delay;  // a nested delay moves the tween, then no longer counts
    t->delay = 0;
    t->elapsedDelay = 0;
    t->delayDone = true;
    t->autoKill = false;
    t->parent = this;
    t->playing = true;
    Item item;
    item.at = at;
    item.tween = std::move(t);
    double end = at + item.span();
    if (end > duration) duration = end;
    // upper_bound lands behind equal positions, which keeps insertion order among them.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double a, const Item& i) { return a < i.at; });
    items_.insert(pos, std::move(item));
}

void SequenceCore::insertCallback(double at, std::function<void()> cb) {
    if (at < 0) at = 0;
    Item item;
    item.at = at;
    item.callback = std::move(cb);
    if (at > duration) duration = at;
    auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double a, const Item& i) { return a < i.at; });
    items_.insert(pos, std::move(item));
}

void SequenceCore::prependInterval(float seconds) {
    if (seconds <= 0) return;
    for (auto& it : items_) it.at += seconds;
    lastInsert_ += seconds;
    duration += seconds;
}

bool SequenceCore::targetsAlive() const {
    if (!TweenCore::targetsAlive()) return false;
    for (auto& it : items_) {
        if (it.tween && !it.tween->targetsAlive()) return false;
    }
    return true;
}

double SequenceCore::innerTime(double pos) const {
    if (ease == Ease::Linear && !easeCurve) return pos;
    // The ease warps the whole timeline: an eased fraction of 0.25 over a duration of 4 puts
    // children and callbacks at inner time 1.
    return static_cast<double>(easedAt(pos)) * duration;
}

void SequenceCore::moveChild(Item& it, double seqTime, TweenMoveMode mode) {
    double local = seqTime - it.at;
    double span = it.span();
    if (local < 0) local = 0;
    if (local > span) local = span;
    TweenCore& t = *it.tween;
    // A child that has not started goes on even when its position already matches, so that it gets
    // started.
    if (t.startupDone && t.fullPosition == local) return;
    t.gotoFull(local, mode);
    if (!t.targetsAlive()) targetLost = true;
}

void SequenceCore::applyAt(double pos, double prevPos, bool forward, TweenMoveMode mode) {
    double to = innerTime(pos);
    double from = innerPos_;
    innerPos_ = to;
    // Callbacks fire in Update mode only. Forward, the window excludes from and includes to, so
    // steps 1 to 1.5 to 2 fire a call at 1.5 once; freshPass_ also admits one exactly at the
    // start.
    bool callbacks = mode == TweenMoveMode::Update;
    if (forward) {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (it.at > to) break;
            if (it.tween) {
                if (it.at + it.span() < from) continue;
                moveChild(it, to, mode);
            } else if (callbacks && (it.at > from || (freshPass_ && it.at == from))) {
                auto cb = it.callback;  // the callback may change the sequence
                if (cb) cb();
            }
            if (killed || targetLost) return;
        }
        freshPass_ = false;
    } else {
        for (size_t i = items_.size(); i-- > 0;) {
            Item& it = items_[i];
            // Backward, the window is mirrored: it includes to and excludes from.
            if (it.at > from) continue;
            if (it.tween) {
                if (it.at + it.span() < to) continue;
                // A child that never started has nothing to undo.
                if (!it.tween->startupDone) continue;
                moveChild(it, to, mode);
            } else if (callbacks && it.at >= to && it.at < from) {
                auto cb = it.callback;
                if (cb) cb();
            }
            if (killed || targetLost) return;
        }
        // Rewound to the start (a parent restarting): callbacks at 0 fire again on the next pass.
        if (mode == TweenMoveMode::Rewind && to <= 0) freshPass_ = true;
    }
}

void SequenceCore::onRestartPass(TweenMoveMode) {
    // Put the children back at their start, latest first, without callbacks.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (!it.tween || !it.tween->startupDone) continue;
        // When two children drive the same value, the earlier one is restored last, so its start
        // value remains.
        moveChild(it, 0, TweenMoveMode::Rewind);
        if (targetLost) return;
    }
    innerPos_ = 0;
    freshPass_ = true;
}

}  // namespace eng
