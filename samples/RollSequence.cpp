/*
 * Builds one endless tween sequence from two legs, out and back, when the component starts. Field
 * values are read into the tweens at that point, so read must come first. The leg callback
 * captures this, which is why onDestroy kills the sequence.
 */
#include "samples/RollSequence.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_COMPONENT(RollSequence);

void RollSequence::read(eng::FieldReader& f) {
    f.read("offset", offset_);
    f.read("duration", duration_);
    f.read("rest", rest_);
    f.read("radius", radius_);
    if (duration_ < 0.05f) duration_ = 0.05f;
    if (rest_ < 0) rest_ = 0;
    // The radius divides the offset in onStart, so it must stay above zero.
    if (radius_ < 0.01f) radius_ = 0.01f;
}

void RollSequence::appendLeg(eng::Vec3 to, float turn) {
    eng::SceneObject& o = object();
    const eng::Vec3 scale = o.localScale();
    const float squash = 0.14f;
    // With the defaults a leg takes 1.2 + 0.14 + 0.28 + 0.3 = 1.92 s; it is counted after the
    // rebound, before the rest.
    sequence_.append(eng::localMoveTo(o, to, duration_).setEase(eng::Ease::InOutQuad))
        .join(eng::localRotateTo(o, turn, duration_, eng::RotateMode::FastBeyond360).setEase(eng::Ease::InOutQuad))
        .append(eng::scaleTo(o, {scale.x * 1.2f, scale.y * 0.8f, scale.z}, squash).setEase(eng::Ease::OutQuad))
        .append(eng::scaleTo(o, scale, squash * 2).setEase(eng::Ease::OutBack))
        .appendCallback([this] { ++legs_; })
        .appendInterval(rest_);
}

void RollSequence::onStart() {
    eng::SceneObject& o = object();
    const eng::Vec3 from = o.localPosition();
    const eng::Vec3 to = from + eng::Vec3{offset_.x, offset_.y, 0};
    // Rolling to the right turns clockwise: one radian per radius travelled.
    const float turn = -offset_.x / radius_ * eng::kRad2Deg;
    const float start = o.localRotation();
    sequence_ = eng::Sequence::create();
    // Offset 3 and radius 0.4 turn 7.5 radians, about -430 degrees, hence FastBeyond360.
    appendLeg(to, start + turn);
    // Returns to the absolute starting pose, so repeated loops add no drift.
    appendLeg(from, start);
    sequence_.setLoops(-1).setTarget(o.ref());
}
