/*
 * Finds the two keys around a time and blends them into a value. The lookup is a binary search, so
 * the keys must stay sorted by time: setKeys sorts the whole list and addKey inserts in place. The
 * static builders only choose keys and tangents and end in setKeys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) { setKeys(std::move(keys)); }

void AnimationCurve::setKeys(std::vector<CurveKey> keys) {
    keys_ = std::move(keys);
    // Stable, so keys sharing a time keep the order they came in; addKey matches this by inserting
    // after its equals.
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({CurveKey{t0, v0, 0, slope}, CurveKey{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({CurveKey{t0, value}, CurveKey{t1, value}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({CurveKey{t0, v0}, CurveKey{t1, v1}});
}

size_t AnimationCurve::addKey(CurveKey k) {
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), k.time, [](float t, const CurveKey& key) { return t < key.time; });
    size_t idx = static_cast<size_t>(it - keys_.begin());
    keys_.insert(it, k);
    return idx;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // First key strictly after `time`; the segment is [hi-1, hi].
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& key) { return t < key.time; });
    // The end checks above leave only times strictly inside the key range, so both neighbours
    // exist.
    const CurveKey& k1 = *it;
    const CurveKey& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    float t = (time - k0.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    // Tangents are per second while t runs from 0 to 1, hence the scaling by dt. Flat keys (0, 0)
    // and (1, 10) at time 0.25 give h01 = 0.15625 and the value 1.5625.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

float AnimationCurve::maxKeyValue() const {
    if (keys_.empty()) return 0.0f;
    float m = keys_.front().value;
    for (auto& k : keys_) m = std::max(m, k.value);
    return m;
}

float AnimationCurve::minKeyValue() const {
    if (keys_.empty()) return 0.0f;
    float m = keys_.front().value;
    for (auto& k : keys_) m = std::min(m, k.value);
    return m;
}

bool AnimationCurve::operator==(const AnimationCurve& o) const { return keys_ == o.keys_; }

}  // namespace eng
