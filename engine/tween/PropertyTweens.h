#pragma once
// Tweens of common component properties, for any component type that has the
// accessors (sprite renderers, UI graphics, canvas groups, rect transforms),
// without this module knowing those types. Bound to the component: destroying
// it ends the tween silently. Killable by target with the component's address.
//
//   colorTo(renderer, Color::clear(), 0.3f);
//   fadeTo(image, 0, 0.2f);      // colour alpha, or alpha() itself on a canvas group
//   anchorPosTo(rect, {0, 120}, 0.25f).setEase(Ease::OutBack);
#include <concepts>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

template <class C>
concept HasColor = requires(C& c, Color v) {
    { c.color() } -> std::convertible_to<Color>;
    c.setColor(v);
};
template <class C>
concept HasAlpha = requires(C& c, float v) {
    { c.alpha() } -> std::convertible_to<float>;
    c.setAlpha(v);
};
template <class C>
concept HasAnchoredPosition = requires(C& c, Vec2 v) {
    { c.anchoredPosition() } -> std::convertible_to<Vec2>;
    c.setAnchoredPosition(v);
};

template <HasColor C>
Tween colorTo(C& c, Color end, float duration) {
    Ref<C> r = c.template ref<C>();
    return Tween::to(
        r, [r] { return r ? r->color() : Color{}; },
        [r](const Color& v) {
            if (r) r->setColor(v);
        },
        end, duration);
}

// The alpha of a canvas-group-like component, else the alpha of its colour.
template <class C>
requires HasAlpha<C> || HasColor<C> Tween fadeTo(C& c, float alpha, float duration) {
    Ref<C> r = c.template ref<C>();
    if constexpr (HasAlpha<C>) {
        return Tween::to(
            r, [r] { return r ? r->alpha() : 0.0f; },
            [r](const float& v) {
                if (r) r->setAlpha(v);
            },
            alpha, duration);
    } else {
        return Tween::to(
            r, [r] { return r ? r->color().a : 0.0f; },
            [r](const float& v) {
                if (!r) return;
                Color col = r->color();
                col.a = v;
                r->setColor(col);
            },
            alpha, duration);
    }
}

template <HasAnchoredPosition C>
Tween anchorPosTo(C& c, Vec2 end, float duration) {
    Ref<C> r = c.template ref<C>();
    return Tween::to(
        r, [r] { return r ? r->anchoredPosition() : Vec2{}; },
        [r](const Vec2& v) {
            if (r) r->setAnchoredPosition(v);
        },
        end, duration);
}

}  // namespace eng
