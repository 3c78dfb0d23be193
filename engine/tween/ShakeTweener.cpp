/*
 * Shakes an object's local rotation along a path of offsets that is fixed at construction. The
 * constructor draws all random values and the segment end times, startup() records the rotation to
 * shake around, and applyAt() interpolates between neighbouring offsets. Since applyAt() draws
 * nothing, a given position yields the same rotation in either direction.
 */
#include "engine/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

ShakeTweener::ShakeTweener(Ref<SceneObject> target, float dur, float strength, int vibrato, float randomness,
                           bool fadeOut, Pcg32& random)
    : target_(std::move(target)) {
    duration = dur > 0 ? dur : 0;
    ease = Ease::Linear;
    targetToken = target_.token();
    targetId = target_.rawUnchecked();

    // Duration 0.5 with vibrato 10 gives 5 segments; the minimum of 2 leaves one swing and the
    // return.
    int n = static_cast<int>(vibrato * dur);
    if (n < 2) n = 2;
    float magnitude = std::fabs(strength);
    float clampZ = magnitude;
    const float decay = magnitude / n;

    // Segment lengths, scaled so they add up to the duration.
    std::vector<double> lengths(n);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        // With fadeOut later segments last longer: 4 segments over 1 second become 0.1, 0.2, 0.3
        // and 0.4.
        double share = (i + 1) / static_cast<double>(n);
        lengths[i] = fadeOut ? dur * share : dur / static_cast<double>(n);
        sum += lengths[i];
    }
    ends_.resize(n);
    double acc = 0;
    for (int i = 0; i < n; ++i) {
        acc += sum > 0 ? lengths[i] * (dur / sum) : 0;
        ends_[i] = acc;
    }
    if (n > 0) ends_.back() = dur;

    offsets_.assign(n, 0.0f);
    float angle = random.range(0, 360);
    // The last offset is left at 0, so the shake ends on the starting rotation.
    for (int i = 0; i < n - 1; ++i) {
        float yaw = random.range(-randomness, randomness);
        if (i > 0) angle = angle - 180 + random.range(-randomness, randomness);
        // (cos, sin, 0) * magnitude turned about the vertical axis: its depth part.
        float z = -std::cos(angle * kDeg2Rad) * magnitude * std::sin(yaw * kDeg2Rad);
        offsets_[i] = std::clamp(z, -clampZ, clampZ);
        if (fadeOut) magnitude -= decay;
        // Limits the next offset: strength 10 over 5 fading segments allows 10, 8, 6, then 4.
        clampZ = std::min(clampZ, std::max(magnitude, 0.0f));
    }
}

bool ShakeTweener::startup() {
    SceneObject* o = target_.get();
    if (!o) return false;
    start_ = o->localRotation();
    return true;
}

void ShakeTweener::applyAt(double pos, double, bool, TweenMoveMode) {
    SceneObject* o = target_.get();
    if (!o) {
        targetLost = true;
        return;
    }
    if (offsets_.empty()) return;
    size_t i = 0;
    while (i + 1 < ends_.size() && pos > ends_[i]) ++i;
    double segStart = i == 0 ? 0.0 : ends_[i - 1];
    double segLen = ends_[i] - segStart;
    float from = i == 0 ? 0.0f : offsets_[i - 1];
    float to = offsets_[i];
    float t = segLen > 0 ? static_cast<float>(clamp01(static_cast<float>((pos - segStart) / segLen))) : 1.0f;
    // Forces the final offset at the end, whatever rounding did to the segment search.
    if (pos >= duration) t = 1.0f, to = offsets_.back();
    o->setLocalRotation(start_ + from + (to - from) * t);
}

}  // namespace eng
