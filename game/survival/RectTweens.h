#pragma once
// Tweens of a user-interface rectangle's anchored position and of a
// graphic's alpha, bound to the component for liveness.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace RectTweens {

// One coordinate (0: x, 1: y) of the anchored position.
inline eng::Tween Anchor(eng::RectTransform* rect, int axis, float to, float duration) {
    eng::Ref<eng::RectTransform> r = eng::refTo(rect);
    return eng::Tween::to(
        r, [r, axis] { return r ? (axis == 0 ? r->anchoredPosition().x : r->anchoredPosition().y) : 0.0f; },
        [r, axis](float v) {
            if (!r) return;
            eng::Vec2 p = r->anchoredPosition();
            (axis == 0 ? p.x : p.y) = v;
            r->setAnchoredPosition(p);
        },
        to, duration);
}

inline eng::Tween AnchorX(eng::RectTransform* rect, float x, float duration) { return Anchor(rect, 0, x, duration); }
inline eng::Tween AnchorY(eng::RectTransform* rect, float y, float duration) { return Anchor(rect, 1, y, duration); }

inline eng::Tween Fade(eng::Graphic* graphic, float alpha, float duration) {
    eng::Ref<eng::Graphic> g = eng::refTo(graphic);
    return eng::Tween::to(
        g, [g] { return g ? g->color().a : 0.0f; },
        [g](float a) {
            if (!g) return;
            eng::Color c = g->color();
            c.a = a;
            g->setColor(c);
        },
        alpha, duration);
}

}  // namespace RectTweens
