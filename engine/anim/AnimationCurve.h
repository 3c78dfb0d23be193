#pragma once
// A curve of value over time given by keys with tangents, evaluated as a cubic
// Hermite spline between neighbouring keys. Before the first key and after the
// last the end values hold. A key whose out tangent (or the next key's in
// tangent) is infinite steps: the value stays until the next key.
#include <cstddef>
#include <limits>
#include <vector>

namespace eng {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key (value per second)
    float outTangent = 0;  // slope leaving this key

    constexpr CurveKey() = default;
    constexpr CurveKey(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    static constexpr float kStepped = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    // Keys in any order; kept sorted by time.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // The same value over [t0, t1].
    static AnimationCurve constant(float t0, float t1, float value);
    // Flat tangents at both ends (smooth start and stop).
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    // 0 for a curve without keys.
    float evaluate(float time) const;

    const std::vector<CurveKey>& keys() const { return keys_; }
    size_t length() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    // Inserts by time; returns the key's index.
    size_t addKey(CurveKey k);
    size_t addKey(float time, float value) { return addKey(CurveKey{time, value}); }
    void setKeys(std::vector<CurveKey> keys);
    void clear() { keys_.clear(); }

    // Time of the first and last key (0 when empty).
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Largest / smallest key value (0 when empty); the curve itself may
    // overshoot between keys when tangents are steep.
    float maxKeyValue() const;
    float minKeyValue() const;

    bool operator==(const AnimationCurve&) const;

private:
    std::vector<CurveKey> keys_;  // sorted by time
};

inline bool operator==(const CurveKey& a, const CurveKey& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}

}  // namespace eng
