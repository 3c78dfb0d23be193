/*
 * Scans a clip once for sudden jumps and reports their count and the worst one. It first stores
 * the second difference at each position, then running sums of its squares, so the level around a
 * position costs two lookups instead of a loop. A jump must pass both the floor and the ratio to
 * count.
 */
#include "content/sounds/ClickDetector.h"

#include <algorithm>
#include <cmath>

namespace sounds {

Clicks detectClicks(const std::vector<float>& x, int rate, bool loop, ClickRules rules) {
    Clicks out;
    const long n = static_cast<long>(x.size());
    if (n < 3 || rate <= 0) return out;
    const long window = std::max(4L, static_cast<long>(0.002 * rate));
    // A looping clip is read around its seam; a one-shot starts and ends in silence.
    auto at = [&](long i) -> double {
        // The double modulo also wraps negative positions: with n = 100, -2 reads sample 98.
        if (loop) return x[static_cast<size_t>(((i % n) + n) % n)];
        return i >= 0 && i < n ? x[static_cast<size_t>(i)] : 0.0;
    };
    // Two extra positions on each side let a one-shot's first and last samples be compared with
    // the silence around them.
    const long first = loop ? 0 : -2, last = loop ? n : n + 2;
    const long span = last - first;
    std::vector<double> jump(static_cast<size_t>(span));
    for (long i = first; i < last; ++i) jump[static_cast<size_t>(i - first)] = at(i) - 2 * at(i - 1) + at(i - 2);
    std::vector<double> cumulative(static_cast<size_t>(span) + 1, 0.0);
    for (long i = 0; i < span; ++i) {
        cumulative[static_cast<size_t>(i) + 1] =
            cumulative[static_cast<size_t>(i)] + jump[static_cast<size_t>(i)] * jump[static_cast<size_t>(i)];
    }
    auto rms = [&](long from, long to) {  // [from, to) clamped
        from = std::clamp(from, 0L, span), to = std::clamp(to, 0L, span);
        if (to <= from) return 0.0;
        return std::sqrt((cumulative[static_cast<size_t>(to)] - cumulative[static_cast<size_t>(from)]) /
                         static_cast<double>(to - from));
    };
    const double floor = rules.floor / 32768.0;
    const long merge = static_cast<long>(0.005 * rate);
    // Starts just far enough back that a jump at position 0 counts as a new click.
    long lastClick = -merge - 1;
    for (long i = 0; i < span; ++i) {
        const double j = std::fabs(jump[static_cast<size_t>(i)]);
        if (j < floor) continue;
        // Both windows leave out the two positions on either side of i, because one break shows up
        // in neighbouring differences and would raise the level it is measured against.
        const double around = std::max(rms(i - 2 - window, i - 2), rms(i + 3, i + 3 + window));
        if (j <= rules.ratio * around) continue;
        if (i - lastClick > merge) ++out.count;
        // Moves on with each jump, so a chain with gaps of at most 5 ms stays one click however
        // long it gets.
        lastClick = i;
        if (j * 32768.0 > out.worst) {
            out.worst = j * 32768.0;
            // A one-shot's jump may lie just outside the clip, so its position is clamped to a
            // real sample.
            out.worstAt = static_cast<double>(std::clamp(i + first, 0L, n - 1)) / rate;
        }
    }
    return out;
}

}  // namespace sounds
