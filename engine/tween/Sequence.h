#pragma once
// A handle to a sequence: tweens and callbacks on one timeline.
//   append        at the current end
//   join          at the start of the tween appended or inserted last
//   insert(t, x)  at time t
//   appendInterval / prependInterval  empty time at the end / the start
//   appendCallback / insertCallback   a call at the end / at a time
// A nested tween's own delay moves it later; an endless nested loop plays
// once. A sequence's ease is Linear by default.
#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

class SequenceCore;

class Sequence : public Tween {
public:
    Sequence() = default;
    // A new empty sequence registered with the current world's tween system.
    static Sequence create();

    Sequence& append(const Tween& t);
    Sequence& join(const Tween& t);
    Sequence& insert(float at, const Tween& t);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    SequenceCore* seq() const;
    bool canAdd(const Tween& t) const;
};

}  // namespace eng
