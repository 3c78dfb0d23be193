#pragma once
// The entrance column's background: as tall as the entrances showing in it.
// Fields: rect (the column; its own rectangle when unset), verticalLayout,
// gridSizeY (height of one entrance).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class VerticalLayoutGroup;
}  // namespace eng

class HomeEntranceSize : public eng::Component {
public:
    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::VerticalLayoutGroup> verticalLayout;
    int gridSizeY = 50;

    // The height for `n` entrances (n = 0: only the padding).
    float HeightFor(int n) const;
    void UpdateSize();

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
