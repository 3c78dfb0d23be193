#pragma once
// A handle to a tween: a change of a value over time, a shake or a sequence.
// Handles are cheap to copy; a default-constructed handle is "none" and every
// call on it does nothing. Setters chain: they only take effect before the
// tween first plays (and not at all on a tween nested in a sequence).
//
//   Tween::to([&]{ return v; }, [&](float x){ v = x; }, 10.0f, 1.0f)
//       .setTarget(obj.ref()).setEase(Ease::OutBack).onComplete([]{ ... });
//
// Defaults: ease OutQuad, one loop, autoKill, scaled time.
// A target binds the tween to an object's life: when the target dies the
// tween is killed silently (no callbacks) before it touches the target again.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenerCore.h"

namespace eng {

class AnimationCurve;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // A tween of any value with a getter and a setter (float, Vec2, Vec3, Color).
    template <class T, class G, class S>
    static Tween to(G&& getter, S&& setter, T end, float duration) {
        static_assert(
            std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>,
            "tweens run on float, Vec2, Vec3 or Color");
        auto core = std::make_shared<TweenerCore<T>>(std::forward<G>(getter), std::forward<S>(setter), end, duration);
        return adopt(std::move(core));
    }
    // The same, bound to `target` for liveness.
    template <class T, class U, class G, class S>
    static Tween to(const Ref<U>& target, G&& getter, S&& setter, T end, float duration) {
        Tween t = to(std::forward<G>(getter), std::forward<S>(setter), end, duration);
        t.setTarget(target);
        return t;
    }
    // Registers a core made elsewhere (shakes, sequences) with the current world's tween system.
    static Tween adopt(std::shared_ptr<TweenCore> core);

    // ---- settings
    Tween& setEase(Ease ease);
    Tween& setEase(Ease ease, float overshootOrAmplitude);
    Tween& setEase(Ease ease, float amplitude, float period);
    Tween& setEase(const AnimationCurve& curve);  // curve over [0, 1] of the duration
    Tween& setDelay(float seconds);
    // loops: -1 = forever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled time (runs while the time scale is 0).
    Tween& setUpdate(bool ignoreTimeScale);
    Tween& setAutoKill(bool on);
    // The end value is an offset from the value at the start.
    Tween& setRelative(bool on = true);
    Tween& setTimeScale(float scale);
    template <class U>
    Tween& setTarget(const Ref<U>& target) {
        return setTargetToken(target.token(), target.rawUnchecked());
    }
    Tween& setTargetToken(std::shared_ptr<LifeToken> token, const void* id);

    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);  // after each loop
    Tween& onComplete(std::function<void()> fn);
    Tween& onKill(std::function<void()> fn);

    // ---- control (nested tweens are driven by their sequence and ignore these)
    // Leaves the value where it is, no OnComplete. complete: completes first.
    void kill(bool complete = false);
    // Jumps to the end and fires OnComplete; endless loops ignore it.
    // withCallbacks also fires the callbacks a sequence passes on the way.
    void complete(bool withCallbacks = false);
    void pause();
    void play();
    void togglePause();
    // Back to the start (values too) and paused.
    void rewind();
    // Back to the start and playing; the delay runs again.
    void restart();

    // ---- queries
    bool valid() const { return core_ != nullptr; }
    explicit operator bool() const { return isActive(); }
    // Not killed (a completed tween without autoKill stays active).
    bool isActive() const;
    // Active, not paused and not complete.
    bool isPlaying() const;
    bool isComplete() const;
    bool isNested() const { return core_ && core_->nested(); }
    // Seconds played since the delay, over all loops.
    float elapsed() const;
    float duration(bool includeLoops = true) const;
    int completedLoops() const;

    TweenCore* core() const { return core_.get(); }
    const std::shared_ptr<TweenCore>& shared() const { return core_; }
    bool operator==(const Tween& o) const { return core_ == o.core_; }

private:
    bool settable() const;

    std::shared_ptr<TweenCore> core_;
};

}  // namespace eng
