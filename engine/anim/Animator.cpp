/*
 * Plays a controller's states on an object: each step may switch state, moves the state's time on,
 * writes the clip's values into the object and fires the events passed. Enabled animators sit in
 * one static list that stepAll walks. Event code may play another state, disable the animator or
 * destroy it, so a life token and a serial number raised by enter are checked after events. reset
 * must run before a state plays, as it fills the parameter values and sizes the bindings; advance
 * and play call it when needed.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <exception>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

// Enabled animators. Removal during a step leaves a hole that is closed after it.
struct LiveAnimators {
    // An animator's slot_ is its index here, so code that moves an entry must also update that
    // slot_.
    std::vector<Animator*> items;
    int stepping = 0;
    bool holes = false;
};
LiveAnimators& live() {
    static LiveAnimators l;
    return l;
}

// Caps the exit transitions in one advance. Two states without clips that exit to each other at
// exit time 0 use up no time and would otherwise loop forever.
constexpr int kMaxTransitionsPerStep = 8;

}  // namespace

Animator::Animator() = default;

// Leaves a hole instead of moving entries, as a step may be running; stepAll closes it.
Animator::~Animator() {
    auto& l = live();
    if (slot_ >= 0 && slot_ < static_cast<int>(l.items.size()) && l.items[slot_] == this) {
        l.items[slot_] = nullptr;
        l.holes = true;
    }
}

void Animator::stepAll(float scaledDelta, float unscaledDelta) {
    auto& l = live();
    ++l.stepping;
    const size_t n = l.items.size();  // animators enabled during the step start next frame
    for (size_t i = 0; i < n; ++i) {
        Animator* a = l.items[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->advance(a->updateMode_ == UpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
    }
    // Only the outermost step may compact, since an outer loop still counts by index. [A, null, C]
    // becomes [A, C], and C gets slot 1.
    if (--l.stepping == 0 && l.holes) {
        std::vector<Animator*> kept;
        kept.reserve(l.items.size());
        for (Animator* a : l.items) {
            if (!a) continue;
            a->slot_ = static_cast<int>(kept.size());
            kept.push_back(a);
        }
        l.items.swap(kept);
        l.holes = false;
    }
}

size_t Animator::liveCount() {
    size_t n = 0;
    for (Animator* a : live().items) n += a ? 1 : 0;
    return n;
}

void Animator::onEnable() {
    auto& l = live();
    if (slot_ < 0) {
        slot_ = static_cast<int>(l.items.size());
        l.items.push_back(this);
    }
    if (!world().system<AnimationSystem>())
        Log::warnOnce("animator.nosystem", "Animator: the world has no AnimationSystem; animations will not play");
    // An animator that keeps its state goes on where it stopped, but its first enable still
    // resets.
    if (!keepState_ || !initialised_) reset();
}

// Outside a step the last entry moves into the freed slot, so the order changes: removing A from
// [A, B, C] gives [C, B]. During a step stepAll is indexing the list, so a hole is left.
void Animator::onDisable() {
    auto& l = live();
    if (slot_ < 0) return;
    if (l.stepping > 0) {
        l.items[slot_] = nullptr;
        l.holes = true;
    } else {
        size_t last = l.items.size() - 1;
        l.items[slot_] = l.items[last];
        if (l.items[slot_]) l.items[slot_]->slot_ = slot_;
        l.items.pop_back();
    }
    slot_ = -1;
}

void Animator::read(FieldReader& f) {
    std::shared_ptr<AnimatorController> c;
    if (f.readAsset("controller", c)) controller_ = std::move(c);
    f.read("speed", speed_);
    std::string mode;
    if (f.read("updateMode", mode)) {
        if (mode == "normal")
            updateMode_ = UpdateMode::Normal;
        else if (mode == "unscaled")
            updateMode_ = UpdateMode::UnscaledTime;
        else
            f.error("field 'updateMode': expected \"normal\" or \"unscaled\"");
    }
    f.read("keepStateOnDisable", keepState_);
    initialised_ = false;
}

// Resets at once, because the bindings point to curves and tracks in the old controller's clips
// and state_ is an index into its states.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    initialised_ = false;
    reset();
}

// Keeps values_ in the order of the controller's parameters, so one index fits both lists. The
// default is stored in each form: 2.7 gives f = 2.7, i = 2 and b = true. Triggers start unset.
void Animator::fillDefaultValues() const {
    values_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) {
        Value v;
        v.f = p.defaultValue;
        v.i = static_cast<int>(p.defaultValue);
        v.b = p.defaultValue != 0;
        if (p.type == AnimatorParameterType::Trigger) v.b = false;
        values_.push_back(v);
    }
}

// Without a controller it stops before setting initialised_, so a later call tries again. Without
// a default state, state_ stays -1 and advance does nothing until play picks one.
void Animator::reset() {
    bindings_.clear();
    state_ = -1;
    time_ = 0;
    fillDefaultValues();
    if (!controller_) return;
    bindings_.resize(controller_->states.size());
    initialised_ = true;
    if (controller_->defaultState >= 0) enter(controller_->defaultState, 0);
}

// Empties the bindings, so the next sample looks up children and setters again.
void Animator::rebind() {
    for (auto& b : bindings_) b = StateBinding{};
}

// ---------------------------------------------------------------- parameters

int Animator::param(std::string_view name, AnimatorParameterType type, const char* op) const {
    // A result of -1 makes setters do nothing and getters return false or 0. Warning keys hold the
    // controller's name, so animators sharing a controller warn once between them.
    if (!controller_) return -1;
    int i = controller_->findParameter(name);
    auto key = "animator:" + controller_->name + ":" + std::string(name);
    if (i < 0) {
        Log::warnOnce(key, "Animator: parameter '" + std::string(name) + "' does not exist in " + controller_->name);
        return -1;
    }
    // Parameters may be set before the first enable: give them their defaults first.
    if (values_.size() != controller_->parameters.size()) fillDefaultValues();
    auto actual = controller_->parameters[i].type;
    if (actual != type) {
        Log::warnOnce(key + op, std::string("Animator: ") + op + " on parameter '" + std::string(name) +
                                    "' of another type in " + controller_->name);
        return -1;
    }
    return i;
}

void Animator::setBool(std::string_view n, bool v) {
    if (int i = param(n, AnimatorParameterType::Bool, "setBool"); i >= 0) values_[i].b = v;
}
bool Animator::getBool(std::string_view n) const {
    int i = param(n, AnimatorParameterType::Bool, "getBool");
    return i >= 0 && values_[i].b;
}
void Animator::setTrigger(std::string_view n) {
    if (int i = param(n, AnimatorParameterType::Trigger, "setTrigger"); i >= 0) values_[i].b = true;
}
void Animator::resetTrigger(std::string_view n) {
    if (int i = param(n, AnimatorParameterType::Trigger, "resetTrigger"); i >= 0) values_[i].b = false;
}
void Animator::setInteger(std::string_view n, int v) {
    if (int i = param(n, AnimatorParameterType::Int, "setInteger"); i >= 0) values_[i].i = v;
}
int Animator::getInteger(std::string_view n) const {
    int i = param(n, AnimatorParameterType::Int, "getInteger");
    return i >= 0 ? values_[i].i : 0;
}
void Animator::setFloat(std::string_view n, float v) {
    if (int i = param(n, AnimatorParameterType::Float, "setFloat"); i >= 0) values_[i].f = v;
}
float Animator::getFloat(std::string_view n) const {
    int i = param(n, AnimatorParameterType::Float, "getFloat");
    return i >= 0 ? values_[i].f : 0.0f;
}
bool Animator::hasParameter(std::string_view n) const { return controller_ && controller_->findParameter(n) >= 0; }

// ---------------------------------------------------------------- states

bool Animator::play(std::string_view state, float normalizedTime) {
    if (!controller_) return false;
    if (!initialised_) reset();
    int s = controller_->findState(state);
    if (s < 0) {
        Log::warnOnce("animator.play:" + controller_->name + ":" + std::string(state),
                      "Animator: no state '" + std::string(state) + "' in " + controller_->name);
        return false;
    }
    // Starts the state over even if it is already playing. The object changes only at the next
    // advance, which checks instant transitions first.
    enter(s, normalizedTime);
    return true;
}

AnimatorStateInfo Animator::currentStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const auto& st = controller_->states[state_];
    info.stateIndex = state_;
    info.name = st.name;
    info.length = static_cast<float>(stateLength());
    info.normalizedTime = static_cast<float>(time_ / stateLength());
    info.loop = st.clip && st.clip->loop;
    info.speed = static_cast<float>(stateSpeed());
    return info;
}

// Never 0, as callers divide by it. A state without a clip, or with one of no length, counts as 1
// second long.
double Animator::stateLength() const {
    const auto& st = controller_->states[state_];
    return st.clip && st.clip->length > 0 ? st.clip->length : 1.0;
}

// The factors multiply: speed 2 with a parameter at 0.5 gives 1. A negative product becomes 0, so
// the state stands still instead of running backwards.
double Animator::stateSpeed() const {
    const auto& st = controller_->states[state_];
    double s = st.speed;
    if (st.speedParameter >= 0) s *= values_[st.speedParameter].f;
    return s < 0 ? 0 : s;
}

// state_ is set first because stateLength reads it: offset 0.5 into a 2 second state gives time 1.
// fresh_ marks that events at the start time have yet to fire, and the new serial tells a running
// event loop that its state was replaced.
void Animator::enter(int state, float normalizedOffset) {
    state_ = state;
    time_ = normalizedOffset * stateLength();
    fresh_ = true;
    ++serial_;
}

// All conditions must hold, and an empty list holds. Triggers read the same flag as bools.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const Value& v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v.b;
                break;
            case ConditionMode::IfNot:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = controller_->parameters[c.parameter].type == AnimatorParameterType::Float ? v.f > c.threshold
                                                                                               : v.i > c.threshold;
                break;
            case ConditionMode::Less:
                ok = controller_->parameters[c.parameter].type == AnimatorParameterType::Float ? v.f < c.threshold
                                                                                               : v.i < c.threshold;
                break;
            case ConditionMode::Equals:
                // The threshold is a float and is rounded to the nearest integer: 2.6 compares as
                // 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::take(const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
    }
    enter(t.destination, t.offset);
}

// Any-state transitions come before the state's own, and in each list the first that holds wins.
// An any-state one without conditions is ignored, as it would otherwise be ready at every step.
const AnimatorTransition* Animator::instantTransition() const {
    for (const auto& t : controller_->anyStateTransitions) {
        if (!t.canTransitionToSelf && t.destination == state_) continue;
        if (!t.conditions.empty() && conditionsHold(t)) return &t;
    }
    for (const auto& t : controller_->states[state_].transitions) {
        if (!t.hasExitTime && conditionsHold(t)) return &t;
    }
    return nullptr;
}

// Picks the exit reached earliest between prevT and newT and puts its state time in seconds into
// crossT. On a tie the first listed wins. crossT is left alone when none is found.
const AnimatorTransition* Animator::exitTransition(double prevT, double newT, double& crossT) const {
    const auto& st = controller_->states[state_];
    const double len = stateLength();
    const bool loop = st.clip && st.clip->loop;
    const double prevN = prevT / len, newN = newT / len;
    const AnimatorTransition* best = nullptr;
    double bestN = 0;
    for (const auto& t : st.transitions) {
        if (!t.hasExitTime || !conditionsHold(t)) continue;
        double x;
        if (loop && t.exitTime < 1) {
            // Recurs in every pass: the first occurrence not yet passed.
            x = std::floor(prevN) + t.exitTime;
            // With exit time 0.75, prevN 1.3 gives x = 1.75 and prevN 1.8 gives 2.75. Standing
            // exactly on x counts only in a fresh state; otherwise the last step already reached
            // it.
            if (x < prevN || (x == prevN && !fresh_)) x += 1;
            if (x > newN) continue;
        } else {
            if (newN < t.exitTime) continue;
            // Past the exit time, a transition whose conditions hold only now is taken at the
            // current time. Loops with an exit time of 1 or more come here too.
            x = prevN > t.exitTime ? prevN : t.exitTime;
        }
        if (!best || x < bestN) {
            best = &t;
            bestN = x;
        }
    }
    if (best) crossT = bestN * len;
    return best;
}

// Takes at most one instant transition, then spends the step across the exits it reaches. With all
// speeds 1, at time 0.9 of a 1 second state with exit time 1, a step of 0.3 moves to 1.0, takes
// the exit and plays the other 0.2 in the next state. A step of 0 still samples.
void Animator::advance(float seconds) {
    if (!controller_) return;
    if (!initialised_) reset();
    if (state_ < 0) return;
    auto life = lifeToken();
    if (const AnimatorTransition* t = instantTransition()) take(*t);
    double remaining = static_cast<double>(seconds) * speed_;
    if (remaining < 0) remaining = 0;
    for (int guard = 0; guard < kMaxTransitionsPerStep; ++guard) {
        double sp = stateSpeed();
        double prevT = time_;
        double newT = time_ + remaining * sp;
        double crossT = 0;
        const AnimatorTransition* exit = exitTransition(prevT, newT, crossT);
        if (!exit) {
            moveTo(newT);
            return;
        }
        // When an event replaced the state, or disabled or destroyed the animator, the rest of the
        // step is dropped.
        if (!moveTo(crossT) || !life->alive) return;
        // Dividing by the state's speed turns state time back into step time; at speed 0 none was
        // used.
        remaining = sp > 0 ? remaining - (crossT - prevT) / sp : remaining;
        if (remaining < 0) remaining = 0;
        take(*exit);
    }
}

// Looks up targets and setters at the state's first sample. built is set even when a child is
// missing, so the search is not repeated each frame; rebind or reset starts it again.
Animator::StateBinding& Animator::binding(int state) {
    StateBinding& b = bindings_[state];
    if (b.built) return b;
    b.built = true;
    const auto& clip = controller_->states[state].clip;
    if (!clip) return b;
    auto findTarget = [this, &clip](const std::string& path) -> SceneObject* {
        SceneObject* o = path.empty() ? &object() : object().find(path);
        if (!o)
            Log::warnOnce("animator.path:" + clip->name + ":" + path,
                          "Animator on '" + object().name() + "': no child '" + path + "' for clip " + clip->name);
        return o;
    };
    for (const auto& t : clip->floatTracks) {
        if (SceneObject* o = findTarget(t.path))
            b.floats.push_back({o->ref(), AnimatedProperties::findFloat(t.property), &t.curve});
    }
    for (const auto& t : clip->spriteTracks) {
        if (SceneObject* o = findTarget(t.path))
            b.sprites.push_back({o->ref(), AnimatedProperties::findSprite(t.property), &t, nullptr});
    }
    return b;
}

void Animator::sample(double stateTime) {
    const auto& clip = controller_->states[state_].clip;
    if (!clip) return;
    double len = clip->length;
    double t = stateTime;
    if (len <= 0)
        t = 0;
    else if (clip->loop)
        t = std::fmod(stateTime, len);
    else if (t > len)
        t = len;
    const float ft = static_cast<float>(t);
    StateBinding& b = binding(state_);
    for (auto& f : b.floats) {
        if (SceneObject* o = f.target.get(); o && f.set) f.set(*o, f.curve->evaluate(ft));
    }
    for (auto& s : b.sprites) {
        SceneObject* o = s.target.get();
        if (!o || !s.set) continue;
        const auto* key = s.track->keyAt(ft);
        if (key && key->sprite.get() != s.shown) {
            s.shown = key->sprite.get();
            s.set(*o, key->sprite);
        }
    }
}

// Samples before firing, so event code finds the object at the new pose. time_ is written before
// both, since event code may call play, which sets its own time.
bool Animator::moveTo(double newT) {
    double prevT = time_;
    time_ = newT;
    const unsigned serial = serial_;
    auto life = lifeToken();  // an event may destroy this animator
    sample(newT);
    bool ok = fireEvents(prevT, newT);
    if (!life->alive) return false;
    // Must come before fresh_ is cleared: a state entered by an event has to stay fresh, or its
    // events at the start time would be lost.
    if (serial_ != serial) return false;
    fresh_ = false;
    return ok;
}

// Fires events after prevT up to and including newT, so one on the border of two steps fires once:
// an event at 0.25 fires in the step 0.2 to 0.25, not in 0.25 to 0.3. A fresh state includes its
// start, which lets an event at time 0 fire.
bool Animator::fireEvents(double prevT, double newT) {
    const auto& clip = controller_->states[state_].clip;
    if (!clip || clip->events.empty() || newT < prevT) return true;
    const double len = clip->length;
    const unsigned serial = serial_;
    auto life = lifeToken();
    auto window = [&](double lo, double hi, bool inclusive) {
        for (const auto& e : clip->events) {
            if (e.time > hi) break;
            if (e.time > lo || (inclusive && e.time == lo)) {
                // dispatch is tested first: it returns false once the animator is destroyed, and
                // the member reads after it are then skipped.
                if (!dispatch(e) || !life->alive || serial_ != serial || !isActiveAndEnabled()) return false;
            }
        }
        return true;
    };
    if (!clip->loop || len <= 0) {
        if (prevT > len && !(fresh_ && prevT == len)) return true;
        return window(prevT, newT < len ? newT : len, fresh_);
    }
    // One window per pass: with length 0.5, a step from 0.4 to 0.6 gives (0.4, 0.5] in pass 0 and
    // [0, 0.1] in pass 1. Passes after the first include their start, so an event at 0 fires again
    // in each.
    double k0 = std::floor(prevT / len), k1 = std::floor(newT / len);
    if (k1 - k0 > 64) k0 = k1 - 64;  // a huge step: the last passes are enough
    for (double k = k0; k <= k1; k += 1) {
        double base = k * len;
        double lo = prevT - base > 0 ? prevT - base : 0;
        double hi = newT - base < len ? newT - base : len;
        if (!window(lo, hi, k > k0 || fresh_)) return false;
    }
    return true;
}

// Calls the matching handlers, then the receiver components, even if a handler took the event. An
// exception is logged and the others still get their call. Returns false only when the animator
// was destroyed.
bool Animator::dispatch(const AnimationEvent& e) {
    bool taken = false;
    auto life = lifeToken();
    auto guarded = [&](auto&& fn) {
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::error("animation event '" + e.name + "' on '" + object().name() + "' threw: " + ex.what());
        } catch (...) {
            Log::error("animation event '" + e.name + "' on '" + object().name() + "' threw");
        }
    };
    // Goes by index because a handler may add another, which can move the vector's storage.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].name != e.name || !handlers_[i].fn) continue;
        EventHandler fn = handlers_[i].fn;  // the handler may remove itself
        guarded([&] { fn(e); });
        taken = true;
        if (!life->alive) return false;
    }
    SceneObject& obj = object();
    for (size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (c->isDestroying()) continue;
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) {
            // The call stands left of ||, so a receiver is still called when the event is already
            // taken.
            guarded([&] { taken = r->onAnimationEvent(e) || taken; });
            if (!life->alive) return false;
        }
    }
    if (!taken)
        Log::warnOnce("animator.event:" + object().name() + ":" + e.name,
                      "Animator on '" + object().name() + "': no one takes animation event '" + e.name + "'");
    return true;
}

int Animator::addEventHandler(std::string eventName, EventHandler handler) {
    int id = nextHandlerId_++;
    handlers_.push_back({id, std::move(eventName), std::move(handler)});
    return id;
}

// Blanks the entry instead of erasing it, so the indices of the others do not shift; dispatch
// passes over an empty fn. An unknown id changes nothing.
void Animator::removeEventHandler(int id) {
    for (auto& h : handlers_) {
        if (h.id == id) {
            h.fn = nullptr;  // dispatch may be walking the list
            h.name.clear();
        }
    }
}

}  // namespace eng
