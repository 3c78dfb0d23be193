/*
 * Lays children out along one axis and aligns or stretches them across the other. childSizes()
 * decides the sizes for both preferredSize() and arrange(), so measuring and placing agree.
 * arrange() then aligns the run of children as one block and walks a cursor along it, handing each
 * child to place(). The same code serves rows and columns, with vertical_ choosing the main axis.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace eng {

std::vector<Vec2> LinearLayoutGroup::childSizes(const std::vector<RectTransform*>& kids) const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const float innerW = r.w - padding_.left - padding_.right;
    const float innerH = r.h - padding_.top - padding_.bottom;
    const size_t n = kids.size();
    std::vector<Vec2> sizes;
    sizes.reserve(n);
    for (auto* k : kids) sizes.push_back(k->size());
    // Must come before n - 1, which would wrap round for an unsigned zero.
    if (n == 0) return sizes;
    const float gaps = spacing_ * static_cast<float>(n - 1);
    for (auto& s : sizes) {
        if (vertical_) {
            if (controlW_ && expandW_) s.x = innerW;
            // Four children in 330 with spacing 10 get (330 - 30) / 4 = 75 each. When the gaps
            // alone exceed the room, the share stops at 0 instead of going negative.
            if (controlH_ && expandH_) s.y = std::max(0.0f, (innerH - gaps) / static_cast<float>(n));
        } else {
            if (controlH_ && expandH_) s.y = innerH;
            if (controlW_ && expandW_) s.x = std::max(0.0f, (innerW - gaps) / static_cast<float>(n));
        }
    }
    return sizes;
}

Vec2 LinearLayoutGroup::preferredSize() const {
    auto kids = layoutChildren();
    auto sizes = childSizes(kids);
    float along = 0, across = 0;
    // Lengths add up along the main axis and the largest counts across it: a column of 100x20 and
    // 80x30 with spacing 5 needs 100x55 before padding. Children that share the main axis add up
    // to the group's current length, unless clamped at 0, so fitting does not shrink that axis.
    for (const auto& s : sizes) {
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    if (!sizes.empty()) along += spacing_ * static_cast<float>(sizes.size() - 1);
    float padX = padding_.left + padding_.right, padY = padding_.top + padding_.bottom;
    return vertical_ ? Vec2{across + padX, along + padY} : Vec2{along + padX, across + padY};
}

void LinearLayoutGroup::arrange() {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    auto sizes = childSizes(kids);
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const float innerW = r.w - padding_.left - padding_.right;
    const float innerH = r.h - padding_.top - padding_.bottom;
    float total = spacing_ * static_cast<float>(kids.size() - 1);
    for (const auto& s : sizes) total += vertical_ ? s.y : s.x;
    Vec2 f = anchorFraction(alignment_);
    // The cross axis passes the full inner extent, which leaves no remainder there; the loop
    // aligns each child across on its own.
    Vec2 start = alignedStart(vertical_ ? Vec2{innerW, total} : Vec2{total, innerH});
    float cursor = vertical_ ? start.y : start.x;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        if (vertical_) {
            float x = padding_.left + (innerW - s.x) * f.x;
            place(*kids[i], x, cursor, s.x, s.y);
            // Moves on by the size just placed plus one gap, measured downwards from the group's
            // top.
            cursor += s.y + spacing_;
        } else {
            float y = padding_.top + (innerH - s.y) * (1 - f.y);
            place(*kids[i], cursor, y, s.x, s.y);
            cursor += s.x + spacing_;
        }
    }
}

void LinearLayoutGroup::read(FieldReader& f) {
    LayoutGroup::read(f);
    f.read("spacing", spacing_);
    f.read("childControlWidth", controlW_);
    f.read("childControlHeight", controlH_);
    f.read("childForceExpandWidth", expandW_);
    f.read("childForceExpandHeight", expandH_);
}

}  // namespace eng
