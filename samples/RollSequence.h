#pragma once
// Rolls its object along `offset` and back forever, one tween sequence: a
// move with a joined turn (as a ball of `radius` would roll), a squash and
// a rebound at each end, a rest, and a callback that counts the legs.
//
// Fields: offset [x, y] (world units), duration (seconds per leg), rest, radius.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class RollSequence : public eng::Component {
public:
    eng::Vec2 offset() const { return offset_; }
    float legDuration() const { return duration_; }
    // Legs finished so far (there and back are two).
    int legs() const { return legs_; }
    const eng::Sequence& sequence() const { return sequence_; }

    void read(eng::FieldReader& fields) override;
    void onStart() override;
    void onDestroy() override { sequence_.kill(); }

private:
    void appendLeg(eng::Vec3 to, float turn);

    eng::Vec2 offset_{3, 0};
    float duration_ = 1.2f;
    float rest_ = 0.3f;
    float radius_ = 0.4f;
    int legs_ = 0;
    eng::Sequence sequence_;
};
