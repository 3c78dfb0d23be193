#pragma once
// A tween of one value read and written through a getter and a setter. The
// start value is read when the tween first plays (after its delay, or when a
// sequence reaches it), so tweens appended one after another continue from
// where the previous one left the value.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace eng {

inline float tweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 tweenLerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 tweenLerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color tweenLerp(Color a, Color b, float t) { return Color::lerp(a, b, t); }
inline float tweenAdd(float a, float b) { return a + b; }
inline Vec2 tweenAdd(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 tweenAdd(Vec3 a, Vec3 b) { return a + b; }
inline Color tweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T>
class TweenerCore : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    TweenerCore(Getter g, Setter s, T endValue, float dur) : getter(std::move(g)), setter(std::move(s)), end(endValue) {
        duration = dur < 0 ? 0 : dur;
    }

    Getter getter;
    Setter setter;
    T start{};
    T end{};
    // Adjusts start/end once they are known (shortest-way rotations).
    std::function<void(T& start, T& end)> fixValues;

protected:
    bool startup() override {
        if (targetToken && !targetToken->alive) return false;
        start = getter();
        if (relative) end = tweenAdd(start, end);
        if (fixValues) fixValues(start, end);
        return true;
    }
    void applyAt(double pos, double, bool, TweenMoveMode) override {
        if (targetToken && !targetToken->alive) {
            targetLost = true;
            return;
        }
        setter(tweenLerp(start, end, easedAt(pos)));
    }
};

}  // namespace eng
