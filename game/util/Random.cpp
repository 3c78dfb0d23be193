/*
 * Produces reproducible random numbers from a four-word state that a single 64-bit seed expands
 * into. Every draw goes through NextUInt64, and the bounded ones reject part of the words, so one
 * call may consume several. Default construction takes its seed from a process-wide stream when
 * SeedDefaults has set one, otherwise from entropy. A generation counter tells long-lived
 * generators when to start again.
 */
#include "game/util/Random.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <random>
#include <stdexcept>

namespace {

// Advances the caller's counter x and returns a scrambled copy of it, so repeated calls on one
// variable form a sequence.
std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct DefaultStream {
    std::optional<std::uint64_t> state;
    unsigned generation = 0;
};

// A function-local static is built on first use, so generators constructed during static
// initialization can already rely on it.
DefaultStream& defaults() {
    static DefaultStream d;
    return d;
}

std::uint64_t defaultSeed() {
    DefaultStream& d = defaults();
    // The stored state advances by reference, so successive default generators get different
    // seeds, and their construction order decides which one each gets.
    return d.state ? splitMix64(*d.state) : Random::EntropySeed();
}

}  // namespace

Random::Random() : Random(defaultSeed()) {}

void Random::SeedDefaults(std::optional<std::uint64_t> seed) {
    defaults().state = seed;
    // Counts up even when the same seed is set again, so Shared restarts its generators for a
    // repeated run.
    ++defaults().generation;
}

unsigned Random::DefaultsGeneration() { return defaults().generation; }

Random& Random::Shared(unsigned& generation, std::optional<Random>& slot) {
    if (!slot || generation != DefaultsGeneration()) {
        // Rebuilds the generator inside the caller's slot, taking one new default seed. The slot
        // and its generation must be kept together between calls.
        slot.emplace();
        generation = DefaultsGeneration();
    }
    return *slot;
}

Random::Random(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : s_) word = splitMix64(x);
    // SplitMix64 is a bijection of its counter, so four zero outputs in a row
    // cannot happen; the all-zero state of xoshiro is unreachable.
}

std::uint64_t Random::EntropySeed() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t seed = 0;
    try {
        std::random_device rd;
        seed = (static_cast<std::uint64_t>(rd()) << 32) ^ static_cast<std::uint64_t>(rd());
    } catch (...) {
        // No entropy source: the clock and the counter below still differ per call.
    }
    std::uint64_t mix = seed ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The right side is evaluated first and also advances mix, so the XOR applies to the advanced
    // value. The counter separates calls that see equal clock and entropy values.
    mix ^= splitMix64(mix) + counter.fetch_add(1, std::memory_order_relaxed) * 0xD1B54A32D192ED03ull;
    return splitMix64(mix);
}

std::uint64_t Random::NextUInt64() {
    // xoshiro256** 1.0 (Blackman and Vigna).
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Both result and t need s_[1] as it was before the XOR steps, whose order is part of the
    // algorithm.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint32_t Random::NextUInt32() { return static_cast<std::uint32_t>(NextUInt64() >> 32); }

std::uint32_t Random::BoundedUInt32(std::uint32_t bound) {
    // Reject the lowest (2^32 mod bound) words so every residue is equally likely.
    const std::uint32_t threshold = static_cast<std::uint32_t>(0u - bound) % bound;
    for (;;) {
        const std::uint32_t x = NextUInt32();
        if (x >= threshold) return x % bound;
    }
}

std::uint64_t Random::BoundedUInt64(std::uint64_t bound) {
    const std::uint64_t threshold = (0ull - bound) % bound;
    for (;;) {
        const std::uint64_t x = NextUInt64();
        if (x >= threshold) return x % bound;
    }
}

int Random::Next() { return static_cast<int>(BoundedUInt32(static_cast<std::uint32_t>(INT_MAX))); }

int Random::Next(int maxExclusive) {
    if (maxExclusive < 0) throw std::invalid_argument("Random::Next: maxExclusive is negative");
    if (maxExclusive == 0) return 0;
    return static_cast<int>(BoundedUInt32(static_cast<std::uint32_t>(maxExclusive)));
}

int Random::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive < minInclusive) throw std::invalid_argument("Random::Next: maxExclusive < minInclusive");
    if (maxExclusive == minInclusive) return minInclusive;
    // Widening first avoids int overflow: INT_MIN to INT_MAX spans 4294967295, which still fits 32
    // unsigned bits.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + BoundedUInt32(range));
}

std::int64_t Random::NextInt64(std::int64_t minInclusive, std::int64_t maxExclusive) {
    if (maxExclusive < minInclusive) throw std::invalid_argument("Random::NextInt64: maxExclusive < minInclusive");
    if (maxExclusive == minInclusive) return minInclusive;
    // Unsigned arithmetic: the difference always fits in 64 bits without sign.
    const std::uint64_t range = static_cast<std::uint64_t>(maxExclusive) - static_cast<std::uint64_t>(minInclusive);
    // The sum may wrap and still be right: from -5 to 5 the range is 10, and a draw of 7 gives 2.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(minInclusive) + BoundedUInt64(range));
}

// A 53-bit integer converts to double exactly, so the largest result is 1 - 2^-53.
double Random::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

float Random::NextSingle() { return static_cast<float>(NextUInt64() >> 40) * 0x1.0p-24f; }
