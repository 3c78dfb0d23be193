#pragma once
// A fast 64-bit hash of bytes, for recognising content (cache keys, checksums
// of cached files). Not a cryptographic hash: it guards against damage and
// mix-ups, not against someone forging a file.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

struct ContentHash {
    // Four independent lanes over 8-byte words, so large buffers hash at
    // memory speed; the tail and the length are folded in at the end.
    static uint64_t of(const void* data, size_t size, uint64_t seed = 0);
    static uint64_t of(std::string_view bytes, uint64_t seed = 0) { return of(bytes.data(), bytes.size(), seed); }
};

}  // namespace eng
