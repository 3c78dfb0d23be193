#pragma once
// A small seedable random generator (PCG32) for effects that must replay the
// same way from a seed: shakes, particle emitters. Not for anything secret.
#include <cstdint>

namespace eng {

class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL) { reseed(seed); }

    void reseed(uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }
    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kInc;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
    // [0, 1)
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // [lo, hi]
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // [lo, hi) for whole numbers; lo when hi <= lo.
    int rangeInt(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo));
    }

private:
    static constexpr uint64_t kInc = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

}  // namespace eng
