/*
 * Sizes and places children in a grid of equal cells. cellCounts() settles columns and rows,
 * blockSize() turns them into a size, and both preferredSize() and arrange() build on these two,
 * so measuring and placing agree as long as the rectangle and children stay the same.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

GridLayoutGroup::Cells GridLayoutGroup::cellCounts(int n) const {
    if (n <= 0) return {};
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    auto fitting = [](float room, float cell, float gap) {
        // n cells have only n - 1 gaps, so one gap is added to the room: 320 wide with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being rounded
        // down, and at least 1 keeps the divisions below valid.
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    int cols = 0, rows = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            cols = count_;
            break;
        case Constraint::FixedRowCount:
            rows = count_;
            break;
        case Constraint::Flexible:
            if (axis_ == Axis::Horizontal)
                cols = fitting(r.w - padding_.left - padding_.right, cell_.x, spacing_.x);
            else
                rows = fitting(r.h - padding_.top - padding_.bottom, cell_.y, spacing_.y);
            break;
    }
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    // The switch sets just one of the two; the other follows, rounded up: 7 children in 3 columns
    // need 3 rows.
    if (cols > 0)
        rows = ceilDiv(n, cols);
    else
        cols = ceilDiv(n, rows);
    // Along the start axis a short list uses only the cells it fills.
    if (axis_ == Axis::Horizontal) {
        // Two children where five columns fit use 2 columns, so alignment sees the filled width.
        // Rows are then counted again to match the fill order: 4 children with 3 fixed rows get 2
        // columns and 2 rows.
        cols = std::min(cols, n);
        rows = ceilDiv(n, cols);
    } else {
        rows = std::min(rows, n);
        cols = ceilDiv(n, rows);
    }
    return {cols, rows};
}

Vec2 GridLayoutGroup::blockSize(Cells c) const {
    return {c.x * cell_.x + std::max(0, c.x - 1) * spacing_.x, c.y * cell_.y + std::max(0, c.y - 1) * spacing_.y};
}

Vec2 GridLayoutGroup::preferredSize() const {
    // A flexible grid counts its cells from the current rectangle, so its preferred size depends
    // on the size it has now.
    Vec2 b = blockSize(cellCounts(static_cast<int>(layoutChildren().size())));
    return {b.x + padding_.left + padding_.right, b.y + padding_.top + padding_.bottom};
}

void GridLayoutGroup::arrange() {
    auto kids = layoutChildren();
    const int n = static_cast<int>(kids.size());
    // With no children the counts are zero, and the loop's divisions rely on them being positive.
    if (n == 0) return;
    Cells c = cellCounts(n);
    Vec2 start = alignedStart(blockSize(c));
    const bool fromRight = corner_ == Corner::UpperRight || corner_ == Corner::LowerRight;
    const bool fromBottom = corner_ == Corner::LowerLeft || corner_ == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int px = axis_ == Axis::Horizontal ? i % c.x : i / c.y;
        int py = axis_ == Axis::Horizontal ? i / c.x : i % c.y;
        // The fill order stays the same and only the position is mirrored: in 3 columns, child 3
        // has column 0, which becomes 2 from the right.
        if (fromRight) px = c.x - 1 - px;
        if (fromBottom) py = c.y - 1 - py;
        place(*kids[i], start.x + px * (cell_.x + spacing_.x), start.y + py * (cell_.y + spacing_.y), cell_.x, cell_.y);
    }
}

void GridLayoutGroup::read(FieldReader& f) {
    LayoutGroup::read(f);
    f.read("cellSize", cell_);
    f.read("spacing", spacing_);
    f.readEnum("startCorner", corner_);
    f.readEnum("startAxis", axis_);
    f.readEnum("constraint", constraint_);
    // Kept at 1 or more, as in setConstraint(), because cellCounts() divides by it.
    if (f.read("constraintCount", count_) && count_ < 1) count_ = 1;
}

}  // namespace eng
