#pragma once
// Children in a grid of equal cells, filled row by row (startAxis
// Horizontal) or column by column, from the start corner. The number of
// columns follows the width unless fixed by the constraint; the cell block
// as a whole is aligned inside the padded area.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cell_; }
    void setCellSize(Vec2 s) { cell_ = s; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) { spacing_ = s; }
    Corner startCorner() const { return corner_; }
    void setStartCorner(Corner c) { corner_ = c; }
    Axis startAxis() const { return axis_; }
    void setStartAxis(Axis a) { axis_ = a; }
    Constraint constraint() const { return constraint_; }
    int constraintCount() const { return count_; }
    void setConstraint(Constraint c, int count = 1) {
        constraint_ = c;
        count_ = count < 1 ? 1 : count;
    }

    // Columns and rows used for n children in the current rectangle.
    struct Cells {
        int x = 0, y = 0;
    };
    Cells cellCounts(int n) const;
    Vec2 preferredSize() const override;
    void arrange() override;
    void read(FieldReader& fields) override;

private:
    Vec2 blockSize(Cells c) const;

    Vec2 cell_{100, 100};
    Vec2 spacing_{};
    Corner corner_ = Corner::UpperLeft;
    Axis axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 2;
};

}  // namespace eng
