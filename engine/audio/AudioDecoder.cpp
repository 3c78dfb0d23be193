/*
 * Turns WAV and OGG bytes into the one sample format the mixer uses. decodeWav() lets SDL unpack
 * the file and decodeOgg() gathers float pieces from an OggReader; both then pass their
 * interleaved samples through toMixFormat(), which sets the rate, the sample type and the channel
 * count. `out` is filled only on success, and failures leave a reason in `error`.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_rwops.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggReader.h"

namespace eng::audio_decode {

bool toMixFormat(const void* data, size_t bytes, unsigned short sdlFormat, int channels, int rate, Pcm& out,
                 std::string& error) {
    if (channels < 1 || channels > 8 || rate <= 0) {
        error = "bad channel count or sample rate";
        return false;
    }
    const int outChannels = std::min(channels, 2);
    // One whole-buffer conversion: unlike a stream, it keeps the resampler's tail.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sdlFormat, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                          static_cast<Uint8>(outChannels), AudioClip::kMixRate) < 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * static_cast<size_t>(channels);
    // SDL converts whole frames only. With 16-bit stereo a frame is 4 bytes, so 4103 bytes are cut
    // to 4100.
    bytes -= bytes % frameBytes;
    // SDL holds lengths as int and the buffer grows by len_mult, so the product is bounded before
    // it is formed.
    if (bytes > static_cast<size_t>(INT32_MAX / std::max(1, cvt.len_mult))) {
        error = "audio data too long";
        return false;
    }
    // The conversion works in place, so the buffer has room for its largest stage, not just the
    // input. At least one byte keeps the pointer valid for empty audio.
    std::vector<Uint8> buf(std::max<size_t>(bytes * static_cast<size_t>(cvt.len_mult), 1));
    if (bytes) std::memcpy(buf.data(), data, bytes);
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && bytes && SDL_ConvertAudio(&cvt) != 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    // Input already in the mix format needs no conversion and is copied through at its own length;
    // otherwise len_cvt tells how much of the buffer holds the result.
    const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    std::vector<float> samples(outBytes / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), buf.data(), samples.size() * sizeof(float));
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(outChannels));
    out.samples = std::move(samples);
    out.sampleRate = AudioClip::kMixRate;
    out.channels = outChannels;
    return true;
}

bool decodeWav(const void* data, size_t size, Pcm& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close `rw` itself, on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = std::string("not a readable WAV: ") + SDL_GetError();
        return false;
    }
    bool ok = toMixFormat(buf, len, spec.format, spec.channels, spec.freq, out, error);
    // toMixFormat() has copied what it needs, so SDL's buffer is freed whether or not it
    // succeeded.
    SDL_FreeWAV(buf);
    return ok;
}

bool decodeOgg(const void* data, size_t size, Pcm& out, std::string& error) {
    OggReader reader;
    if (size > static_cast<size_t>(INT32_MAX) || !reader.open(SDL_RWFromConstMem(data, static_cast<int>(size)))) {
        error = "not a readable OGG Vorbis file";
        return false;
    }
    const int channels = reader.channels();
    const int rate = reader.sampleRate();
    if (channels <= 0 || rate <= 0) {
        error = "OGG stream without audio";
        return false;
    }
    constexpr int kPiece = 4096;
    std::vector<float> interleaved;
    for (;;) {
        const size_t base = interleaved.size();
        // Grows by a full piece, then shrinks to what was read: in stereo 8192 floats are added,
        // and a read of 1000 frames keeps 2000 of them. At the end or on an error the piece is
        // removed entirely.
        interleaved.resize(base + static_cast<size_t>(kPiece) * static_cast<size_t>(channels));
        long n = reader.read(interleaved.data() + base, kPiece);
        interleaved.resize(base + static_cast<size_t>(std::max(n, 0L)) * static_cast<size_t>(channels));
        if (n == 0) break;
        if (n < 0) {
            // A lost page shifts everything after it: the clip is not what was made.
            error = "damaged OGG data";
            return false;
        }
    }
    // Sent through even when already float, since the rate may differ and more than two channels
    // must be mixed down.
    return toMixFormat(interleaved.data(), interleaved.size() * sizeof(float), AUDIO_F32SYS, channels, rate, out,
                       error);
}

}  // namespace eng::audio_decode
