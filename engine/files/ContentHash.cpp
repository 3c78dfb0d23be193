/*
 * Reduces a byte range and a seed to 64 bits: whole 32-byte blocks run through four lanes, which
 * are merged before the leftover words and then the leftover bytes are mixed in. The constants,
 * rotations, order of steps and the machine's byte order (through load64) all shape the result, so
 * changing one of them makes stored hashes stop matching.
 */
#include "engine/files/ContentHash.h"

#include <cstring>

namespace eng {
namespace {

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kP3 = 0x165667B19E3779F9ull;

// r must stay within 1 to 63, since shifting a 64-bit value by 64 is undefined.
uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

uint64_t round(uint64_t acc, uint64_t word) {
    acc += word * kP2;
    acc = rotl(acc, 31);
    return acc * kP1;
}

// memcpy allows any alignment, which a cast to uint64_t* would not.
uint64_t load64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

uint64_t avalanche(uint64_t h) {
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

}  // namespace

uint64_t ContentHash::of(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    uint64_t h;
    // For 45 bytes, one block goes through the lanes, then one 8-byte word and 5 single bytes
    // follow. Shorter input, empty included, skips the lanes.
    if (size >= 32) {
        uint64_t v1 = seed + kP1 + kP2, v2 = seed + kP2, v3 = seed, v4 = seed - kP1;
        for (; p + 32 <= end; p += 32) {
            v1 = round(v1, load64(p));
            v2 = round(v2, load64(p + 8));
            v3 = round(v3, load64(p + 16));
            v4 = round(v4, load64(p + 24));
        }
        h = rotl(v1, 1) + rotl(v2, 7) + rotl(v3, 12) + rotl(v4, 18);
        for (uint64_t v : {v1, v2, v3, v4}) h = (h ^ round(0, v)) * kP1 + kP3;
    } else {
        h = seed + kP3;
    }
    h += static_cast<uint64_t>(size);
    for (; p + 8 <= end; p += 8) h = rotl(h ^ round(0, load64(p)), 27) * kP1 + kP2;
    for (; p < end; ++p) h = rotl(h ^ (*p * kP3), 11) * kP1;
    return avalanche(h);
}

}  // namespace eng
