#pragma once
// File decoders behind AudioClip: WAV through SDL, OGG Vorbis through
// libvorbisfile, both converted to float at AudioClip::kMixRate with one or
// two channels (more are mixed down to two).
#include <cstddef>
#include <string>
#include <vector>

namespace eng::audio_decode {

struct Pcm {
    std::vector<float> samples;  // interleaved
    int sampleRate = 0;
    int channels = 0;
};

// False with a reason in `error` when the data is not a readable file of that kind.
bool decodeWav(const void* data, size_t size, Pcm& out, std::string& error);
bool decodeOgg(const void* data, size_t size, Pcm& out, std::string& error);

// Converts interleaved samples of any SDL audio format to the mix format.
bool toMixFormat(const void* data, size_t bytes, unsigned short sdlFormat, int channels, int rate, Pcm& out,
                 std::string& error);

}  // namespace eng::audio_decode
