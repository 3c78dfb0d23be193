#pragma once
// A stage trigger that scripts one appearance of the cat. When the girl
// touches it, the run hands it to the cat, which marks it used and calls its
// four steps in turn: BeginShow (the rise), BeginSearch (the light warms up),
// SearchWait (the search itself) and BeginHide (the sink). Every sequence a
// step starts runs on the cat, so the cat can stop the current one at any time.
#include <functional>

#include "engine/core/Component.h"
#include "game/timing/SequenceHandle.h"

class Cat;

class CatActionTrigger : public eng::Component {
public:
    using Action = std::function<void()>;
    using ActionFloat = std::function<void(float)>;
    // Receives the handle of every sequence a step starts.
    using ChangeSequence = std::function<void(SequenceHandle)>;

    bool isUsed = false;

    bool IdUsed() const { return isUsed; }
    void Use() { isUsed = true; }

    // Starts the rise. `from` is the body's height as a fraction between the
    // hide (0) and search (1) heights; the kinds do not use it. lerpShowBody(0)
    // is the height when the action began, (1) the search height. A showing
    // kind calls `callback` once up; a feint calls `feintCallback` once down.
    virtual void BeginShow(Cat& cat, float from, ChangeSequence changeSequence, ActionFloat lerpShowBody,
                           Action callback, Action feintCallback) = 0;
    // Lets the light settle, then `callback`.
    virtual SequenceHandle BeginSearch(Cat& cat, Action callback) = 0;
    // The search; `callback` when it ends by itself.
    virtual SequenceHandle SearchWait(Cat& cat, ChangeSequence changeSequence, Action callback) = 0;
    // Sinks the cat, then `callback`.
    virtual SequenceHandle BeginHide(Cat& cat, Action callback) = 0;

    // Fields: isUsed.
    void read(eng::FieldReader& fields) override;
};
