/*
 * Loads a whole sound into memory as one float vector per channel. readSound empties the result,
 * picks a reader by file extension and passes on its verdict. The WAV reader walks the file's
 * chunks itself, while the OGG reader leaves decoding to libvorbisfile and appends block after
 * block. After a failure the result may be partly filled, so use it only when true came back.
 */
#include "content/sounds/AudioFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <vorbis/vorbisfile.h>

namespace sounds {
namespace {

// Reads a little-endian number of up to four bytes: 44 AC 00 00 in hex gives 0xAC44, or 44100. The
// caller makes sure the bytes lie inside the vector.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
    return v;
}

bool readWav(const std::filesystem::path& file, Signal& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") {
        error = "not a RIFF file";
        return false;
    }
    int channels = 0, bits = 0;
    // The RIFF tag, a size and the form type fill the first 12 bytes; from there each chunk has an
    // 8-byte header.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        size_t size = le(b, at + 4, 4);
        size_t body = at + 8;
        // A chunk that claims more than the file holds is cut to what is there, which keeps the
        // reads below in range.
        if (body + size > b.size()) size = b.size() - body;
        if (tag == "fmt " && size >= 16) {
            channels = static_cast<int>(le(b, body + 2, 2));
            out.rate = static_cast<int>(le(b, body + 4, 4));
            bits = static_cast<int>(le(b, body + 14, 2));
        } else if (tag == "data") {
            // Without an earlier "fmt " chunk both values are still 0, so the data is refused
            // here.
            if (bits != 16 || channels < 1) {
                error = "only 16-bit PCM is read";
                return false;
            }
            // An incomplete last frame is dropped: 10 bytes of stereo give 2 frames of 4 bytes.
            size_t frames = size / (2u * static_cast<size_t>(channels));
            out.channels.assign(static_cast<size_t>(channels), std::vector<float>(frames));
            for (size_t i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // The cast to int16_t brings the sign back: 0xFFFF becomes -1. Dividing by
                    // 32768 then gives -1 up to just below 1.
                    auto v = static_cast<int16_t>(
                        le(b, body + 2 * (i * static_cast<size_t>(channels) + static_cast<size_t>(c)), 2));
                    out.channels[static_cast<size_t>(c)][i] = static_cast<float>(v) / 32768.0f;
                }
            }
            return true;
        }
        // RIFF pads chunks to an even length, so a body of 5 bytes is stepped over as 6.
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

bool readOgg(const std::filesystem::path& file, Signal& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        error = "not a readable OGG Vorbis file";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels.assign(static_cast<size_t>(info->channels), {});
    int section = 0;
    for (;;) {
        float** planes = nullptr;
        // n counts samples per channel and may be less than asked for; 0 is the end. The planes
        // belong to the decoder and last only until the next call, so they are copied below.
        long n = ov_read_float(&vf, &planes, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vf);
            error = "damaged OGG data";
            return false;
        }
        for (size_t c = 0; c < out.channels.size(); ++c)
            out.channels[c].insert(out.channels[c].end(), planes[c], planes[c] + n);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace

std::vector<float> Signal::mono() const {
    std::vector<float> m(frames(), 0.0f);
    for (const auto& ch : channels) {
        // Dividing by the channel count keeps the sum within the range of the inputs. The index
        // runs over the first channel's length, hence the need for equal lengths.
        for (size_t i = 0; i < m.size(); ++i) m[i] += ch[i] / static_cast<float>(channels.size());
    }
    return m;
}

bool readSound(const std::filesystem::path& file, Signal& out, std::string& error) {
    out = {};
    std::string ext = file.extension().string();
    if (ext == ".ogg") return readOgg(file, out, error);
    if (ext == ".wav") return readWav(file, out, error);
    error = "unknown sound file type '" + ext + "'";
    return false;
}

}  // namespace sounds
