#pragma once
// A timeline of tweens and callbacks placed at positions. Moving the sequence
// moves every child it reaches to (sequence position - child position), in
// order of position (reverse order when running backwards), so a child that
// starts where another ends reads the value the other one left.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace eng {

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    ~SequenceCore() override;

    struct Item {
        double at = 0;                     // position in the sequence
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double span() const { return tween ? tween->fullDuration() : 0.0; }
    };

    // Places `t` at `at` plus its own delay; it is owned by the sequence from now on.
    void insert(double at, std::shared_ptr<TweenCore> t);
    void append(std::shared_ptr<TweenCore> t) {
        lastInsert_ = duration;
        insert(duration, std::move(t));
    }
    void join(std::shared_ptr<TweenCore> t) { insert(lastInsert_, std::move(t)); }
    void insertCallback(double at, std::function<void()> cb);
    void appendInterval(float seconds) { duration += seconds > 0 ? seconds : 0; }
    // Shifts everything later by `seconds`.
    void prependInterval(float seconds);

    const std::vector<Item>& items() const { return items_; }
    bool targetsAlive() const override;

protected:
    void applyAt(double pos, double prevPos, bool forward, TweenMoveMode mode) override;
    void onRestartPass(TweenMoveMode mode) override;

private:
    double innerTime(double pos) const;
    void moveChild(Item& it, double seqTime, TweenMoveMode mode);

    std::vector<Item> items_;  // sorted by position, insertion order among equals
    double lastInsert_ = 0;    // where a join goes: the start of the last appended/inserted tween
    double innerPos_ = 0;      // last applied inner time
    bool freshPass_ = true;    // a forward pass that has not moved yet: callbacks at its start fire
};

}  // namespace eng
