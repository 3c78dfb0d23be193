#pragma once
// The banner that announces a new record: it swings in from the left, stays
// two seconds and leaves to the right.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace eng {
class RectTransform;
}

class HintNewRecord : public eng::Component {
public:
    eng::Ref<eng::RectTransform> rectTitle;

    void Show();
    bool IsShowing() const;

    // Fields: rectTitle (object path).
    void read(eng::FieldReader& fields) override;

private:
    eng::Sequence seq_;
};
