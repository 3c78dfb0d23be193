#pragma once
// Seedable uniform random generator with the draws that the game's helpers use:
// Next() in 0…int max−1, Next(n) in 0…n−1, Next(lo, hi) in lo…hi−1,
// NextDouble()/NextSingle() in [0, 1).
//
// The algorithm is fixed so that one seed gives the same draws on every
// platform and compiler: SplitMix64 expands the seed into the state of
// xoshiro256**; bounded integers come from 32/64-bit words by modulo with
// rejection of the biased low band (unbiased, integer arithmetic only); floats
// take the top 53 (double) or 24 (float) bits of a word. No std distribution is
// involved, so the standard library's choice of algorithms does not matter.
//
// A default-constructed generator is seeded from entropy (std::random_device,
// mixed with the clock and a process-wide counter), so two fresh generators do
// not repeat each other. This is the "no generator given" case of the helpers.
// While a run is on, SeedDefaults() makes those fresh generators draw their
// seeds from one seeded stream instead, so the run replays exactly.
#include <cstdint>
#include <optional>

class Random {
public:
    // Entropy-seeded.
    Random();
    // Deterministic: the same seed always gives the same sequence.
    explicit Random(std::uint64_t seed);

    // 0 … 2147483646 (int max exclusive).
    int Next();
    // 0 … maxExclusive−1; 0 when maxExclusive is 0 (no draw). Throws
    // std::invalid_argument when maxExclusive < 0.
    int Next(int maxExclusive);
    // minInclusive … maxExclusive−1; minInclusive when the two are equal (no
    // draw). Throws std::invalid_argument when maxExclusive < minInclusive.
    int Next(int minInclusive, int maxExclusive);
    // The same over 64-bit bounds.
    std::int64_t NextInt64(std::int64_t minInclusive, std::int64_t maxExclusive);
    // [0, 1) with 53 random bits.
    double NextDouble();
    // [0, 1) with 24 random bits (never rounds up to 1).
    float NextSingle();

    // Raw words.
    std::uint64_t NextUInt64();
    std::uint32_t NextUInt32();  // the upper half of NextUInt64()

    // A fresh seed from entropy; what the default constructor uses.
    static std::uint64_t EntropySeed();

    // From now on default-constructed generators take their seeds from a
    // stream started at `seed`; nullopt goes back to entropy.
    static void SeedDefaults(std::optional<std::uint64_t> seed);
    // Changes with every SeedDefaults call: long-lived generators made by
    // default compare it and start again from the stream.
    static unsigned DefaultsGeneration();
    // A long-lived default generator that follows SeedDefaults.
    static Random& Shared(unsigned& generation, std::optional<Random>& slot);

    // The generator a helper should draw from: the caller's when given,
    // otherwise a fresh entropy-seeded one owned by this object.
    class OrFresh;

private:
    std::uint32_t BoundedUInt32(std::uint32_t bound);  // 0 … bound−1, bound > 0
    std::uint64_t BoundedUInt64(std::uint64_t bound);  // 0 … bound−1, bound > 0

    std::uint64_t s_[4];
};

class Random::OrFresh {
public:
    explicit OrFresh(Random* given) : r_(given) {
        if (!r_) r_ = &own_.emplace();
    }
    OrFresh(const OrFresh&) = delete;
    OrFresh& operator=(const OrFresh&) = delete;
    Random& operator*() const { return *r_; }
    Random* operator->() const { return r_; }

private:
    std::optional<Random> own_;
    Random* r_;
};
