/*
 * Turns float samples into the bytes of a PCM WAV file in memory and writes such bytes to disk.
 * The header sizes are computed from the sample count up front, so the bytes are appended in one
 * pass.
 */
#pragma once
// Builds small PCM WAV files for audio tests.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wav_bytes {

// 16-bit (or 8-bit) PCM; `samples` interleaved in -1..1.
inline std::vector<uint8_t> pcm(const std::vector<float>& samples, int rate, int channels, int bits = 16) {
    const uint32_t bytesPer = static_cast<uint32_t>(bits / 8);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bytesPer;
    std::vector<uint8_t> out;
    auto put = [&](const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    // Numbers are copied in the host's byte order, which matches WAV only on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // 36 is the header after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's head.
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels) * bytesPer);
    u16(static_cast<uint16_t>(channels * static_cast<int>(bytesPer)));
    u16(static_cast<uint16_t>(bits));
    put("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        if (bits == 8) {
            // 8-bit WAV is unsigned around 128: -1 gives 1, 0 gives 128, 1 gives 255.
            auto v = static_cast<uint8_t>(128 + static_cast<int>(s * 127.0f));
            put(&v, 1);
        } else {
            auto v = static_cast<int16_t>(s * 32767.0f);
            put(&v, 2);
        }
    }
    return out;
}

// A mono clip of `seconds` holding `value` throughout.
inline std::vector<float> constant(float value, double seconds, int rate = 44100) {
    // Adding 0.5 rounds to the nearest frame.
    return std::vector<float>(static_cast<size_t>(seconds * rate + 0.5), value);
}

inline void write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace wav_bytes
