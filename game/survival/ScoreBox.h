#pragma once
// The gift box of the survival run: how many score gifts this run has reached
// beyond the stored best ("x1", "x2"), with a jump each time one more is
// reached; hidden while none is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class ScoreBox : public eng::Component {
public:
    eng::Ref<eng::RectTransform> img;  // the box, which jumps
    eng::Ref<eng::Text> text;
    int currentCount = 0;  // gifts shown so far in this run

    void SetValue(int currentScore);
    void Show();
    void Hide();
    void SetJump(bool isActive);
    bool IsShown() const { return object().activeSelf(); }
    bool IsJumping() const { return seq_.isActive(); }

    // Fields: img, text (object paths).
    void read(eng::FieldReader& fields) override;

private:
    eng::Sequence seq_;
};
