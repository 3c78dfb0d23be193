/*
 * Builds a complete PCM WAV image in memory, header first and then the interleaved samples, and
 * writes it to disk in one go. Both writeWav() overloads pass their buffers to write(), which
 * treats mono as a list of one channel.
 */
#include "content/sounds/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace synth {
namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

int16_t quantize(float v) {
    // Clamping first keeps louder samples from wrapping round; full scale is symmetric, so -1
    // becomes -32767.
    float c = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(c * 32767.0f));
}

bool write(const std::filesystem::path& file, const std::vector<const Buffer*>& channels) {
    // The first channel sets the length: a shorter second one is padded with zeros and a longer
    // one is cut.
    const size_t frames = channels.front()->size();
    const uint16_t ch = static_cast<uint16_t>(channels.size());
    const uint32_t dataBytes = static_cast<uint32_t>(frames * ch * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts the bytes after this field: 36 of header plus the data. One second of stereo has
    // 176400 data bytes, so 176436 here.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, ch);
    put32(out, kRate);
    put32(out, kRate * ch * 2u);
    put16(out, static_cast<uint16_t>(ch * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (size_t i = 0; i < frames; ++i) {
        for (const Buffer* b : channels) {
            float v = i < b->size() ? b->s[i] : 0.0f;
            put16(out, static_cast<uint16_t>(quantize(v)));
        }
    }
    // An ofstream does not create missing folders, so they are made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const Buffer& mono) { return write(file, {&mono}); }

bool writeWav(const std::filesystem::path& file, const Buffer& left, const Buffer& right) {
    return write(file, {&left, &right});
}

}  // namespace synth
