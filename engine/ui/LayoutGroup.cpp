/*
 * Gives layout groups their shared parts: picking the children that take part, pinning one at an
 * offset, and sizing the group to its content. rebuild() calls fit() before arrange(), because
 * arranging measures the group's own rectangle. Subclasses supply preferredSize() and arrange(),
 * and use place() and alignedStart() to do the latter.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* LayoutGroup::rectTransform() const { return getComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : object().children()) {
        if (!child->activeSelf() || child->isDestroying()) continue;
        if (auto* rt = RectTransform::of(*child)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::place(RectTransform& child, float x, float y, float w, float h) const {
    Vec2 pv = child.pivot();
    // The setters re-apply the layout even for equal values, so each is skipped when nothing
    // changes. Both anchors on one point make sizeDelta the child's size.
    if (child.anchorMin() != Vec2{0, 1} || child.anchorMax() != Vec2{0, 1}) child.setAnchors({0, 1}, {0, 1});
    if (child.sizeDelta() != Vec2{w, h}) child.setSizeDelta({w, h});
    // The pivot's place, negated because canvas y runs up: y 10, height 40 and pivot y 0.5 give
    // -30.
    Vec2 p{x + w * pv.x, -(y + h * (1 - pv.y))};
    if (child.anchoredPosition() != p) child.setAnchoredPosition(p);
}

// Content larger than the padded area leaves a negative remainder: 140 in 100, centred, starts 20
// before the padding's edge and spills out equally on both sides.
Vec2 LayoutGroup::alignedStart(Vec2 content) const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    float innerW = r.w - padding_.left - padding_.right;
    float innerH = r.h - padding_.top - padding_.bottom;
    Vec2 f = anchorFraction(alignment_);
    // f.y is 1 at the top: the start measured downwards from the top edge.
    return {padding_.left + (innerW - content.x) * f.x, padding_.top + (innerH - content.y) * (1 - f.y)};
}

void LayoutGroup::fit() {
    if (!fitWidth_ && !fitHeight_) return;
    auto* rt = rectTransform();
    if (!rt) return;
    Vec2 want = preferredSize();
    Vec2 size = rt->size();
    if (fitWidth_) size.x = want.x;
    if (fitHeight_) size.y = want.y;
    if (size != rt->size()) rt->setSize(size);
}

void LayoutGroup::rebuild() {
    fit();
    arrange();
}

void LayoutGroup::fitTree(SceneObject& root) {
    if (!anyLive()) return;
    // Children are fitted before the groups on root itself, because a parent's preferred size is
    // built from its children's sizes. An inactive child is skipped with its whole subtree.
    for (const auto& child : root.children()) {
        if (child->activeSelf()) fitTree(*child);
    }
    for (auto* g : root.getComponents<LayoutGroup>()) {
        if (g->isActiveAndEnabled()) g->fit();
    }
}

void LayoutGroup::read(FieldReader& f) {
    nlohmann::json pad;
    if (f.readJson("padding", pad)) {
        // [left, right, top, bottom] or {"left":..}
        auto num = [](const nlohmann::json& v) { return v.is_number(); };
        if (pad.is_array() && pad.size() == 4 && std::all_of(pad.begin(), pad.end(), num)) {
            padding_ = {pad[0].get<float>(), pad[1].get<float>(), pad[2].get<float>(), pad[3].get<float>()};
        } else if (pad.is_object() && std::all_of(pad.begin(), pad.end(), num)) {
            // Sides absent from the object become 0 and do not keep their earlier value. The
            // number check above matters, since value() throws on a value of another type.
            padding_.left = pad.value("left", 0.0f);
            padding_.right = pad.value("right", 0.0f);
            padding_.top = pad.value("top", 0.0f);
            padding_.bottom = pad.value("bottom", 0.0f);
        } else {
            f.error("field 'padding': expected [left, right, top, bottom]");
        }
    }
    f.readEnum("childAlignment", alignment_);
    f.read("fitWidth", fitWidth_);
    f.read("fitHeight", fitHeight_);
}

}  // namespace eng
