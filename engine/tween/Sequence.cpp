/*
 * Guards the building of a sequence before handing each edit to SequenceCore. Every edit goes
 * through seq(), which gives the core only until the sequence has started, and added tweens must
 * also pass canAdd(). A refused edit changes nothing and still returns the handle, so call chains
 * keep working.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace eng {

Sequence Sequence::create() { return Sequence(Tween::adopt(std::make_shared<SequenceCore>()).shared()); }

SequenceCore* Sequence::seq() const {
    TweenCore* c = core();
    if (!c || c->killed || c->startupDone) {
        if (c && c->startupDone && !c->killed)
            Log::warnOnce("tween.seqlocked", "tween: a sequence cannot change once it plays");
        return nullptr;
    }
    // The unchecked cast relies on the private constructor: create() passes it a SequenceCore.
    return static_cast<SequenceCore*>(c);
}

bool Sequence::canAdd(const Tween& t) const {
    TweenCore* c = t.core();
    if (!c || c->killed) return false;
    // The comparison with core() stops a sequence from containing itself.
    if (c->nested() || c->startupDone || c == core()) {
        Log::warn("tween: only a fresh tween that is in no sequence can join a sequence");
        return false;
    }
    return true;
}

Sequence& Sequence::append(const Tween& t) {
    if (auto* s = seq(); s && canAdd(t)) s->append(t.shared());
    return *this;
}

Sequence& Sequence::join(const Tween& t) {
    if (auto* s = seq(); s && canAdd(t)) s->join(t.shared());
    return *this;
}

Sequence& Sequence::insert(float at, const Tween& t) {
    if (auto* s = seq(); s && canAdd(t)) s->insert(at, t.shared());
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto* s = seq()) s->appendInterval(seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (auto* s = seq()) s->prependInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    // Placed at the current duration, so a 1 second tween followed by a 0.5 interval puts the call
    // at 1.5.
    if (auto* s = seq()) s->insertCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    if (auto* s = seq()) s->insertCallback(at, std::move(fn));
    return *this;
}

}  // namespace eng
