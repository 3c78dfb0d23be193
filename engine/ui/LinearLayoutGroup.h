#pragma once
// Children in one row or one column with spacing between them. Along the
// other axis each child is aligned, or stretched to the padded width/height
// when the group controls and expands that size. Along the main axis a
// controlled, expanded size shares the room equally.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    bool childControlWidth() const { return controlW_; }
    bool childControlHeight() const { return controlH_; }
    bool childForceExpandWidth() const { return expandW_; }
    bool childForceExpandHeight() const { return expandH_; }
    void setChildControl(bool width, bool height) {
        controlW_ = width;
        controlH_ = height;
    }
    void setChildForceExpand(bool width, bool height) {
        expandW_ = width;
        expandH_ = height;
    }

    Vec2 preferredSize() const override;
    void arrange() override;
    void read(FieldReader& fields) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    // The size each child gets before placing (w, h).
    std::vector<Vec2> childSizes(const std::vector<RectTransform*>& kids) const;

    bool vertical_;
    float spacing_ = 0;
    bool controlW_ = false, controlH_ = false;
    bool expandW_ = false, expandH_ = false;
};

}  // namespace eng
